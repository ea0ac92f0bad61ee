// The password store in the desktop's keyring (the secret service or KWallet, through
// QtKeychain). Its jobs answer through the event queue; each wait is bounded, so a keyring
// that is missing or hangs costs at most the bound, and no user input is taken meanwhile.
#pragma once

#include "app/keyring/password_store.h"

#include <QString>

namespace tarvo {

class TKeychainStore : public TPasswordStore {
public:
    explicit TKeychainStore(QString Service = QStringLiteral("tarvo"), int TimeoutMs = 10000);

    TStoredPassword Read(const std::string& Account) override;
    void Write(const std::string& Account, const std::string& Password) override;

private:
    QString FService;
    int FTimeoutMs;
};

} // namespace tarvo
