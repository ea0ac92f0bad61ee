// The window's signed and encrypted messages: the work of the crypto engine runs on a thread
// of its own (it may take long, and gpg-agent may ask for a passphrase through its pinentry)
// while the window waits in its event loop.
#pragma once

#include "app/compose/message_builder.h"
#include "app/settings/app_settings.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/message.h"

#include <string>
#include <vector>

namespace tarvo {

// The request of a send from the window: the sender and the visible recipients of Message,
// the signing key of Settings, the keys the user agreed to use though nobody checked them.
TSecureRequest WindowSecureRequest(const TmsMessage& Message, const TAppSettings& Settings,
                                   bool Sign, bool Encrypt, const std::vector<std::string>& Agreed);

// The copies to send of the composed Message (SecureCopies), made off the interface thread.
// EKeyError (EUnknownKeyError for a key to agree to) and ECryptoError as SecureCopies raises.
std::vector<TSecureCopy> SecureCopiesOffTheInterface(TmsMessage& Message,
                                                     const TSecureRequest& Request);

// A draft's text encrypted to its sender alone, off the interface thread: a draft of a
// message to be encrypted is never stored readable.
std::string EncryptedDraft(const std::string& Draft, const std::string& Sender);

// A draft's text as the fields read it: an encrypted one decrypted, off the interface thread.
std::string OpenedDraft(std::string Text);

} // namespace tarvo
