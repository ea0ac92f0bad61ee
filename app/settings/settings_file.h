// The settings file's name and its default text: creates the file when it is not there yet.
#pragma once

#include "platform/component.h"
#include "platform/stringlist.h"

#include <string>

namespace tarvo {

class TBvAppConfig : public TComponent {
public:
    explicit TBvAppConfig(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    std::string ClassName() const override { return "TBvAppConfig"; }

    // Full path of the settings file.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string Value) { FFileName = std::move(Value); }

    // The text a missing settings file is created with; setting it copies the lines.
    const TStringList& DefaultConfig() const { return FDefaultConfig; }
    TStringList& DefaultConfig() { return FDefaultConfig; }
    void SetDefaultConfig(const TStringList& Value) { FDefaultConfig.Assign(Value); }

    bool ConfigFileExists() const;
    // Writes DefaultConfig, each line ended by CR LF, when there is no file yet; its folder is
    // made when missing. Raises EFCreateError "Cannot create file %s".
    void WriteDefaultConfig();

private:
    std::string FFileName;
    TStringList FDefaultConfig;
};

// "$XDG_CONFIG_HOME/tarvo/tarvo.ini", or "~/.config/tarvo/tarvo.ini" without that variable.
std::string DefaultConfigFileName();
// The system-wide settings: the first "tarvo/tarvo.ini" of $XDG_CONFIG_DIRS (/etc/xdg when it
// is unset) that is there, or "" when none is.
std::string SystemConfigFileName();
// Where the settings are read from: the user's own file when it is there, else the
// system-wide one when that is, else the user's (a missing file reads as the defaults).
std::string ConfigFileToRead();

} // namespace tarvo
