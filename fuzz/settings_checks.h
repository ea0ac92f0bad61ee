// What reading and writing a hostile settings file must keep true, shared by the settings
// fuzz target and the test that replays the inputs it once failed on. An input is a key, a
// value and a file: its first byte picks one of the program's keys, the rest of its first line
// is the value to write there, and the lines after it are the file (none when there are none).
#pragma once

#include "app/settings/app_settings.h"
#include "fuzz/checks.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/strutils.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::fuzzcheck {

namespace settings {

constexpr std::string_view Section = "settings";
constexpr std::array<std::string_view, 11> Keys = {"smtp",     "port",   "sendername", "org",
                                                   "email",    "wtabs",  "encoding",   "security",
                                                   "username", "cafile", "keepsent"};
using TKeyValues = std::array<std::string, Keys.size()>;

inline void PutFile(const std::string& FileName, std::optional<std::string_view> Text) {
    if (!Text) {
        std::filesystem::remove(FileName);
        return;
    }
    std::ofstream(FileName, std::ios::binary | std::ios::trunc)
        .write(Text->data(), static_cast<std::streamsize>(Text->size()));
}

inline std::string FileText(const std::string& FileName) {
    std::ifstream file(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string_view TrimBlanks(std::string_view Text) {
    const std::size_t first = Text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
}

inline TKeyValues ReadKeys(const std::string& FileName) {
    const TIniFile ini(FileName);
    TKeyValues values;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        values[i] = ini.ReadString(Section, Keys[i], "(missing)");
    return values;
}

// The port key is missing or empty, or a number from 1 to 65535.
inline bool PortTaken(const std::string& FileName) {
    const std::string text = TIniFile(FileName).ReadString(Section, "port", "");
    const std::optional<int32_t> port = IniInteger(text);
    return text.empty() || (port && *port >= 1 && *port <= 65535);
}

// The maxmessage key is missing or empty, or a size (K, M or G may follow).
inline bool MaxMessageTaken(const std::string& FileName) {
    const std::string text = TIniFile(FileName).ReadString(Section, "maxmessage", "");
    return text.empty() || ParseByteSize(text).has_value();
}

// The texts read fit one line of the file and read back the same once written.
inline TFinding CheckRead(const TAppSettings& Settings, bool WellFormedFile) {
    for (const std::string* text :
         {&Settings.SmtpHost, &Settings.SenderName, &Settings.Organization, &Settings.Email,
          &Settings.Security, &Settings.UserName, &Settings.CAFile}) {
        TARVO_CHECK(!HasLineBreak(*text));
        TARVO_CHECK(text->size() <= TIniFile::MaxValueLength);
        TARVO_CHECK(TrimBlanks(*text) == *text);
        TARVO_CHECK(!WellFormedFile || IsUTF8(*text));
    }
    return {};
}

// One key written over the file reads back as it was written, without its outer blanks (cut
// when long), and leaves the other keys; a value that would break its line is refused and
// leaves the file as it was.
inline TFinding CheckWritten(const std::string& FileName, std::size_t Key, std::string_view Value) {
    const TKeyValues before = ReadKeys(FileName);
    const std::string text = FileText(FileName);
    TIniFile ini(FileName);
    try {
        ini.WriteString(Section, Keys[Key], Value);
    } catch (const EIniFileException&) {
        TARVO_CHECK(HasLineBreak(Value));
        TARVO_CHECK(FileText(FileName) == text);
        return {};
    }
    TARVO_CHECK(!HasLineBreak(Value));
    const TKeyValues after = ReadKeys(FileName);
    const std::string_view written = TrimBlanks(Value);
    if (written.size() <= TIniFile::MaxValueLength)
        TARVO_CHECK(after[Key] == written);
    else
        TARVO_CHECK(written.starts_with(after[Key]));
    for (std::size_t i = 0; i < Keys.size(); ++i)
        TARVO_CHECK(i == Key || after[i] == before[i]);
    return {};
}

// Settings read and saved read back the same; the save refuses only what the check refuses,
// and before it touches the file.
inline TFinding CheckSaved(const std::string& FileName, const TAppSettings& Settings) {
    const std::string before = FileText(FileName);
    bool refused = false;
    try {
        CheckAppSettings(Settings);
    } catch (const Exception&) {
        refused = true;
    }
    try {
        SaveAppSettings(FileName, Settings);
    } catch (const Exception&) {
        TARVO_CHECK(refused);
        TARVO_CHECK(FileText(FileName) == before);
        return {};
    }
    TARVO_CHECK(!refused);
    TARVO_CHECK(ReadAppSettings(FileName) == Settings);
    return {};
}

} // namespace settings

// Reads the input's file, writes its value over it, and saves what was read, in FileName.
inline TFinding CheckSettingsInput(const std::string& FileName, std::string_view Input) {
    using namespace settings;
    if (Input.empty())
        return {};
    const std::size_t key = static_cast<unsigned char>(Input[0]) % Keys.size();
    const std::string_view rest = Input.substr(1);
    const std::size_t feed = rest.find('\n');
    const std::string_view value = rest.substr(0, feed);
    const std::optional<std::string_view> file =
        feed == std::string_view::npos ? std::nullopt : std::optional(rest.substr(feed + 1));

    PutFile(FileName, file);
    TAppSettings read;
    try {
        read = ReadAppSettings(FileName);
    } catch (const Exception&) {
        // A file that is there reads, unless its port is no port or its maxmessage no size.
        TARVO_CHECK(!PortTaken(FileName) || !MaxMessageTaken(FileName));
        return {};
    }
    TARVO_CHECK(PortTaken(FileName) && MaxMessageTaken(FileName));
    TARVO_CHECK_STEP(CheckRead(read, !file || IsUTF8(*file)));
    TARVO_CHECK_STEP(CheckWritten(FileName, key, value));
    PutFile(FileName, file);
    TARVO_CHECK_STEP(CheckSaved(FileName, read));
    return {};
}

} // namespace tarvo::fuzzcheck
