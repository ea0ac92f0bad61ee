/*
 * Plays the keyring and the person at the dialogs. The fake store answers from a map, or as a
 * missing keyring does. The answerer filters the events of the whole application and, when a
 * password dialog shows, queues a zero timer that fills it in. InSettingsDialog likewise queues
 * its action before the click that opens the dialog, since that click returns after the dialog has
 * closed. The string helpers build lines for a scripted peer.
 */
#include "securetest.h"

#include "app/keyring/password_dialog.h"
#include "app/settings/settings_dialog.h"
#include "apptest.h"
#include "mail/codec/codings.h"
#include "mail/net/socket_binding.h"
#include "platform/exceptions.h"
#include "support/scripted_peer.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

namespace tarvo::test {

TStoredPassword TFakeStore::Read(const std::string& Account) {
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
    // isHidden() asks about the box itself, whatever the state of the dialog around it.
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
    return false;
}

void InSettingsDialog(TMainForm& Form, const std::function<void(TSettingsForm&)>& Action) {
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TSettingsForm*>(modal);
        QVERIFY(dialog);
        seen = true;
        // A failed check in Action returns from Action alone, so the dialog is still rejected
        // below and its exec() can end.
        Action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(Form.Settings, Qt::LeftButton);
    QVERIFY(seen);
}

std::string EhloOfferingPlain() {
    return "S: 220 ready\nC: EHLO " + test::ClientHelloName() +
           "\nS: 250-hi\nS: 250 AUTH PLAIN LOGIN\n";
}

std::string AuthPlainLine(const std::string& User, const std::string& Password) {
    // The first NUL is built by count, as the literal "\0" would make an empty string. User ann
    // and password x encode six bytes: NUL, ann, NUL, x.
    return "AUTH PLAIN " + EncodeBase64(std::string(1, '\0') + User + '\0' + Password);
}

} // namespace tarvo::test
