/*
 * Prepares signed and encrypted messages and runs the crypto calls off the calling thread.
 * OffTheInterface starts the work, handles events until it is done and then raises what the work
 * raised, so its callers read like plain blocking calls. While it waits, other handlers of the
 * window can run before the caller goes on.
 */
#include "app/compose/secure_send.h"

#include "mail/crypto/crypto_engine.h"
#include "platform/background.h"
#include "platform/eventqueue.h"
#include "platform/streams.h"

#include <memory>

namespace tarvo {

namespace {

// Work on a thread of its own, the interface alive meanwhile; what it let escape is raised
// here. Work owns what it reads and writes.
void OffTheInterface(std::function<void()> Work) {
    TBackgroundTask task(std::move(Work));
    while (!task.Done())
        WaitForEvents();
    task.RethrowError();
}

} // namespace

TSecureRequest WindowSecureRequest(const TmsMessage& Message, const TAppSettings& Settings,
                                   bool Sign, bool Encrypt,
                                   const std::vector<std::string>& Agreed) {
    TSecureRequest request = SecureRequestFor(Message);
    // Only the value 1 chooses S/MIME; any other gives OpenPGP.
    request.Protocol = Settings.SMime == 1 ? TCryptoProtocol::SMime : TCryptoProtocol::OpenPGP;
    request.Sign = Sign;
    request.Encrypt = Encrypt;
    request.SigningKey = Settings.SigningKey;
    request.AgreedFingerprints = Agreed;
    return request;
}

std::vector<TSecureCopy> SecureCopiesOffTheInterface(TmsMessage& Message,
                                                     const TSecureRequest& Request) {
    // Message is written out, and its blind recipients are read, before the work starts, so the
    // other thread works on copies and not on Message itself.
    TMemoryStream composed;
    Message.SaveToStream(composed);
    auto copies = std::make_shared<std::vector<TSecureCopy>>();
    OffTheInterface(
        [copies, text = std::string(composed.Bytes()), Request, blind = BlindRecipients(Message)] {
            *copies = SecureCopies(text, Request, blind, CryptoEngine());
        });
    // Reached only if the work ended without raising, so the vector is filled and the thread is
    // done with it.
    return std::move(*copies);
}

std::string EncryptedDraft(const std::string& Draft, const std::string& Sender) {
    // Protocol is left at its default here, whatever the settings choose for a send.
    TSecureRequest request;
    request.Encrypt = true;
    request.Sender = Sender;
    auto text = std::make_shared<std::string>();
    OffTheInterface([text, Draft, request] {
        *text =
            SecureMessage(Draft, request, FindSecureKeys(request, CryptoEngine()), CryptoEngine());
    });
    return std::move(*text);
}

std::string OpenedDraft(std::string Text) {
    if (!IsSecureMessage(Text))
        return Text;
    auto opened = std::make_shared<std::string>();
    OffTheInterface([opened, Text = std::move(Text)] {
        *opened = OpenSecureMessage(Text, CryptoEngine()).Opened;
    });
    return std::move(*opened);
}

} // namespace tarvo
