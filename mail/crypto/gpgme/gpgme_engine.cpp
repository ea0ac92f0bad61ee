// The crypto engine over GPGME: gpg for OpenPGP, gpgsm for S/MIME. Built as a module of its own
// and loaded on first use. Passphrases never pass through here: gpg-agent asks through its
// pinentry. Keys are found by exact address, never by a substring of a user id.
#include "mail/crypto/crypto_engine.h"

#include <algorithm>
#include <cctype>
#include <gpgme.h>
#include <memory>

namespace tarvo {
namespace {

// Folds case so that addresses and digest names can be compared; it works byte by byte, so the
// length never changes. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes from 0x80 up.
std::string Lower(std::string_view Text) {
    std::string out(Text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Turns a GPGME error into an ECryptoError whose text starts with What. A gpgme_error_t packs the
// error's source together with its code, so the comparisons go through gpgme_err_code; comparing
// the raw value would miss the same code from another source.
[[noreturn]] void Fail(std::string_view What, gpgme_error_t Error) {
    std::string text = std::string(What) + ": " + gpgme_strerror(Error);
    const bool noPinentry = gpgme_err_code(Error) == GPG_ERR_NO_PIN_ENTRY ||
                            gpgme_err_code(Error) == GPG_ERR_NO_PASSPHRASE ||
                            gpgme_err_code(Error) == GPG_ERR_CANCELED;
    if (noPinentry)
        text += " (the key's passphrase could not be asked for: gpg-agent needs a pinentry, "
                "which needs a display or a terminal)";
    throw ECryptoError(text, ekSecurity);
}

// Zero is GPGME's success value. What is the failure text, so callers word it for the case that
// the call goes wrong.
void Check(std::string_view What, gpgme_error_t Error) {
    if (Error)
        Fail(What, Error);
}

gpgme_protocol_t ProtocolOf(TCryptoProtocol Protocol) {
    return Protocol == TCryptoProtocol::OpenPGP ? GPGME_PROTOCOL_OpenPGP : GPGME_PROTOCOL_CMS;
}

struct TContextDeleter {
    void operator()(gpgme_ctx_t Context) const { gpgme_release(Context); }
};
struct TDataDeleter {
    void operator()(gpgme_data_t Data) const { gpgme_data_release(Data); }
};
struct TKeyDeleter {
    void operator()(gpgme_key_t Key) const { gpgme_key_unref(Key); }
};
using TContext = std::unique_ptr<gpgme_context, TContextDeleter>;
using TData = std::unique_ptr<gpgme_data, TDataDeleter>;
using TKey = std::unique_ptr<_gpgme_key, TKeyDeleter>;

// Makes a fresh context for one operation, so signers, armor and results do not leak from one call
// to the next.
TContext NewContext(TCryptoProtocol Protocol) {
    gpgme_ctx_t context = nullptr;
    Check("Cannot start the encryption engine", gpgme_new(&context));
    // Ownership is taken before the next Check, which may throw; the raw pointer stays usable
    // because owned keeps the same object.
    TContext owned(context);
    Check("The encryption engine is not installed",
          gpgme_set_protocol(context, ProtocolOf(Protocol)));
    // OpenPGP output is ASCII armor that can stand in a mail part as it is, while S/MIME output
    // stays binary DER and is Base64-coded by the code that builds the part.
    gpgme_set_armor(context, Protocol == TCryptoProtocol::OpenPGP ? 1 : 0);
    // Text mode would let the engine treat line ends specially; the signature has to cover the
    // bytes exactly as passed.
    gpgme_set_textmode(context, 0);
    return owned;
}

// The bytes are copied: the data object outlives no caller's buffer.
TData DataFrom(std::string_view Bytes) {
    gpgme_data_t data = nullptr;
    // The last argument, 1, asks GPGME to copy the buffer.
    Check("Out of memory", gpgme_data_new_from_mem(&data, Bytes.data(), Bytes.size(), 1));
    return TData(data);
}

TData EmptyData() {
    gpgme_data_t data = nullptr;
    Check("Out of memory", gpgme_data_new(&data));
    return TData(data);
}

// Empties Data and returns its bytes. The release hands the object to GPGME, which destroys it and
// returns a buffer that has to go back through gpgme_free; Data holds null afterwards and must not
// be used again. A null buffer gives an empty string.
std::string Take(TData& Data) {
    size_t length = 0;
    char* bytes = gpgme_data_release_and_get_mem(Data.release(), &length);
    std::string out(bytes ? bytes : "", bytes ? length : 0);
    gpgme_free(bytes);
    return out;
}

// A user id's address without the angle brackets gpgsm's ids keep; empty when it has none.
std::string_view UidAddress(gpgme_user_id_t Uid) {
    const char* address = Uid->address ? Uid->address : Uid->email;
    std::string_view text = address ? address : "";
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Wanted must already be lower-cased, since only the user id's side is folded here. A user id
// without an address matches nothing, not even an empty Wanted.
bool UidHasAddress(gpgme_user_id_t Uid, const std::string& Wanted) {
    const std::string_view address = UidAddress(Uid);
    return !address.empty() && Lower(address) == Wanted;
}

// Returns the first matching user id, owned by Key and valid only as long as Key is held, or null.
gpgme_user_id_t MatchingUid(gpgme_key_t Key, const std::string& Wanted) {
    for (gpgme_user_id_t uid = Key->uids; uid; uid = uid->next)
        if (UidHasAddress(uid, Wanted))
            return uid;
    return nullptr;
}

// How good a candidate is; the best usable key wins, else the problem of the best unusable.
struct TCandidate {
    TKey Key;
    gpgme_user_id_t Uid = nullptr;
};

// The order of the tests decides which problem is reported: a key both revoked and expired counts
// as Revoked. Uid must be the user id that matched the address, because revocation and validity
// are also kept per user id. Missing doubles as the answer for a usable key, which FindGpgmeKey
// relies on.
TKeyProblem ProblemOf(gpgme_key_t Key, gpgme_user_id_t Uid, bool Secret) {
    if (Key->revoked || Uid->revoked)
        return TKeyProblem::Revoked;
    if (Key->expired)
        return TKeyProblem::Expired;
    if (Key->disabled || Key->invalid || Uid->invalid)
        return TKeyProblem::Unusable;
    if (Secret ? !Key->can_sign : !Key->can_encrypt)
        return TKeyProblem::Unusable;
    if (Uid->validity == GPGME_VALIDITY_NEVER)
        return TKeyProblem::Untrusted;
    return TKeyProblem::Missing; // no problem: usable
}

// Holds no state of its own: each operation opens its own context, and keys travel between calls
// as fingerprints in TCryptoKey, to be looked up again when used.
class TGpgmeEngine final : public TCryptoEngine {
public:
    TCryptoKey FindKey(TCryptoProtocol Protocol, std::string_view Address, bool Secret) override {
        // Text without an "@" is taken as a fingerprint, which is how a configured signing key
        // comes in.
        if (Address.find('@') == std::string_view::npos)
            return KeyWithFingerprint(Protocol, Address, Secret);
        TKey key = FindGpgmeKey(Protocol, Address, Secret);
        TCryptoKey found;
        found.Address = std::string(Address);
        found.Fingerprint = key->fpr ? key->fpr : "";
        // This cannot be null: FindGpgmeKey returns only keys that matched the same lower-cased
        // address.
        const gpgme_user_id_t uid = MatchingUid(key.get(), Lower(Address));
        // Validity NEVER was already refused as Untrusted, so what remains here is unknown or
        // undefined. A secret key is the user's own and is not questioned.
        found.ValidityUnknown = !Secret && uid->validity != GPGME_VALIDITY_FULL &&
                                uid->validity != GPGME_VALIDITY_ULTIMATE &&
                                uid->validity != GPGME_VALIDITY_MARGINAL;
        return found;
    }

    TSignature Sign(TCryptoProtocol Protocol, const TCryptoKey& Signer,
                    std::string_view Data) override {
        TContext context = NewContext(Protocol);
        AddSigner(context.get(), Protocol, Signer);
        TData plain = DataFrom(Data);
        TData signature = EmptyData();
        // Detached mode leaves Data out of the output, as multipart/signed needs: content and
        // signature become separate parts.
        Check("Signing failed",
              gpgme_op_sign(context.get(), plain.get(), signature.get(), GPGME_SIG_MODE_DETACH));
        // The result belongs to the context, so the digest name is read while the context is
        // alive. The first signature's digest is enough because AddSigner sets exactly one signer.
        const gpgme_sign_result_t result = gpgme_op_sign_result(context.get());
        if (!result || !result->signatures)
            throw ECryptoError("Signing failed: the engine made no signature", ekSecurity);
        TSignature out;
        out.MicAlg = MicAlg(Protocol, result->signatures->hash_algo);
        out.Data = Take(signature);
        return out;
    }

    std::string Encrypt(TCryptoProtocol Protocol, const std::vector<TCryptoKey>& To,
                        std::string_view Data, const TCryptoKey* Signer) override {
        TContext context = NewContext(Protocol);
        std::vector<TKey> keys;
        // Two lists for one set of keys: keys owns the references, list holds the bare pointers
        // GPGME wants. Growth of keys moves the owners but not the key objects, so the pointers in
        // list stay good.
        std::vector<gpgme_key_t> list;
        for (const TCryptoKey& recipient : To) {
            keys.push_back(KeyByFingerprint(context.get(), recipient));
            list.push_back(keys.back().get());
        }
        // GPGME finds the end of the recipient list by this null.
        list.push_back(nullptr);
        TData plain = DataFrom(Data);
        TData cipher = EmptyData();
        // The caller has checked each key's validity (and the user agreed to unknown ones).
        const auto flags = static_cast<gpgme_encrypt_flags_t>(GPGME_ENCRYPT_ALWAYS_TRUST);
        if (Signer) {
            AddSigner(context.get(), Protocol, *Signer);
            Check("Encryption failed", gpgme_op_encrypt_sign(context.get(), list.data(), flags,
                                                             plain.get(), cipher.get()));
        } else {
            Check("Encryption failed",
                  gpgme_op_encrypt(context.get(), list.data(), flags, plain.get(), cipher.get()));
        }
        return Take(cipher);
    }

    std::vector<TVerification> Verify(TCryptoProtocol Protocol, std::string_view Data,
                                      std::string_view Signature) override {
        TContext context = NewContext(Protocol);
        TData signature = DataFrom(Signature);
        TData plain = DataFrom(Data);
        // The error is passed on rather than thrown, so a failed check reaches the caller as a
        // status.
        const gpgme_error_t error =
            gpgme_op_verify(context.get(), signature.get(), plain.get(), nullptr);
        return Verifications(context.get(), error);
    }

    std::vector<TVerification> VerifyOpaque(TCryptoProtocol Protocol, std::string_view Signed,
                                            std::string& Plain) override {
        TContext context = NewContext(Protocol);
        TData signedData = DataFrom(Signed);
        TData plain = EmptyData();
        // With no separate signed text, the engine reads the content out of the signed data itself
        // and writes it to plain.
        const gpgme_error_t error =
            gpgme_op_verify(context.get(), signedData.get(), nullptr, plain.get());
        std::vector<TVerification> out = Verifications(context.get(), error);
        Plain = Take(plain);
        return out;
    }

    TDecryption Decrypt(TCryptoProtocol Protocol, std::string_view Cipher) override {
        TContext context = NewContext(Protocol);
        TData cipher = DataFrom(Cipher);
        TData plain = EmptyData();
        // Unlike verification, a failed decryption throws, as there is no content to return.
        Check("The message could not be decrypted",
              gpgme_op_decrypt_verify(context.get(), cipher.get(), plain.get()));
        TDecryption out;
        // Decryption succeeded, so no error is passed: data that was not signed gives an empty
        // list instead of an Error entry.
        out.Signatures = Verifications(context.get(), 0);
        out.Plain = Take(plain);
        return out;
    }

    std::string ExportMinimal(const TCryptoKey& Key) override {
        TContext context = NewContext(TCryptoProtocol::OpenPGP);
        // Overrides the armor NewContext turned on for OpenPGP; AutocryptHeader Base64-codes the
        // binary key itself.
        gpgme_set_armor(context.get(), 0);
        TData out = EmptyData();
        Check("Cannot export the key", gpgme_op_export(context.get(), Key.Fingerprint.c_str(),
                                                       GPGME_EXPORT_MODE_MINIMAL, out.get()));
        return Take(out);
    }

private:
    // A key named by its fingerprint (the settings' signing key), checked as any other.
    static TCryptoKey KeyWithFingerprint(TCryptoProtocol Protocol, std::string_view Fingerprint,
                                         bool Secret) {
        TContext context = NewContext(Protocol);
        gpgme_key_t raw = nullptr;
        const std::string wanted(Fingerprint);
        if (gpgme_get_key(context.get(), wanted.c_str(), &raw, Secret ? 1 : 0) || !raw)
            throw EKeyError(Fingerprint, TKeyProblem::Missing);
        TKey key(raw);
        if (key->revoked)
            throw EKeyError(Fingerprint, TKeyProblem::Revoked);
        if (key->expired)
            throw EKeyError(Fingerprint, TKeyProblem::Expired);
        if (key->disabled || key->invalid || (Secret ? !key->can_sign : !key->can_encrypt))
            throw EKeyError(Fingerprint, TKeyProblem::Unusable);
        TCryptoKey found;
        // There is no address to go by, so the fingerprint stands in for it and later key errors
        // name that.
        found.Address = wanted;
        found.Fingerprint = key->fpr ? key->fpr : wanted;
        return found;
    }

    // Maps the engine's digest name to the micalg value: SHA256 becomes "pgp-sha256" for OpenPGP
    // and "sha-256" for S/MIME. The test of lower[3] keeps a name that already has its hyphen from
    // getting a second one.
    static std::string MicAlg(TCryptoProtocol Protocol, gpgme_hash_algo_t Algorithm) {
        const char* name = gpgme_hash_algo_name(Algorithm);
        std::string lower = Lower(name ? name : "sha256");
        if (Protocol == TCryptoProtocol::OpenPGP)
            return "pgp-" + lower;
        // RFC 5751 names: sha-1, sha-256, ...
        if (lower.rfind("sha", 0) == 0 && lower.size() > 3 && lower[3] != '-')
            lower.insert(3, "-");
        if (lower == "sha-1")
            return "sha-1";
        return lower;
    }

    static TKey FindGpgmeKey(TCryptoProtocol Protocol, std::string_view Address, bool Secret) {
        const std::string wanted = Lower(Address);
        TContext context = NewContext(Protocol);
        // For gpg the angle brackets ask for an exact address match. gpgsm gets the bare address
        // and may list keys that merely contain it, so MatchingUid below makes the final choice
        // for both.
        const std::string pattern = Protocol == TCryptoProtocol::OpenPGP
                                        ? "<" + std::string(Address) + ">"
                                        : std::string(Address);
        // Certificates have a validity only once their chain is checked.
        if (Protocol == TCryptoProtocol::SMime)
            gpgme_set_keylist_mode(context.get(),
                                   GPGME_KEYLIST_MODE_LOCAL | GPGME_KEYLIST_MODE_VALIDATE);
        Check("Cannot read the keyring",
              gpgme_op_keylist_start(context.get(), pattern.c_str(), Secret ? 1 : 0));
        TKey best;
        TKeyProblem bestProblem = TKeyProblem::Missing;
        bool haveUnusable = false;
        for (;;) {
            gpgme_key_t raw = nullptr;
            // The end of the list is reported as an error code too, and this is how the loop ends.
            if (gpgme_op_keylist_next(context.get(), &raw))
                break;
            TKey key(raw);
            const gpgme_user_id_t uid = MatchingUid(key.get(), wanted);
            if (!uid)
                continue;
            const TKeyProblem problem = ProblemOf(key.get(), uid, Secret);
            if (problem == TKeyProblem::Missing) {
                // Moving into best releases the key held before; keys that are passed over are
                // released at the end of their round.
                if (!best || Better(key.get(), uid, best.get(), wanted))
                    best = std::move(key);
                continue;
            }
            // The first unusable match sets the reported problem: with a revoked key listed before
            // an expired one, the caller hears Revoked. It counts only when no usable key turns up
            // at all.
            if (!haveUnusable) {
                bestProblem = problem;
                haveUnusable = true;
            }
        }
        gpgme_op_keylist_end(context.get());
        if (!best)
            throw EKeyError(Address, haveUnusable ? bestProblem : TKeyProblem::Missing);
        return best;
    }

    // A key of higher validity, else the newer one.
    static bool Better(gpgme_key_t Key, gpgme_user_id_t Uid, gpgme_key_t Than,
                       const std::string& Wanted) {
        // Than was accepted by the same address before, so its user id is found again.
        const gpgme_user_id_t thanUid = MatchingUid(Than, Wanted);
        // GPGME's validity values rise from unknown to ultimate, so a fully valid key from 2015
        // beats a marginal one from 2020.
        if (Uid->validity != thanUid->validity)
            return Uid->validity > thanUid->validity;
        // The first subkey is the primary key, so its timestamp is the key's creation time. On
        // equal times the result is false and the key listed first stays.
        const long created = Key->subkeys ? Key->subkeys->timestamp : 0;
        const long thanCreated = Than->subkeys ? Than->subkeys->timestamp : 0;
        return created > thanCreated;
    }

    // Fetches the public key again in the context that will encrypt. The key can have left the
    // keyring since FindKey, hence the error naming the recipient.
    static TKey KeyByFingerprint(gpgme_ctx_t Context, const TCryptoKey& Wanted) {
        gpgme_key_t key = nullptr;
        const gpgme_error_t error = gpgme_get_key(Context, Wanted.Fingerprint.c_str(), &key, 0);
        if (error || !key)
            throw EKeyError(Wanted.Address, TKeyProblem::Missing);
        return TKey(key);
    }

    // Makes Signer the only signer of the context; with none set, the engine would fall back on
    // its default key. The last argument of gpgme_get_key, 1, asks for the secret key.
    static void AddSigner(gpgme_ctx_t Context, TCryptoProtocol Protocol, const TCryptoKey& Signer) {
        gpgme_key_t key = nullptr;
        if (gpgme_get_key(Context, Signer.Fingerprint.c_str(), &key, 1) || !key)
            throw EKeyError(Signer.Address, TKeyProblem::Missing);
        TKey owned(key);
        (void)Protocol;
        gpgme_signers_clear(Context);
        // GPGME takes its own reference to the key, so owned may release its one on return.
        Check("Cannot use the signing key", gpgme_signers_add(Context, key));
    }

    static TSignatureStatus StatusOf(gpgme_signature_t Signature) {
        // Only the code is compared, without the error source packed into status.
        const gpgme_err_code_t code = gpgme_err_code(Signature->status);
        switch (code) {
        case GPG_ERR_NO_ERROR:
            return TSignatureStatus::Good;
        case GPG_ERR_BAD_SIGNATURE:
            return TSignatureStatus::Bad;
        case GPG_ERR_NO_PUBKEY:
            return TSignatureStatus::UnknownKey;
        // An expired signature, key or certificate is kept apart from Bad: the data still matched,
        // but the time has run out.
        case GPG_ERR_SIG_EXPIRED:
        case GPG_ERR_KEY_EXPIRED:
        case GPG_ERR_CERT_EXPIRED:
            return TSignatureStatus::Expired;
        default:
            // A good signature of a key whose trust is not set still verifies.
            if (Signature->summary & GPGME_SIGSUM_RED)
                return TSignatureStatus::Bad;
            return TSignatureStatus::Error;
        }
    }

    // Gives the first address on the signer's key, or an empty string when the key is not in the
    // keyring; that does not affect the signature's status.
    static std::string SignerAddress(gpgme_ctx_t Context, const char* Fingerprint) {
        if (!Fingerprint)
            return {};
        gpgme_key_t key = nullptr;
        if (gpgme_get_key(Context, Fingerprint, &key, 0) || !key)
            return {};
        TKey owned(key);
        for (gpgme_user_id_t uid = key->uids; uid; uid = uid->next)
            if (const std::string_view address = UidAddress(uid); !address.empty())
                return std::string(address);
        return {};
    }

    // Collects one entry per signature in the context's last verify result, so it must run before
    // the context is used for another verification.
    static std::vector<TVerification> Verifications(gpgme_ctx_t Context, gpgme_error_t Error) {
        std::vector<TVerification> out;
        const gpgme_verify_result_t result = gpgme_op_verify_result(Context);
        if (result)
            for (gpgme_signature_t signature = result->signatures; signature;
                 signature = signature->next) {
                TVerification one;
                one.Status = StatusOf(signature);
                one.Fingerprint = signature->fpr ? signature->fpr : "";
                one.Signer = SignerAddress(Context, signature->fpr);
                out.push_back(std::move(one));
            }
        // The engine failed before it could list a signature, for instance on data that holds
        // none. One entry without signer or fingerprint stands for that, so a caller never
        // mistakes the failure for unsigned content.
        if (out.empty() && Error) {
            TVerification broken;
            broken.Status = gpgme_err_code(Error) == GPG_ERR_BAD_SIGNATURE
                                ? TSignatureStatus::Bad
                                : TSignatureStatus::Error;
            out.push_back(broken);
        }
        return out;
    }
};

} // namespace
} // namespace tarvo

// Looked up by its plain name, hence extern "C", and exported by the visibility attribute. The
// caller owns the returned engine; CryptoEngine puts it into a unique_ptr.
extern "C" __attribute__((visibility("default"))) tarvo::TCryptoEngine* TarvoCreateCryptoEngine() {
    static bool started = false;
    if (!started) {
        // GPGME requires this call before its other functions, as it initialises the library.
        gpgme_check_version(nullptr);
        started = true;
    }
    return new tarvo::TGpgmeEngine();
}
