#include "secure_options.h"

#include "mail/crypto/crypto_engine.h"
#include "platform/streams.h"

namespace tarvo::cli {

std::optional<TSecureRequest> SecureRequestFor(const TArguments& Args, const TmsMessage& Message,
                                               const TAppSettings& Settings) {
    if (!Args.Has("sign") && !Args.Has("encrypt")) {
        for (const char* alone : {"smime", "trust-unknown-keys"})
            if (Args.Has(alone))
                throw EUsageError(std::string("--") + alone + " needs --sign or --encrypt");
        return std::nullopt;
    }
    TSecureRequest request = SecureRequestFor(Message);
    request.Protocol = Args.Has("smime") ? TCryptoProtocol::SMime : TCryptoProtocol::OpenPGP;
    request.Sign = Args.Has("sign");
    request.Encrypt = Args.Has("encrypt");
    request.SigningKey = Settings.SigningKey;
    request.TrustUnknownKeys = Args.Has("trust-unknown-keys");
    return request;
}

std::vector<TSecureCopy> SecuredCopies(TmsMessage& Message, const TSecureRequest& Request) {
    TMemoryStream composed;
    Message.SaveToStream(composed);
    try {
        return SecureCopies(composed.Bytes(), Request, BlindRecipients(Message), CryptoEngine());
    } catch (const EUnknownKeyError& e) {
        throw EUsageError(e.Message() + " Give --trust-unknown-keys to use it all the same.");
    }
}

} // namespace tarvo::cli
