/*
 * Turns the --sign and --encrypt options into a request and makes the secured copies of a message
 * from it. A caller first asks for the request, which is empty when neither option was given, and
 * then passes it on with the message. There are two routes, one for a message model that knows its
 * own addresses and one for a finished text with separate envelope and visible lists. Both meet in
 * Copies, where the crypto engine does the work.
 */
#include "secure_options.h"

#include "mail/crypto/crypto_engine.h"
#include "mail/mime/seven_bit.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo::cli {

namespace {

// The options' choices, nothing signed or encrypted to anyone yet; none without --sign or
// --encrypt.
std::optional<TSecureRequest> ChosenRequest(const TArguments& Args, const TAppSettings& Settings) {
    // Options that only adjust signing or encrypting are refused when alone, not ignored:
    // otherwise "--smime" by itself would send a plain message without a word.
    if (!Args.Has("sign") && !Args.Has("encrypt")) {
        for (const char* alone : {"smime", "trust-unknown-keys"})
            if (Args.Has(alone))
                throw EUsageError(std::string("--") + alone + " needs --sign or --encrypt");
        return std::nullopt;
    }
    TSecureRequest request;
    request.Protocol = Args.Has("smime") ? TCryptoProtocol::SMime : TCryptoProtocol::OpenPGP;
    request.Sign = Args.Has("sign");
    request.Encrypt = Args.Has("encrypt");
    request.SigningKey = Settings.SigningKey;
    request.TrustUnknownKeys = Args.Has("trust-unknown-keys");
    return request;
}

bool Names(const std::vector<std::string>& List, const std::string& Address) {
    return std::any_of(List.begin(), List.end(),
                       [&](const std::string& a) { return SameText(a, Address); });
}

} // namespace

std::optional<TSecureRequest> SecureRequestFor(const TArguments& Args, const TmsMessage& Message,
                                               const TAppSettings& Settings) {
    std::optional<TSecureRequest> request = ChosenRequest(Args, Settings);
    if (request) {
        // Only the two address fields are taken over; copying the whole request would overwrite
        // the choices made on the command line.
        const TSecureRequest addressed = SecureRequestFor(Message);
        request->Sender = addressed.Sender;
        request->Recipients = addressed.Recipients;
    }
    return request;
}

std::optional<TSecureRequest> SecureRequestFor(const TArguments& Args, const std::string& Sender,
                                               const std::vector<std::string>& Envelope,
                                               const std::vector<std::string>& Visible,
                                               const TAppSettings& Settings) {
    std::optional<TSecureRequest> request = ChosenRequest(Args, Settings);
    if (!request)
        return request;
    request->Sender = Sender;
    // The envelope is walked, not the visible list, so an address that is only named in the header
    // is not added. Envelope a, b, c with visible a, c, d gives a and c; BlindOf gives b for the
    // same lists.
    for (const std::string& address : Envelope)
        if (Names(Visible, address))
            request->Recipients.push_back(address);
    return request;
}

std::vector<std::string> BlindOf(const std::vector<std::string>& Envelope,
                                 const std::vector<std::string>& Visible) {
    std::vector<std::string> blind;
    for (const std::string& address : Envelope)
        if (!Names(Visible, address))
            blind.push_back(address);
    return blind;
}

namespace {

std::vector<TSecureCopy> Copies(std::string_view Text, const TSecureRequest& Request,
                                const std::vector<std::string>& Blind) {
    try {
        // Only an unknown key becomes a usage error, since an option can settle it; other errors
        // pass through unchanged.
        return SecureCopies(Text, Request, Blind, CryptoEngine());
    } catch (const EUnknownKeyError& e) {
        throw EUsageError(e.Message() + " Give --trust-unknown-keys to use it all the same.");
    }
}

} // namespace

std::vector<TSecureCopy> SecuredCopies(TmsMessage& Message, const TSecureRequest& Request) {
    TMemoryStream composed;
    Message.SaveToStream(composed);
    // The bytes are handed over from the stream's memory, so the stream has to outlive this call.
    return Copies(composed.Bytes(), Request, BlindRecipients(Message));
}

std::vector<TSecureCopy> SecuredCopies(std::string_view Text, const TSecureRequest& Request,
                                       const std::vector<std::string>& Blind) {
    // A script's message may carry 8-bit text, which no signature survives unencoded.
    const std::optional<std::string> sevenBit = SevenBitMessage(Text);
    // Without a converted text the original is used as it came. The view points into sevenBit,
    // which lives until Copies has returned.
    return Copies(sevenBit ? std::string_view(*sevenBit) : Text, Request, Blind);
}

} // namespace tarvo::cli
