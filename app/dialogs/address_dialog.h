// The address editor dialog: edits one mail address's display name and mailbox address. The
// program installs it as every address's editor (TmsMailAddress::Edit).
#pragma once

#include "mail/message/message_parts.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo {

class TMailAddressDlg : public QDialog {
    Q_OBJECT

public:
    // The working copy starts empty.
    explicit TMailAddressDlg(QWidget* AOwner = nullptr);

    // Copies Address into the working copy and shows it; Address itself is not kept.
    void LoadAddress(const TmsMailAddress& Address);
    // Takes the texts as they stand into the working copy and closes with the result OK.
    void OKButtonClick();

    // The working copy: after OK, what the user typed.
    const TmsMailAddress& MailAddress() const { return FMailAddress; }

    // The controls of the design, owned by the dialog.
    QFrame* Bevel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* AddressEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    TmsMailAddress FMailAddress;
};

// The editor the program installs: shows Address in the dialog, modally, and takes over what
// the user confirms with OK; Cancel, Esc and the close box leave it unchanged.
void EditInAddressDialog(TmsMailAddress& Address);

} // namespace tarvo
