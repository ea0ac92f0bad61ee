/*
 * Stands in for the keyring and the user in password tests. The store answers from a map unless
 * its mode says the keyring is missing. The answerer filters the whole application's events, notes
 * what a password dialog offers as it shows, and queues the reply for the dialog's own event loop.
 */
#include "passwordtest.h"

#include "app/uPassword.h"
#include "platform/exceptions.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace tarvo::test {

TStoredPassword TFakeStore::Read(const std::string& Account) {
    // Counted before the mode is looked at, so a read that fails counts as well.
    ++Reads;
    if (FMode == kaUnavailable)
        return {kaUnavailable, {}};
    const auto kept = Kept.find(Account);
    if (kept == Kept.end())
        return {kaNotFound, {}};
    return {kaFound, kept->second};
}

void TFakeStore::Write(const std::string& Account, const std::string& Password) {
    if (FMode == kaUnavailable)
        throw Exception("no keyring");
    Kept[Account] = Password;
}

TPasswordAnswerer::TPasswordAnswerer(std::optional<std::string> Password, bool Remember)
    : FPassword(std::move(Password)), FRemember(Remember) {
    qApp->installEventFilter(this);
}

TPasswordAnswerer::~TPasswordAnswerer() {
    qApp->removeEventFilter(this);
}

bool TPasswordAnswerer::eventFilter(QObject* Watched, QEvent* Event) {
    auto* form = qobject_cast<TPasswordForm*>(Watched);
    if (!form || Event->type() != QEvent::Show)
        return false;
    ++Asked;
    OfferedRemember = !form->cbxRemember->isHidden();
    Prompt = form->lblPrompt->text().toStdString();
    // Once its exec() runs.
    QTimer::singleShot(0, form, [this, form] {
        if (!FPassword) {
            form->btnCancel->click();
            return;
        }
        form->ePassword->setText(QString::fromStdString(*FPassword));
        form->cbxRemember->setChecked(FRemember);
        form->btnOK->click();
    });
    // The event goes on to the dialog, which still has to handle it.
    return false;
}

} // namespace tarvo::test
