// Builds the message of one send from what the user gave and the settings: the part of the
// send command that the compose window and tarvo-cli share (Qt Core only).
#pragma once

#include "app/program_version.h"
#include "app/settings/app_settings.h"
#include "mail/message/message.h"

#include <QDateTime>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The program's name and version in every message it sends.
inline const std::string MailerHeader = std::string("X-Mailer: Tarvo ") + ProgramVersion;

// What one send takes from the user: the address fields as typed, the subject as it stands,
// the attachments' full paths, the priority and the body's lines.
struct TMessageFields {
    std::string To;
    std::string Cc;
    std::string Bcc;
    std::string Subject;
    std::vector<std::string> Attachments;
    TmsPriority Priority = ptNormal;
    TStringList Body;
    // The window's Sign and Encrypt choices, which a draft keeps.
    bool Sign = false;
    bool Encrypt = false;
    // The window's From choice, which a draft keeps: the account's name ("" for the default)
    // and the identity's address.
    std::string Account;
    std::string Identity;
};

// The addresses of To, Cc and Bcc as read already (AddFieldAddresses), for a caller that reads
// them as it takes them in: tarvo-cli reads each option's value alone.
struct TMessageAddresses {
    TmsAddressList To;
    TmsAddressList Cc;
    TmsAddressList Bcc;
};

// Appends the addresses typed into the field called Field ("To", "Cc", "Bcc"), an address
// list whose pieces are separated by "," or ";": names and addresses apart, order and
// duplicates kept. EInvalidAddress, with Field set, for the first piece that is no mailbox.
void AddFieldAddresses(std::string_view Field, std::string_view Text, TmsAddressList& List);

// Empties Message and fills it anew: recipients, subject, attachments (each file read now:
// EFOpenError "Cannot open file %s"), sender (the settings' address, which may carry a name;
// the settings' sender name wins when set), the organization and program lines, priority,
// body and encoding (1 is UU, anything else MIME). Every address is checked first; a control
// character in the subject, the sender's name or the organization raises Exception
// (CheckPrintable), and a NUL in the body EMessageError (CheckBodyHasNoNul), before anything
// changes.
void BuildMessage(TmsMessage& Message, const TMessageFields& Fields, const TAppSettings& Settings);
// The same, with the body's lines taken over from Fields rather than copied.
void BuildMessage(TmsMessage& Message, TMessageFields&& Fields, const TAppSettings& Settings);
// The same, with Addresses in the place of Fields' To, Cc and Bcc, which are not read.
void BuildMessage(TmsMessage& Message, TMessageFields&& Fields, const TMessageAddresses& Addresses,
                  const TAppSettings& Settings);

// With Settings.Autocrypt, the Autocrypt header of the sender's address (its OpenPGP key) among
// Message's lines: only for messages that go out, as it loads the crypto engine. EKeyError when
// the sender has no key.
void AddAutocryptHeader(TmsMessage& Message, const TAppSettings& Settings);
// Checks every address BuildMessage would: the fields' and the sender's. EInvalidAddress,
// with Field set, for the first that is no mailbox.
void CheckAddresses(const TMessageFields& Fields, const TAppSettings& Settings);
// The same for a draft, which keeps whatever the fields hold: what a send would refuse is left
// out of the message instead (address pieces that are no mailbox, a sender address that is
// none, control characters in the subject and the organization, each a blank now). Returns
// the attachments that could not be read, left out too.
std::vector<std::string> BuildDraftMessage(TmsMessage& Message, const TMessageFields& Fields,
                                           const TAppSettings& Settings);

// Raises EMessageError "The body's line N holds a NUL byte: attach the file instead" for the
// first NUL of Text, whose first line is line FirstLine (lines end with CR LF, CR or LF). Text
// is never cut at a NUL: it is refused.
void CheckBodyHasNoNul(std::string_view Text, int FirstLine = 1);

// The charset a body file's bytes are labelled with: CharSet's name as the converter knows it
// (CharSet empty: none, for UTF-8 text). EMessageError when CharSet is no charset the converter
// knows, when Text does not read in it, or, without one, when Text is not UTF-8 (the text
// names --charset).
std::string BodyFileCharSet(std::string_view Text, const std::string& CharSet);

// "Date: " and the RFC 5322 date-time of When in its own zone, day and month in English:
// "Date: Tue, 01 Jul 2025 09:05:03 +0200".
std::string DateHeader(const QDateTime& When);

// "Message-ID: <unique@domain>", the domain taken from the sender address after its last "@";
// "localhost" when the address has none that can stand in an id.
std::string MessageIdHeader(std::string_view SenderAddress);

// "Name: " and a mailbox as a header line carries it: "<addr>" without a name, the name as
// encoded words when it is not ASCII, else as one types it ("Ann <ann@x>").
std::string MailboxField(std::string_view Name, const std::string& Address,
                         const std::string& DisplayName);
// "Reply-To: " and the typed mailbox Text ("Name <addr>" or addr), as MailboxField writes it.
// EInvalidAddress when Text is no mailbox.
std::string ReplyToHeader(std::string_view Text);

// Adds the Date and Message-ID lines of one send to Headers, each unless the caller's own
// lines already hold that field.
void AddOriginHeaders(TmsMessage& Message, const QDateTime& When);

// Every address the message goes to, in the order of its lists: To, Cc, Bcc.
std::vector<std::string> EnvelopeOf(const TmsMessage& Message);

} // namespace tarvo
