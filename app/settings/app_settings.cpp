/*
 * Holds the defaults of the settings and carries them between a TAppSettings and the sections of
 * an INI file. Reading starts from one set of defaults and asks for each key with its default, so
 * a missing file or key still gives a complete record. Saving checks every text first, then writes
 * seven basic keys unconditionally and the others through WriteOptional, which leaves an unused
 * key out of the file. Signatures pass through a pair of escaping functions on the way in and out,
 * because a value has to fit on one line.
 */
#include "app/settings/app_settings.h"

#include "app/settings/settings_file.h"
#include "mail/net/socket_binding.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/strutils.h"

#include <QFile>
#include <QString>
#include <QSysInfo>
#include <QtGlobal>
#include <cctype>
#include <pwd.h>
#include <unistd.h>

namespace tarvo {

namespace {

constexpr const char* DefaultSection = "settings";
// ReadSettingsSection has a parameter of this same name, which hides the constant there: reads go
// to whichever section the caller names, while SaveAppSettings and WriteOptional stay with
// [settings].
constexpr const char* Section = DefaultSection; // what SaveAppSettings writes

// Writes a key of secure submission only when it says something: a file from before them
// stays as it was while they keep their defaults, and a key once written follows every change.
void WriteOptional(TIniFile& ini, std::string_view key, const std::string& value,
                   std::string_view byDefault) {
    // A value never holds a line end, so this default tells a missing key apart.
    const bool present = ini.ReadString(Section, key, "\n") != "\n";
    // A key already in the file is written even when the value is back at its default. With
    // security=tls in the file and "none" chosen, skipping the write would leave tls to be read at
    // the next start.
    if (present || value != byDefault)
        ini.WriteString(Section, key, value);
}

// A size in bytes, K, M or G after it; missing or empty, the default. Any other text is an
// error naming the key and the file, as for the ranged keys.
int64_t ReadMaxMessage(const TIniFile& ini, std::string_view section, const std::string& fileName) {
    // Missing and empty both arrive here as "", and both give the default of 1 << 30, that is
    // 1073741824 bytes.
    const std::string text = ini.ReadString(section, "maxmessage", "");
    if (text.empty())
        return TAppSettings::DefaultMaxMessage;
    if (const std::optional<int64_t> size = ParseByteSize(text))
        return *size;
    throw Exception("maxmessage in " + fileName +
                    " must be a size in bytes (K, M or G may follow), not '" + text + "'");
}

// A key with a range of its own: its default when missing or empty; any other text that is no
// number in the range is an error naming the key and the file, never a number wrapped into it.
int32_t ReadRanged(const TIniFile& ini, std::string_view section, const std::string& fileName,
                   std::string_view key, int32_t low, int32_t high, int32_t byDefault) {
    // The text is read first and parsed here, rather than with ReadInteger, so that the error can
    // quote what the file really holds.
    const std::string text = ini.ReadString(section, key, "");
    if (text.empty())
        return byDefault;
    const std::optional<int32_t> value = IniInteger(text);
    // An account's section is named; [settings] is the file's own, as it always was.
    const std::string where = SameText(section, DefaultSection)
                                  ? fileName
                                  : "[" + std::string(section) + "] of " + fileName;
    // The limits themselves are allowed. For the port, 1 and 65535 pass, while 0 and 70000 throw;
    // cast to 16 bits without this test, 70000 would become port 4464.
    if (!value || *value < low || *value > high)
        throw Exception(std::string(key) + " in " + where + " must be a number from " +
                        std::to_string(low) + " to " + std::to_string(high) + ", not '" + text +
                        "'");
    return *value;
}

} // namespace

// Builds login@host, each half with its own chain of fallbacks: the password database, then USER,
// then "tarvo" for the login; the full host name, then the machine's short name, then "localhost"
// for the host. The host lookup can be slow, which is why ReadSettingsSection calls its
// DefaultSender only when the email key is missing.
std::string DefaultSenderAddress() {
    std::string login;
    // The entry belongs to the C library and a later getpwuid may overwrite it, so the name is
    // copied into a string at once. The effective user id decides whose name it is.
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name)
        login = user->pw_name;
    if (login.empty())
        login = qEnvironmentVariable("USER", QStringLiteral("tarvo")).toStdString();
    // Receivers trust a sender at a full name; the short name is the fallback.
    std::string host = FullyQualifiedHostName();
    if (host.empty())
        host = QSysInfo::machineHostName().toStdString();
    if (host.empty())
        host = "localhost";
    return login + "@" + host;
}

// Cuts the field at its first comma, or takes all of it when there is none, then puts the login in
// place of the first "&". "& Smith,Room 1" with the login "ann" gives "Ann Smith".
std::string FullNameFromGecos(std::string_view Gecos, std::string_view Login) {
    // The first of the comma-separated fields is the full name; "&" there stands for the
    // login, capitalised.
    std::string name(Gecos.substr(0, Gecos.find(',')));
    // With an empty login there is no first letter to capitalise, so the "&" stays in the name.
    if (const std::size_t amp = name.find('&'); amp != std::string::npos && !Login.empty()) {
        std::string login(Login);
        // toupper is defined only for EOF and the values of an unsigned char; a byte above 127
        // would be negative where char is signed, hence the cast.
        login[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(login[0])));
        name.replace(amp, 1, login);
    }
    return Trim(name);
}

// Gives an empty name when the user has no entry or no GECOS field. The views passed on point into
// the C library's buffer, and FullNameFromGecos copies what it needs from them before anything
// else can ask for another entry.
std::string DefaultSenderName() {
    const passwd* user = ::getpwuid(::geteuid());
    if (!user || !user->pw_gecos)
        return {};
    return FullNameFromGecos(user->pw_gecos, user->pw_name ? user->pw_name : "");
}

namespace {

// The address comes from the caller, so that the other defaults can be had without looking up the
// host name. Auth and MaxMessage are not named here and so take the initialisers of the struct,
// "auto" and 1 << 30; a new field left out of the list does the same. Designated initialisers must
// follow the order in which the members are declared.
TAppSettings DefaultsWithSender(std::string Email) {
    return {.SmtpHost = "localhost",
            .SmtpPort = 25,
            .SenderName = "Tarvo",
            .Organization = {},
            .Email = std::move(Email),
            .AllowTabs = 1,
            .AttachEncoding = 0,
            .Security = "none",
            .UserName = {},
            .PasswordCommand = {},
            .OAuth = {},
            .CAFile = {},
            .KeepSentCopies = 1,
            .Sign = 0,
            .Encrypt = 0,
            .SMime = 0,
            .SigningKey = {},
            .Autocrypt = 0,
            .CharSet = {},
            .ReplyTo = {},
            .Signature = {},
            .Language = {}};
}

} // namespace

TAppSettings DefaultAppSettings() {
    return DefaultsWithSender(DefaultSenderAddress());
}

// Lists the same seven keys that SaveAppSettings writes unconditionally. The optional ones are
// left out, so they take their defaults on reading and appear only once they are changed.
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

// Goes through the value once from left to right, taking an escape as a pair. That keeps an
// escaped backslash before an "n" apart from a line break: the four characters a\\n give a, one
// backslash and n. Replacing each \n in a separate pass would find a break there.
std::string SignatureFromValue(std::string_view Value) {
    std::string text;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        // The length test keeps a backslash at the very end from looking past the value; it is
        // then copied as an ordinary character.
        const bool escape = Value[i] == '\\' && i + 1 < Value.size() &&
                            (Value[i + 1] == 'n' || Value[i + 1] == '\\');
        if (!escape) {
            text += Value[i];
            continue;
        }
        // The increment here takes the second character of the pair, and the one in the loop then
        // moves past it.
        text += Value[++i] == 'n' ? '\n' : '\\';
    }
    return text;
}

// The reverse of SignatureFromValue. Backslashes are doubled so that typed text such as C:\new is
// stored as C:\\new and does not come back with a line break after the colon. Carriage returns are
// dropped, so CR LF is stored as a single \n and reads back as LF.
std::string SignatureValue(std::string_view Signature) {
    std::string value;
    for (const char c : Signature) {
        if (c == '\n')
            value += "\\n";
        else if (c == '\\')
            value += "\\\\";
        else if (c != '\r')
            value += c;
    }
    return value;
}

void ReadInitialConfigText(TStringList& Lines) {
    QFile system(QString::fromStdString(SystemConfigFileName()));
    // No path and a file that cannot be opened both lead to the built-in text. A system-wide file
    // that opens is taken as it is, without being checked for the keys a user's file needs.
    if (!system.fileName().isEmpty() && system.open(QIODevice::ReadOnly))
        Lines.SetText(system.readAll().toStdString());
    else
        Lines.Assign(DefaultConfigText());
}

void CheckPrintable(std::string_view Field, std::string_view Text) {
    if (HasControlCharacter(Text))
        throw Exception("The " + std::string(Field) + " cannot hold control characters");
}

// Throws at the first text that fails, in the order tested here, and changes nothing. The two
// texts held to the stricter rule come first; the others are refused only for a line break or a
// zero byte, since a break inside a value would end its line in the file and make the rest a line
// of its own. Signature is not in the list because line breaks are allowed in it: SignatureValue
// escapes them.
void CheckAppSettings(const TAppSettings& Settings) {
    CheckPrintable("sender name", Settings.SenderName);
    CheckPrintable("organization", Settings.Organization);
    const std::pair<const char*, const std::string*> texts[] = {
        {"server name", &Settings.SmtpHost},
        {"sender address", &Settings.Email},
        {"security mode", &Settings.Security},
        {"user name", &Settings.UserName},
        {"login method", &Settings.Auth},
        {"password command", &Settings.PasswordCommand},
        {"CA file", &Settings.CAFile},
        {"signing key", &Settings.SigningKey},
        {"reply address", &Settings.ReplyTo},
        {"charset", &Settings.CharSet},
        {"OAuth2 client ID", &Settings.OAuth.ClientId},
        {"OAuth2 client secret", &Settings.OAuth.ClientSecret},
        {"language", &Settings.Language}};
    for (const auto& [field, text] : texts)
        if (HasLineBreak(*text))
            throw Exception("The " + std::string(field) +
                            " cannot hold a line break or a zero byte");
}

TAppSettings ReadAppSettings(const std::string& FileName,
                             const std::function<std::string()>& DefaultSender) {
    return ReadSettingsSection(FileName, DefaultSection, DefaultSender);
}

// Fills a record key by key from the one section named, without looking at [settings] when another
// is asked for. A bad port or maxmessage throws, so the caller gets either a whole record or none.
TAppSettings ReadSettingsSection(const std::string& FileName, std::string_view Section,
                                 const std::function<std::string()>& DefaultSender) {
    // Built with an empty address, so that reading a file that has an email key costs no host
    // lookup.
    const TAppSettings d = DefaultsWithSender({});
    const TIniFile ini(FileName);
    TAppSettings s;
    s.SmtpHost = ini.ReadString(Section, "smtp", d.SmtpHost);
    // The cast loses nothing, as ReadRanged has already held the value to 1 to 65535.
    s.SmtpPort =
        static_cast<uint16_t>(ReadRanged(ini, Section, FileName, "port", 1, 65535, d.SmtpPort));
    s.SenderName = ini.ReadString(Section, "sendername", d.SenderName);
    s.Organization = ini.ReadString(Section, "org", d.Organization);
    s.Email = ini.ReadString(Section, "email", "\n"); // no value holds a line break
    // Only a missing key gets here. An email= line with nothing after it reads as "" and stays
    // empty, without a call to DefaultSender.
    if (s.Email == "\n")
        s.Email = DefaultSender();
    s.AllowTabs = ini.ReadInteger(Section, "wtabs", d.AllowTabs);
    s.AttachEncoding = ini.ReadInteger(Section, "encoding", d.AttachEncoding);
    s.Security = ini.ReadString(Section, "security", d.Security);
    s.UserName = ini.ReadString(Section, "username", d.UserName);
    s.Auth = ini.ReadString(Section, "auth", d.Auth);
    s.PasswordCommand = ini.ReadString(Section, "passwordcommand", d.PasswordCommand);
    s.CAFile = ini.ReadString(Section, "cafile", d.CAFile);
    // Each pair holds a key and a pointer to its string inside s.OAuth, so the assignment fills
    // the record directly; a missing key leaves an empty string.
    for (const auto& [key, value] : OAuthKeys(s.OAuth))
        *value = ini.ReadString(Section, key, "");
    s.KeepSentCopies = ini.ReadInteger(Section, "keepsent", d.KeepSentCopies);
    s.Sign = ini.ReadInteger(Section, "sign", d.Sign);
    s.Encrypt = ini.ReadInteger(Section, "encrypt", d.Encrypt);
    s.SMime = ini.ReadInteger(Section, "smime", d.SMime);
    s.SigningKey = ini.ReadString(Section, "signingkey", d.SigningKey);
    s.Autocrypt = ini.ReadInteger(Section, "autocrypt", d.Autocrypt);
    s.CharSet = ini.ReadString(Section, "charset", d.CharSet);
    s.Language = ini.ReadString(Section, "language", d.Language);
    s.MaxMessage = ReadMaxMessage(ini, Section, FileName);
    s.ReplyTo = ini.ReadString(Section, "replyto", d.ReplyTo);
    // Decoded only after the read, so Signature holds real line breaks from here on and must go
    // through SignatureValue before it is stored again.
    s.Signature = SignatureFromValue(ini.ReadString(Section, "signature", ""));
    return s;
}

// Writes to [settings] alone. The first seven keys are written each time; every later one goes
// through WriteOptional with its default as text, so numbers are turned into strings for the
// comparison.
void SaveAppSettings(const std::string& FileName, const TAppSettings& Settings) {
    CheckAppSettings(Settings); // before the first key, so the file is not left half changed
    TIniFile ini(FileName);
    ini.WriteString(Section, "smtp", Settings.SmtpHost);
    ini.WriteInteger(Section, "port", Settings.SmtpPort);
    ini.WriteString(Section, "sendername", Settings.SenderName);
    ini.WriteString(Section, "org", Settings.Organization);
    ini.WriteString(Section, "email", Settings.Email);
    ini.WriteInteger(Section, "wtabs", Settings.AllowTabs);
    ini.WriteInteger(Section, "encoding", Settings.AttachEncoding);
    const TAppSettings d = DefaultAppSettings();
    WriteOptional(ini, "security", Settings.Security, d.Security);
    WriteOptional(ini, "username", Settings.UserName, d.UserName);
    WriteOptional(ini, "auth", Settings.Auth, d.Auth);
    WriteOptional(ini, "passwordcommand", Settings.PasswordCommand, d.PasswordCommand);
    WriteOptional(ini, "cafile", Settings.CAFile, d.CAFile);
    // OAuthKeys hands out pointers through which the reader also writes, so it is given a copy
    // here and the caller's constant settings stay out of its reach.
    TOAuthSettings oauth = Settings.OAuth;
    for (const auto& [key, value] : OAuthKeys(oauth))
        WriteOptional(ini, key, *value, "");
    WriteOptional(ini, "keepsent", std::to_string(Settings.KeepSentCopies),
                  std::to_string(d.KeepSentCopies));
    WriteOptional(ini, "sign", std::to_string(Settings.Sign), std::to_string(d.Sign));
    WriteOptional(ini, "encrypt", std::to_string(Settings.Encrypt), std::to_string(d.Encrypt));
    WriteOptional(ini, "smime", std::to_string(Settings.SMime), std::to_string(d.SMime));
    WriteOptional(ini, "signingkey", Settings.SigningKey, d.SigningKey);
    WriteOptional(ini, "autocrypt", std::to_string(Settings.Autocrypt),
                  std::to_string(d.Autocrypt));
    WriteOptional(ini, "charset", Settings.CharSet, d.CharSet);
    WriteOptional(ini, "replyto", Settings.ReplyTo, d.ReplyTo);
    // Compared in the escaped form, the one the file holds; an empty signature escapes to "",
    // which matches the default.
    WriteOptional(ini, "signature", SignatureValue(Settings.Signature), "");
    WriteOptional(ini, "language", Settings.Language, d.Language);
    // Written as a plain count of bytes: a size typed into the file with K, M or G after it is
    // replaced by its number at the first save.
    WriteOptional(ini, "maxmessage", std::to_string(Settings.MaxMessage),
                  std::to_string(d.MaxMessage));
}

} // namespace tarvo
