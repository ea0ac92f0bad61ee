/*
 * Edits a mail address through a working copy: LoadAddress fills it and the fields, OK writes the
 * fields back into it, and EditInAddressDialog copies it to the caller's address after acceptance.
 */
#include "app/dialogs/address_dialog.h"

#include "ui_address_dialog.h"

#include <memory>

namespace tarvo {

TMailAddressDlg::TMailAddressDlg(QWidget* AOwner) : QDialog(AOwner) {
    // The design object goes at the end of the constructor; the widgets belong to the dialog, so
    // the pointers copied here stay valid.
    Ui::MailAddressDlg design;
    design.setupUi(this);
    Bevel1 = design.Bevel1;
    Label2 = design.Label2;
    NameEdit = design.NameEdit;
    Label1 = design.Label1;
    AddressEdit = design.AddressEdit;
    OKButton = design.OKButton;
    CancelButton = design.CancelButton;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    connect(OKButton, &QPushButton::clicked, this, &TMailAddressDlg::OKButtonClick);
}

void TMailAddressDlg::LoadAddress(const TmsMailAddress& Address) {
    FMailAddress.Assign(Address);
    NameEdit->setText(QString::fromStdString(FMailAddress.Name()));
    AddressEdit->setText(QString::fromStdString(FMailAddress.Address()));
}

void TMailAddressDlg::OKButtonClick() {
    // The texts are taken as typed, without trimming or checking.
    FMailAddress.SetName(NameEdit->text().toStdString());
    FMailAddress.SetAddress(AddressEdit->text().toStdString());
    accept();
}

void EditInAddressDialog(TmsMailAddress& Address) {
    const auto dialog = std::make_unique<TMailAddressDlg>();
    dialog->LoadAddress(Address);
    if (dialog->exec() == QDialog::Accepted)
        Address.Assign(dialog->MailAddress());
}

} // namespace tarvo
