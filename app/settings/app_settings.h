// The program's settings, their defaults, and the settings file they live in. Shared by the
// compose window and tarvo-cli (Qt Core only). The password is never among them.
#pragma once

#include "app/oauth/oauth_settings.h"
#include "platform/stringlist.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

struct TAppSettings {
    std::string SmtpHost;
    uint16_t SmtpPort = 0;
    std::string SenderName;
    std::string Organization;
    std::string Email;
    int32_t AllowTabs = 0;      // 1: the body takes Tab as a character
    int32_t AttachEncoding = 0; // 0 MIME, 1 UU
    // Secure submission; empty or "none" keeps the plain HELO dialogue.
    std::string Security = "none"; // none, starttls or tls
    std::string UserName;          // empty: no AUTH
    // The login method: auto (the strongest both sides have) or one named (plain, login,
    // cram-md5, scram-sha-1, scram-sha-256, gssapi, xoauth2, oauthbearer).
    std::string Auth = "auto";
    // Run with /bin/sh -c for the password (its first line), in place of the keyring or a
    // prompt; empty: none.
    std::string PasswordCommand;
    TOAuthSettings OAuth; // an account that signs in with OAuth2 rather than a password
    std::string CAFile;         // an extra CA certificate file for self-hosted servers
    int32_t KeepSentCopies = 1; // 1: every message sent is kept in the sent folder
    // Signing and encryption: the window's toggles as last left, the signing key (a fingerprint
    // or an address; empty: the key of the sender's address) and the Autocrypt header.
    int32_t Sign = 0;
    int32_t Encrypt = 0;
    int32_t SMime = 0; // 1: S/MIME rather than OpenPGP
    std::string SigningKey;
    int32_t Autocrypt = 0;
    std::string CharSet; // of tarvo-cli's body files; empty: UTF-8
    // The sender's identity beyond name and address: a Reply-To address, and a signature put
    // below "-- " in a new message (its lines apart by LF; the file holds "\n" for them).
    std::string ReplyTo;
    std::string Signature;
    std::string Language; // of the windows ("de", "pt_BR"); empty: the desktop's
    // The most a message's body and files may take in, so that an endless pipe or a device
    // (/dev/zero) is read only so far.
    int64_t MaxMessage = DefaultMaxMessage;

    static constexpr int64_t DefaultMaxMessage = int64_t{1} << 30;

    friend bool operator==(const TAppSettings&, const TAppSettings&) = default;
};

// The user's login name at this host's name.
std::string DefaultSenderAddress();
// The account's full name from the password database (its GECOS field), which the first
// start proposes as the sender's name; empty when it has none.
std::string DefaultSenderName();
// The full name in a GECOS field ("Jan Kowalski,Room 1,,"), "&" replaced by the login.
std::string FullNameFromGecos(std::string_view Gecos, std::string_view Login);
// The defaults of a missing key, and the text a missing settings file is created with.
TAppSettings DefaultAppSettings();
TStringList DefaultConfigText();
// Fills Lines with the text a user's missing settings file is created with: the system-wide
// file's, so the user starts from what the administrator set, else DefaultConfigText. A
// system-wide file that cannot be read counts as none.
void ReadInitialConfigText(TStringList& Lines);

// Raises Exception "The <field> cannot hold control characters" when Text holds one (the tab
// aside): typed text that goes into a header line as it stands.
void CheckPrintable(std::string_view Field, std::string_view Text);
// Raises Exception naming the first field that cannot be stored or sent: a line break or a
// zero byte in any text, another control character in the sender's name or the organization.
void CheckAppSettings(const TAppSettings& Settings);

// The keys, each with its default when it (or the file) is missing or bad. A file that is
// there but cannot be read raises EFOpenError "Cannot open file %s"; a port that is no number
// from 1 to 65535 raises Exception "port in %s must be a number from 1 to 65535, not '%s'".
// DefaultSender gives the address of a file without one, and runs only then: the default looks up
// this host's full name, which may ask the name servers.
TAppSettings
ReadAppSettings(const std::string& FileName,
                const std::function<std::string()>& DefaultSender = DefaultSenderAddress);
// The keys of one section, read as ReadAppSettings reads [settings]: an account's section is
// read by the same rules, each missing key its default; a bad port names the section ("port
// in [account NAME] of FILE ...").
TAppSettings ReadSettingsSection(const std::string& FileName, std::string_view Section,
                                 const std::function<std::string()>& DefaultSender);

// A signature as the file keeps it on one line: "\n" for a line break, "\\" for a backslash
// (any other backslash stands as it is); and back.
std::string SignatureFromValue(std::string_view Value);
std::string SignatureValue(std::string_view Signature);

// Checks the settings (CheckAppSettings), then writes the keys (security, username,
// passwordcommand, cafile, keepsent, charset, maxmessage, language, replyto and signature only
// when they differ from their defaults or are in the file already); every other line of the file
// stays. EIniFileException "Unable to write to %s".
void SaveAppSettings(const std::string& FileName, const TAppSettings& Settings);

} // namespace tarvo
