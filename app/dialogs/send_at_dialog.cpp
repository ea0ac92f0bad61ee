/*
 * Asks for the time at which a message is to go. ChooseTimeToSend runs the dialog modally and
 * returns the chosen time, or nothing when it is dismissed.
 */
#include "app/dialogs/send_at_dialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo {

TSendAtDialog::TSendAtDialog(QWidget* Parent, const QDateTime& Proposed)
    : QDialog(Parent), FEdit(new QDateTimeEdit(this)) {
    setWindowTitle(tr("Send at"));
    setObjectName(QStringLiteral("SendAtDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("The message waits in the outbox and goes at this time (a time "
                                "past sends it now). Its Date line is the time it goes."),
                             this);
    label->setWordWrap(true);
    label->setBuddy(FEdit);
    layout->addWidget(label);
    FEdit->setCalendarPopup(true);
    // The default locale's short format, so the field reads like the other dates of the windows.
    FEdit->setDisplayFormat(QLocale().dateTimeFormat(QLocale::ShortFormat));
    const QDateTime now = QDateTime::currentDateTime();
    // Without a valid proposal the field starts an hour from now: opened at 14:10, it offers
    // 15:10.
    FEdit->setDateTime(Proposed.isValid() ? Proposed.toLocalTime() : now.addSecs(3600));
    FEdit->setAccessibleName(tr("Date and time of sending"));
    layout->addWidget(FEdit);
    auto* buttons = new QDialogButtonBox(this);
    // The default button, so Enter accepts the time.
    buttons->addButton(tr("&Keep to send then"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// In local time, and not checked against the clock: a past time is returned as it is.
QDateTime TSendAtDialog::Chosen() const {
    return FEdit->dateTime();
}

std::optional<QDateTime> ChooseTimeToSend(QWidget* Parent) {
    TSendAtDialog dialog(Parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

} // namespace tarvo
