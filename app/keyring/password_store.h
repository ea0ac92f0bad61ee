// The login password: kept in the desktop's keyring when one answers, else asked once per run,
// and held in memory for the rest of the run. Never written to the settings file, never logged
// (Qt Core only; the dialog that asks lives with the windows).
#pragma once

#include "mail/core/secret.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tarvo {

// What a keyring said about one account.
enum TKeyringAnswer : uint8_t {
    kaFound,      // the password is there
    kaNotFound,   // the keyring works, but holds none for the account
    kaUnavailable // no keyring answered (none running, locked, refused, too slow)
};

struct TStoredPassword {
    TKeyringAnswer Answer = kaUnavailable;
    std::string Password;
};

class TPasswordStore {
public:
    virtual ~TPasswordStore() = default;
    virtual TStoredPassword Read(const std::string& Account) = 0;
    // Raises Exception with the keyring's reason when the password could not be kept.
    virtual void Write(const std::string& Account, const std::string& Password) = 0;
};

// What the user typed in the password dialog.
struct TPasswordAnswer {
    std::string Password;
    bool Remember = false; // keep it in the keyring
};
// Asks for the password of Account; CanRemember offers to keep it in the keyring. Nothing when
// the user declined.
using TPasswordPrompt =
    std::function<std::optional<TPasswordAnswer>(const std::string& Account, bool CanRemember)>;

class TPasswordKeeper {
public:
    TPasswordKeeper(std::unique_ptr<TPasswordStore> Store, TPasswordPrompt Prompt);

    void SetStore(std::unique_ptr<TPasswordStore> Store) { FStore = std::move(Store); }
    void SetPrompt(TPasswordPrompt Prompt) { FPrompt = std::move(Prompt); }

    // The password held from earlier in this run, else the keyring's, else the one the user
    // types (kept in the keyring when asked to; a failure to keep it raises, the password
    // is held all the same). Nothing when the user declined.
    std::optional<std::string> Password(const std::string& Account);
    // The server refused the password: the next request asks the user again.
    void Forget(const std::string& Account);

private:
    std::unique_ptr<TPasswordStore> FStore;
    TPasswordPrompt FPrompt;
    std::map<std::string, TSecretText> FHeld;
    std::set<std::string> FRefused; // the keyring's entry is stale for these
};

} // namespace tarvo
