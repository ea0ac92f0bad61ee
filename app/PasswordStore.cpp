/*
 * Finds an account's password: first the one held in memory, then the stored one, then the prompt.
 * Forget changes that path, as it drops the held password and marks the stored one as refused.
 */
#include "PasswordStore.h"

namespace tarvo {

TPasswordKeeper::TPasswordKeeper(std::unique_ptr<TPasswordStore> Store, TPasswordPrompt Prompt)
    : FStore(std::move(Store)), FPrompt(std::move(Prompt)) {}

std::optional<std::string> TPasswordKeeper::Password(const std::string& Account) {
    if (const auto held = FHeld.find(Account); held != FHeld.end())
        return held->second;
    TStoredPassword stored;
    if (FStore)
        stored = FStore->Read(Account);
    // A refused account skips its stored password, or the same one would be tried again at each
    // send.
    if (stored.Answer == kaFound && !FRefused.contains(Account))
        return FHeld[Account] = stored.Password;

    const bool keyring = stored.Answer != kaUnavailable;
    const std::optional<TPasswordAnswer> typed = FPrompt ? FPrompt(Account, keyring) : std::nullopt;
    if (!typed)
        return std::nullopt;
    FHeld[Account] = typed->Password;
    if (keyring && typed->Remember) {
        // The new password replaces the refused one in the store, so the store may be used again.
        FRefused.erase(Account);
        FStore->Write(Account, typed->Password);
    }
    return typed->Password;
}

void TPasswordKeeper::Forget(const std::string& Account) {
    FHeld.erase(Account);
    FRefused.insert(Account);
}

} // namespace tarvo
