// The password store in the desktop's keyring (the secret service or KWallet, through
// QtKeychain). Its jobs answer through the event queue; each wait is bounded, so a keyring
// that is missing or hangs costs at most the bound, and no user input is taken meanwhile.
// QtKeychain sits in a module (libtarvo-keychain.so, app/keyring/keychain/) loaded at the first
// Read or Write: a module that cannot be loaded reads as no keyring, and Write says why.
#pragma once

#include "app/keyring/password_store.h"

#include <QString>
#include <memory>

namespace tarvo {

class TKeychainStore : public TPasswordStore {
public:
    explicit TKeychainStore(QString Service = QStringLiteral("tarvo"), int TimeoutMs = 10000);

    TStoredPassword Read(const std::string& Account) override;
    void Write(const std::string& Account, const std::string& Password) override;

private:
    TPasswordStore& Jobs();

    QString FService;
    int FTimeoutMs;
    std::unique_ptr<TPasswordStore> FJobs;
};

// The module's entry: the store over QtKeychain.
using TCreateKeychainStore = TPasswordStore* (*)(const QString& Service, int TimeoutMs);
inline constexpr const char* KeychainModuleName = "libtarvo-keychain.so";
inline constexpr const char* KeychainStoreEntry = "TarvoCreateKeychainStore";

} // namespace tarvo
