/*
 * Builds the password prompt from an account name, runs it modally and turns the outcome into an
 * optional answer.
 */
#include "app/keyring/password_dialog.h"

#include "app/desktop_services/screen.h"

namespace tarvo {

TPasswordForm::TPasswordForm(QWidget* Parent, const std::string& Account, bool CanRemember)
    : QDialog(Parent) {
    setupUi(this);
    setFont(WindowFont());
    // The account is "user@server", and a user name may be an address of its own.
    const QString account = QString::fromStdString(Account);
    // Splitting at the last @ keeps one inside the user name: "a@b@c" asks for a@b on c.
    const qsizetype at = account.lastIndexOf(QLatin1Char('@'));
    lblPrompt->setText(
        at < 0 ? tr("&Password for %1:").arg(account)
               : tr("&Password for %1 on %2:").arg(account.left(at), account.mid(at + 1)));
    cbxRemember->setVisible(CanRemember);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<TPasswordAnswer> TPasswordForm::Answer() const {
    if (result() != QDialog::Accepted)
        return std::nullopt;
    // By now the dialog has closed and isVisible() would be false for every child; isHidden()
    // still tells whether the box itself was hidden by CanRemember.
    return TPasswordAnswer{ePassword->text().toStdString(),
                           !cbxRemember->isHidden() && cbxRemember->isChecked()};
}

std::optional<TPasswordAnswer> AskPassword(QWidget* Parent, const std::string& Account,
                                           bool CanRemember) {
    TPasswordForm dialog(Parent, Account, CanRemember);
    CentreOnScreen(dialog);
    dialog.exec();
    return dialog.Answer();
}

} // namespace tarvo
