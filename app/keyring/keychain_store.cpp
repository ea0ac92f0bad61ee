/*
 * Puts off loading the keychain module until a password is read or written, then passes each call
 * on to the store it creates. Both methods go through Jobs(), and differ in how they report a
 * failed load.
 */
#include "app/keyring/keychain_store.h"

#include "platform/exceptions.h"
#include "platform/modules.h"

#include <QCoreApplication>

namespace tarvo {

TKeychainStore::TKeychainStore(QString Service, int TimeoutMs)
    : FService(std::move(Service)), FTimeoutMs(TimeoutMs) {}

// Loaded at the first use; a failed load is tried again at the next.
TPasswordStore& TKeychainStore::Jobs() {
    if (!FJobs) {
        const auto create = reinterpret_cast<TCreateKeychainStore>(
            ModuleSymbol(KeychainModuleName, KeychainStoreEntry));
        // Reached only once the entry is found, so a load that throws leaves FJobs null.
        FJobs.reset(create(FService, FTimeoutMs));
    }
    return *FJobs;
}

TStoredPassword TKeychainStore::Read(const std::string& Account) {
    TPasswordStore* jobs = nullptr;
    try {
        jobs = &Jobs();
    } catch (const Exception&) {
        return {kaUnavailable, {}}; // as a desktop without a keyring
    }
    return jobs->Read(Account);
}

void TKeychainStore::Write(const std::string& Account, const std::string& Password) {
    try {
        Jobs();
    } catch (const Exception& e) {
        throw Exception(QCoreApplication::translate("TKeychainStore",
                                                    "The password could not be saved in the "
                                                    "keyring: %1")
                            .arg(QString::fromStdString(e.Message()))
                            .toStdString());
    }
    // Outside the try block: the module's own error already carries the same introduction, which
    // would otherwise appear twice.
    FJobs->Write(Account, Password);
}

} // namespace tarvo
