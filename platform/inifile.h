// Settings files in the INI format: "[section]" lines, "key=value" lines, ";" comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Every call goes to the file: a read sees what is on disk now, and a write rewrites the file
// at once, replacing it whole (a temporary file beside it, then a rename), so a crash never
// leaves half a settings file. Section and key names match without regard to case.
class TIniFile {
public:
    explicit TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

    const std::string& FileName() const { return FFileName; }

    // The key's value without the blanks around it, cut to at most 1023 bytes between UTF-8
    // characters; Default when the key or the file is missing.
    // A file that is there but cannot be read raises EFOpenError "Cannot open file %s": its
    // settings are not silently replaced by the defaults.
    std::string ReadString(std::string_view Section, std::string_view Ident,
                           std::string_view Default) const;
    // "0x"/"0X" and hexadecimal digits, or an optional sign and decimal digits (leading blanks
    // allowed), or "$" and hexadecimal digits; Default for anything else and out of 32 bits.
    int32_t ReadInteger(std::string_view Section, std::string_view Ident, int32_t Default) const;
    // The names of the file's sections in the order they come, each once (the first spelling
    // of a name that comes again in another letter case); none when the file is missing.
    std::vector<std::string> SectionNames() const;

    // Replaces the key's value, or adds the key (and its section, and the file); every other
    // line stays as it was. Raises EIniFileException "Unable to write to %s", and, before
    // touching the file, for a name or value holding a line break or a zero byte, which would
    // add lines of its own to the file.
    void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
    void WriteInteger(std::string_view Section, std::string_view Ident, int32_t Value);
    // Removes the section: its header and every line up to the next one. Nothing for a section
    // the file lacks. EIniFileException "Unable to write to %s".
    void EraseSection(std::string_view Section);

    // The longest value a read returns.
    static constexpr std::size_t MaxValueLength = 1023;

private:
    std::string FFileName;
};

// A value read as ReadInteger reads it; nullopt for a text that is no integer.
std::optional<int32_t> IniInteger(std::string_view Text);

} // namespace tarvo
