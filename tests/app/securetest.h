// Shared pieces of the secure submission tests: a keyring that does what the test says, an
// answerer for the password dialog, the settings dialog opened from the menu, and the EHLO and
// AUTH PLAIN lines a scripted peer expects.
#pragma once

#include "app/keyring/password_store.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The peer's script ran to its end and the client said just what it expects.
#define VERIFY_PEER_FOLLOWED(peer)                                                                 \
    QVERIFY2(                                                                                      \
        (peer).WaitFinished() && (peer).Failures().empty(),                                        \
        ((peer).Failures().empty() ? (peer).Transcript() : (peer).Failures().front()).c_str())

namespace tarvo {
class TMainForm;
class TSettingsForm;
} // namespace tarvo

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
// (ticking "Remember in the keyring" when asked to), or cancels when there is no Password.
class TPasswordAnswerer : public QObject {
public:
    explicit TPasswordAnswerer(std::optional<std::string> Password, bool Remember = false);
    ~TPasswordAnswerer() override;

    int Asked = 0;
    bool OfferedRemember = false; // the last dialog showed "Remember in the keyring"
    std::string Prompt;           // the last dialog's prompt

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::optional<std::string> FPassword;
    bool FRemember;
};

// Opens the settings dialog through the tool bar and runs Action in it while it is up; the
// dialog is then canceled unless Action closed it.
void InSettingsDialog(TMainForm& Form, const std::function<void(TSettingsForm&)>& Action);

// The greeting and an EHLO reply that offers AUTH PLAIN, as the peer's script.
std::string EhloOfferingPlain();
// "AUTH PLAIN " and the initial response of User and Password.
std::string AuthPlainLine(const std::string& User, const std::string& Password);

} // namespace tarvo::test
