// Signed and encrypted messages: a composed message turned into PGP/MIME (RFC 3156) or S/MIME
// (RFC 8551). The content (body, attachments, their names) goes inside what is signed or
// encrypted; the header fields that route and name the message (From, To, Subject, Date...)
// stay outside. The signed content is made canonical first (CR LF, 7-bit transfer encodings,
// no trailing blanks, "From " and lone dots protected), so a signature survives transit.
#pragma once

#include "mail/crypto/crypto_engine.h"
#include "mail/message/message.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct TSecureRequest {
    TCryptoProtocol Protocol = TCryptoProtocol::OpenPGP;
    bool Sign = false;
    bool Encrypt = false;
    // The sender: signs, and is among those encrypted to, so the sent copy stays readable.
    std::string Sender;
    // The signing key's fingerprint or address when the settings name one; else the sender's.
    std::string SigningKey;
    // Whom the content is encrypted to (besides the sender).
    std::vector<std::string> Recipients;
    // Keys whose validity is not known are used only when the user agreed to them.
    bool TrustUnknownKeys = false;
    std::vector<std::string> AgreedFingerprints;
};

// A recipient's key whose validity is not known, not yet agreed to: the window shows the
// fingerprint and asks; tarvo-cli refuses unless --trust-unknown-keys.
class EUnknownKeyError : public EKeyError {
public:
    EUnknownKeyError(std::string_view Address, std::string Fingerprint)
        : EKeyError(Address, TKeyProblem::Untrusted, Text(Address, Fingerprint)),
          FFingerprint(std::move(Fingerprint)) {}
    const std::string& Fingerprint() const { return FFingerprint; }

private:
    static std::string Text(std::string_view Address, const std::string& Fingerprint) {
        return "The key of " + std::string(Address) + " (" + Fingerprint +
               ") has not been checked: nobody has said it belongs to " + std::string(Address) +
               ".";
    }
    std::string FFingerprint;
};

// The keys a request needs, each checked before anything is signed or sent: the signer's
// secret key, every recipient's and the sender's public key. EKeyError names the first
// address without a usable key.
struct TSecureKeys {
    TCryptoKey Signer;
    std::vector<TCryptoKey> EncryptTo;
};
TSecureKeys FindSecureKeys(const TSecureRequest& Request, TCryptoEngine& Engine);

// The composed message Composed (CR LF lines, a header block, an empty line, the body)
// signed and/or encrypted as Request says, with the keys Keys.
std::string SecureMessage(std::string_view Composed, const TSecureRequest& Request,
                          const TSecureKeys& Keys, TCryptoEngine& Engine);

// A request for Message, nothing signed or encrypted yet: its sender, and its visible
// recipients (To, then Cc), to whom the content is encrypted.
TSecureRequest SecureRequestFor(const TmsMessage& Message);
// The addresses of Message's blind copies, each sent a copy of its own.
std::vector<std::string> BlindRecipients(const TmsMessage& Message);

// One message to send: the envelope's recipients and the text. Encrypted mail goes as one
// copy to the visible recipients and one per blind copy, each encrypted to its own recipients
// and the sender, so no key id in one copy reveals a blind recipient.
struct TSecureCopy {
    std::vector<std::string> Envelope;
    std::string Text;
};
// Request.Recipients are the visible ones (To, Cc); every key is checked (Blind's too) before
// anything is signed or encrypted. A message that is only signed goes as one copy to all.
std::vector<TSecureCopy> SecureCopies(std::string_view Composed, const TSecureRequest& Request,
                                      const std::vector<std::string>& Blind, TCryptoEngine& Engine);

// The Autocrypt header (Level 1) of Address, as header lines (the first, then its folded
// continuations): its OpenPGP key in the smallest form. EKeyError when the address has no key
// of its own.
std::vector<std::string> AutocryptHeader(std::string_view Address, TCryptoEngine& Engine);

// ---- Reading

// What a signed or encrypted message holds once opened: its signatures (in the order met, the
// outer first), whether anything was decrypted, and the message with the opened content in
// place of the secured one (header fields as they came, the content entity as signed), to be
// read as any message. A message that is neither is Opened as it came, with no signatures.
struct TOpenedMessage {
    std::vector<TVerification> Signatures;
    bool Secured = false;
    bool Decrypted = false;
    std::string Opened;
};
// ECryptoError when it cannot be decrypted (no secret key) or the engine is missing.
TOpenedMessage OpenSecureMessage(std::string_view Message, TCryptoEngine& Engine);
// Whether Message (its top-level entity) is signed or encrypted, without the engine.
bool IsSecureMessage(std::string_view Message);

// ---- Pieces, for the tests and the parser

// The header block and the body of a message or part: Header ends with its last line's CR LF,
// Body starts after the empty line.
struct TEntitySplit {
    std::string_view Header;
    std::string_view Body;
};
TEntitySplit SplitEntity(std::string_view Text);

// The entity made canonical for signing: CR LF lines, and every 7bit text part that has a
// trailing blank, a line starting "From " or a lone dot re-encoded as quoted-printable with
// those protected. ECryptoError for 8-bit or binary content, which no signature survives.
std::string CanonicalEntity(std::string_view Entity);

} // namespace tarvo
