// The password dialog: asks for the login password when no keyring holds it.
#pragma once

#include "app/keyring/password_store.h"
#include "ui_password_dialog.h"

#include <QDialog>
#include <optional>
#include <string>

namespace tarvo {

class TPasswordForm : public QDialog, public Ui::PasswordForm {
    Q_OBJECT

public:
    // Account names whose password is asked; CanRemember shows "Remember in the keyring".
    TPasswordForm(QWidget* Parent, const std::string& Account, bool CanRemember);

    // The typed password and the choice to remember it; nothing when canceled.
    std::optional<TPasswordAnswer> Answer() const;
};

// Shows the dialog modally.
std::optional<TPasswordAnswer> AskPassword(QWidget* Parent, const std::string& Account,
                                           bool CanRemember);

} // namespace tarvo
