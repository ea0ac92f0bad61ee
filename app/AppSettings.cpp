/*
 * Supplies the mail settings and moves them between a TAppSettings and the "settings" section of
 * an ini file. DefaultAppSettings is the single source of defaults: DefaultConfigText prints them
 * as the text of a fresh file, and ReadAppSettings passes them as the fallback for each key it
 * asks for. The key names are what ties the text, the reader and the writer together, so a renamed
 * key has to change in all of them.
 */
#include "AppSettings.h"

#include "platform/inifile.h"

#include <QString>
#include <QSysInfo>
#include <QtGlobal>
#include <pwd.h>
#include <unistd.h>

namespace tarvo {

namespace {
constexpr const char* Section = "settings";
} // namespace

// Joins the login and the machine name: login "ann" on host "desk" gives "ann@desk".
std::string DefaultSenderAddress() {
    std::string login;
    // getpwuid returns null when the user has no passwd entry, and its result lives in static
    // storage that a later call may overwrite, so the name is copied into login at once.
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name)
        login = user->pw_name;
    if (login.empty())
        login = qEnvironmentVariable("USER", QStringLiteral("tarvo")).toStdString();
    std::string host = QSysInfo::machineHostName().toStdString();
    if (host.empty())
        host = "localhost";
    return login + "@" + host;
}

TAppSettings DefaultAppSettings() {
    // The values are matched to the members of TAppSettings by position, so a member added or
    // moved there must be added or moved here too.
    return {"localhost", 25, "Tarvo", "Brevik", DefaultSenderAddress(), 1, 0, "none", {}, {}};
}

TStringList DefaultConfigText() {
    const TAppSettings d = DefaultAppSettings();
    return {"; Tarvo",
            "; Just for sending e-mail",
            "; The settings below are read when Tarvo starts and written when it closes.",
            "; Lines that begin with ';' are comments; Tarvo keeps them as they are.",
            "",
            "[settings]",
            "smtp=" + d.SmtpHost,
            "port=" + std::to_string(d.SmtpPort),
            "sendername=" + d.SenderName,
            "org=" + d.Organization,
            "email=" + d.Email,
            "wtabs=" + std::to_string(d.AllowTabs),
            "encoding=" + std::to_string(d.AttachEncoding)};
}

TAppSettings ReadAppSettings(const std::string& FileName) {
    const TAppSettings d = DefaultAppSettings();
    const TIniFile ini(FileName);
    TAppSettings s;
    s.SmtpHost = ini.ReadString(Section, "smtp", d.SmtpHost);
    s.SmtpPort = ini.ReadInteger(Section, "port", d.SmtpPort);
    s.SenderName = ini.ReadString(Section, "sendername", d.SenderName);
    s.Organization = ini.ReadString(Section, "org", d.Organization);
    s.Email = ini.ReadString(Section, "email", d.Email);
    // With 1, the main window lets Tab type a tab in the body; with another value Tab moves the
    // focus.
    s.AllowTabs = ini.ReadInteger(Section, "wtabs", d.AllowTabs);
    s.AttachEncoding = ini.ReadInteger(Section, "encoding", d.AttachEncoding);
    s.Security = ini.ReadString(Section, "security", d.Security);
    s.UserName = ini.ReadString(Section, "username", d.UserName);
    s.CAFile = ini.ReadString(Section, "cafile", d.CAFile);
    return s;
}

void SaveAppSettings(const std::string& FileName, const TAppSettings& Settings) {
    TIniFile ini(FileName);
    ini.WriteString(Section, "smtp", Settings.SmtpHost);
    ini.WriteInteger(Section, "port", Settings.SmtpPort);
    ini.WriteString(Section, "sendername", Settings.SenderName);
    ini.WriteString(Section, "org", Settings.Organization);
    ini.WriteString(Section, "email", Settings.Email);
    ini.WriteInteger(Section, "wtabs", Settings.AllowTabs);
    ini.WriteInteger(Section, "encoding", Settings.AttachEncoding);
}

} // namespace tarvo
