#include "app/keyring/password_dialog.h"

#include "app/desktop_services/screen.h"

namespace tarvo {

TPasswordForm::TPasswordForm(QWidget* Parent, const std::string& Account, bool CanRemember)
    : QDialog(Parent) {
    setupUi(this);
    setFont(WindowFont());
    lblPrompt->setText(QStringLiteral("&Password for %1:").arg(QString::fromStdString(Account)));
    cbxRemember->setVisible(CanRemember);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<TPasswordAnswer> TPasswordForm::Answer() const {
    if (result() != QDialog::Accepted)
        return std::nullopt;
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
