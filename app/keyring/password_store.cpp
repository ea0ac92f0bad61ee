/*
 * Finds a password in memory first, then in the keyring, then by asking, and holds whatever it
 * finds in FHeld. Forget() drops the held one and marks the account in FRefused, so the keyring's
 * entry is passed over next time.
 */
#include "app/keyring/password_store.h"

namespace tarvo {

TPasswordKeeper::TPasswordKeeper(std::unique_ptr<TPasswordStore> Store, TPasswordPrompt Prompt)
    : FStore(std::move(Store)), FPrompt(std::move(Prompt)) {}

// Each password is held once, in FHeld; the copies on the way there are wiped.
std::optional<std::string> TPasswordKeeper::Password(const std::string& Account) {
    if (const auto held = FHeld.find(Account); held != FHeld.end())
        return held->second.Text();
    TStoredPassword stored;
    if (FStore)
        stored = FStore->Read(Account);
    if (stored.Answer == kaFound && !FRefused.contains(Account)) {
        FHeld[Account] = stored.Password;
        WipeText(stored.Password);
        return FHeld[Account].Text();
    }
    WipeText(stored.Password);

    // Without a store, Answer keeps its default kaUnavailable, so the Write below is never reached
    // with a null FStore. A refused entry still counts as a working keyring.
    const bool keyring = stored.Answer != kaUnavailable;
    std::optional<TPasswordAnswer> typed = FPrompt ? FPrompt(Account, keyring) : std::nullopt;
    if (!typed)
        return std::nullopt;
    const TSecretText& held = FHeld[Account] = typed->Password;
    WipeText(typed->Password);
    if (keyring && typed->Remember) {
        FRefused.erase(Account);
        FStore->Write(Account, held.Text());
    }
    return held.Text();
}

void TPasswordKeeper::Forget(const std::string& Account) {
    FHeld.erase(Account);
    FRefused.insert(Account);
}

} // namespace tarvo
