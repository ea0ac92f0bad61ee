/*
 * Copies the owner's settings into the dialog's controls and, on OK, back again. FormShow fills
 * the controls at every show made by the program, so what a cancelled edit left behind is
 * replaced; btnOKClick is the one place that writes to the owner. The event filter turns Esc into
 * a cancel whichever control has the focus.
 */
#include "uSettings.h"

#include "platform/strutils.h"
#include "screen.h"
#include "tarvoapp.h"
#include "uUtama.h"

#include <QKeyEvent>

namespace tarvo {

namespace {

std::string TrimmedText(const QLineEdit& field) {
    return Trim(field.text().toStdString());
}

QString Text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

TSettingsForm::TSettingsForm(TMainForm& Owner) : QDialog(&Owner), FOwner(Owner) {
    setupUi(this);
    setFont(WindowFont());
    bgEncoding->setId(rbMIME, 0);
    bgEncoding->setId(rbUUCode, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, &TSettingsForm::btnOKClick));
    installEventFilter(this);
    // The filter sits on each child that exists now, since a key press goes to the focused control
    // first; a control created later would need its own.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TSettingsForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Spontaneous shows come from the window system, as when a minimised window is restored;
    // refilling then would wipe what the user has typed.
    if (!Event->spontaneous()) {
        CentreOnScreen(*this);
        FormShow();
    }
}

void TSettingsForm::FormShow() {
    pcSettings->setCurrentWidget(tsServer);
    eSMTP->setText(Text(FOwner.FSmtpHost));
    ePort->setText(QString::number(FOwner.FSmtpPort));
    eName->setText(Text(FOwner.FSenderName));
    eOrg->setText(Text(FOwner.FOrganization));
    eReply->setText(Text(FOwner.FEmail));
    SetEncodingIndex(FOwner.FAttachEncoding);
    cbxWTabs->setChecked(FOwner.FAllowTabs == 1);
}

void TSettingsForm::btnOKClick() {
    FOwner.FSmtpHost = TrimmedText(*eSMTP);
    FOwner.FSmtpPort = StrToInt(TrimmedText(*ePort));
    FOwner.FSenderName = TrimmedText(*eName);
    FOwner.FOrganization = TrimmedText(*eOrg);
    FOwner.FEmail = TrimmedText(*eReply);
    FOwner.FAttachEncoding = EncodingIndex();
    FOwner.FAllowTabs = cbxWTabs->isChecked() ? 1 : 0;
    accept();
}

void TSettingsForm::FormKeyPress(char& Key) {
    if (Key == 27)
        reject();
}

int TSettingsForm::EncodingIndex() const {
    return bgEncoding->checkedId();
}

void TSettingsForm::SetEncodingIndex(int Index) {
    // A stored 5 shows as 1 and is kept as 1 by OK; -1 matches no button id, falls through to the
    // unchecked state and comes back from checkedId as -1.
    if (Index > 1)
        Index = 1;
    if (QAbstractButton* choice = bgEncoding->button(Index)) {
        choice->setChecked(true);
        return;
    }
    // An exclusive group keeps one choice checked; let go of it to select nothing.
    bgEncoding->setExclusive(false);
    for (QAbstractButton* button : bgEncoding->buttons())
        button->setChecked(false);
    bgEncoding->setExclusive(true);
}

bool TSettingsForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(Event);
        if (press->key() == Qt::Key_Escape) {
            char key = 27;
            FormKeyPress(key);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace tarvo
