// Signing, encryption and verification through the system's OpenPGP and S/MIME engines. The
// engine lives in a module of its own (libtarvo-gpgme.so), loaded the first time a message is
// signed, encrypted or verified, so runs that need none of it never load GPGME.
#pragma once

#include "mail/core/errors.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum class TCryptoProtocol { OpenPGP, SMime };

// A key that can do what was asked, found by its exact address.
struct TCryptoKey {
    std::string Address;
    std::string Fingerprint;
    // The user's trust in the key is not known: it may be used only once the user agreed.
    bool ValidityUnknown = false;
};

// Why a recipient or signer has no key to use; Address names whom it is about.
enum class TKeyProblem { Missing, Expired, Revoked, Untrusted, Unusable };

// The engine failed (not installed, no pinentry for a passphrase, a broken keyring).
class ECryptoError : public EmsError {
public:
    explicit ECryptoError(std::string Message, TmsErrorKind Kind = ekSecurity)
        : EmsError(std::move(Message), Kind) {}
};

// A recipient (or the signer) without a key that can be used: nothing was signed or sent.
class EKeyError : public ECryptoError {
public:
    EKeyError(std::string_view Address, TKeyProblem Problem)
        : ECryptoError(Text(Address, Problem), ekInput), FAddress(Address), FProblem(Problem) {}
    EKeyError(std::string_view Address, TKeyProblem Problem, std::string Message)
        : ECryptoError(std::move(Message), ekInput), FAddress(Address), FProblem(Problem) {}
    const std::string& Address() const { return FAddress; }
    TKeyProblem Problem() const { return FProblem; }

private:
    static std::string Text(std::string_view Address, TKeyProblem Problem) {
        const std::string who(Address);
        switch (Problem) {
        case TKeyProblem::Expired:
            return "The key of " + who + " has expired.";
        case TKeyProblem::Revoked:
            return "The key of " + who + " has been revoked.";
        case TKeyProblem::Untrusted:
            return "The key of " + who + " is marked as not to be trusted.";
        case TKeyProblem::Unusable:
            return "The key of " + who + " cannot be used for this.";
        case TKeyProblem::Missing:
            break;
        }
        return "No key found for " + who + ".";
    }
    std::string FAddress;
    TKeyProblem FProblem;
};

// A detached signature and the digest it was made with, as micalg names it.
struct TSignature {
    std::string Data; // armored for OpenPGP, DER for S/MIME
    std::string MicAlg;
};

enum class TSignatureStatus { Good, Bad, UnknownKey, Expired, Error };

struct TVerification {
    TSignatureStatus Status = TSignatureStatus::Error;
    std::string Signer;      // the signing key's address, when the key is known
    std::string Fingerprint; // of the signing key
};

struct TDecryption {
    std::string Plain;
    std::vector<TVerification> Signatures; // when the encrypted data was also signed
};

class TCryptoEngine {
public:
    virtual ~TCryptoEngine() = default;

    // The key of Address that can sign (Secret) or encrypt; EKeyError when there is none.
    virtual TCryptoKey FindKey(TCryptoProtocol Protocol, std::string_view Address, bool Secret) = 0;
    virtual TSignature Sign(TCryptoProtocol Protocol, const TCryptoKey& Signer,
                            std::string_view Data) = 0;
    // Encrypted to every key; with a signer, signed in the same step (OpenPGP's combined form).
    virtual std::string Encrypt(TCryptoProtocol Protocol, const std::vector<TCryptoKey>& To,
                                std::string_view Data, const TCryptoKey* Signer) = 0;
    virtual std::vector<TVerification> Verify(TCryptoProtocol Protocol, std::string_view Data,
                                              std::string_view Signature) = 0;
    // Opaque forms: inline OpenPGP clear-signed text, S/MIME signed-data. Plain gets the text.
    virtual std::vector<TVerification>
    VerifyOpaque(TCryptoProtocol Protocol, std::string_view Signed, std::string& Plain) = 0;
    virtual TDecryption Decrypt(TCryptoProtocol Protocol, std::string_view Cipher) = 0;
    // The OpenPGP public key of Key in its smallest form (no signatures of others), binary.
    virtual std::string ExportMinimal(const TCryptoKey& Key) = 0;
};

// The engine, loaded on first use and kept for the rest of the run. ECryptoError when the
// module or the engines cannot be loaded.
TCryptoEngine& CryptoEngine();

// The module's entry point.
extern "C" {
using TCreateCryptoEngine = TCryptoEngine* (*)();
}
inline constexpr const char* CryptoEngineEntry = "TarvoCreateCryptoEngine";
inline constexpr const char* CryptoModuleName = "libtarvo-gpgme.so";

} // namespace tarvo
