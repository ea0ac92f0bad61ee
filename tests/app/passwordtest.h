// Shared pieces of the password tests: a keyring that does what the test says, and an answerer
// for the password dialog.
#pragma once

#include "app/PasswordStore.h"

#include <QObject>
#include <map>
#include <optional>
#include <string>

namespace tarvo::test {

// A keyring in memory; Unavailable makes it answer as a missing keyring does.
class TFakeStore : public TPasswordStore {
public:
    explicit TFakeStore(TKeyringAnswer Mode = kaNotFound) : FMode(Mode) {}
    TStoredPassword Read(const std::string& Account) override;
    void Write(const std::string& Account, const std::string& Password) override;

    int Reads = 0;
    std::map<std::string, std::string> Kept;

private:
    TKeyringAnswer FMode;
};

// Answers every password dialog that shows while it lives: types Password and presses OK
// (ticking "Remember in keyring" when asked to), or cancels when there is no Password.
class TPasswordAnswerer : public QObject {
public:
    explicit TPasswordAnswerer(std::optional<std::string> Password, bool Remember = false);
    ~TPasswordAnswerer() override;

    int Asked = 0;
    bool OfferedRemember = false; // the last dialog showed "Remember in keyring"
    std::string Prompt;           // the last dialog's prompt

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::optional<std::string> FPassword;
    bool FRemember;
};

} // namespace tarvo::test
