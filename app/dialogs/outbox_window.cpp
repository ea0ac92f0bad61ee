/*
 * Shows the runner's outbox as a list and acts on the chosen message. Refresh rebuilds the rows
 * from the store, and each row carries its message's id, which the commands use to name the
 * message to the runner, the outbox or OnEdit. The list is read anew when the runner reports a
 * change, after a command, and when the window becomes active. Since a rebuild deletes the rows,
 * the choice is carried over by id and not by pointer.
 */
#include "app/dialogs/outbox_window.h"

#include "app/application.h"
#include "app/dialogs/message_boxes.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvo {

namespace {

QString Text(const std::string& Bytes) {
    return QString::fromStdString(Bytes);
}

QString Joined(const std::vector<std::string>& Addresses) {
    QStringList list;
    for (const std::string& address : Addresses)
        list << Text(address);
    return list.join(QStringLiteral(", "));
}

// Shown in local time; an invalid time gives a dash.
QString WhenText(const QDateTime& When) {
    return When.isValid() ? QLocale().toString(When.toLocalTime(), QLocale::ShortFormat)
                          : QStringLiteral("\u2013");
}

// The row of one kept message; a damaged one says what is wrong with it.
QStringList RowTexts(const TOutbox::TListed& Item) {
    // Starts with an empty text for each column, so a damaged message leaves its recipients empty.
    // ShowChoiceButtons relies on that.
    QStringList row(TOutboxForm::clCount);
    if (!Item.Entry) {
        row[TOutboxForm::clState] = TOutboxForm::tr("damaged");
        row[TOutboxForm::clLastError] = Text(Item.Problem);
        return row;
    }
    const TOutboxEntry& entry = *Item.Entry;
    row[TOutboxForm::clRecipients] = Joined(entry.Recipients);
    row[TOutboxForm::clSubject] = Text(entry.Subject);
    row[TOutboxForm::clState] = StateName(entry.State);
    row[TOutboxForm::clTries] = QString::number(entry.Tries);
    row[TOutboxForm::clLastError] = Text(entry.LastError);
    // A next try means something just for a waiting entry; the other states show a dash.
    row[TOutboxForm::clNextTry] =
        entry.State == TOutboxState::Waiting ? WhenText(entry.NextTry) : QStringLiteral("\u2013");
    return row;
}

QString OutcomeText(const TOutboxResult& Result) {
    switch (Result.Outcome) {
    case TOutboxOutcome::Sent:
        return TOutboxForm::tr("Sent.");
    case TOutboxOutcome::Waiting:
        return TOutboxForm::tr("Not sent; it waits for its next try: %1").arg(Text(Result.Error));
    case TOutboxOutcome::NeedsChecking:
        return TOutboxForm::tr("Needs checking: %1").arg(Text(Result.Error));
    case TOutboxOutcome::Failed:
        return TOutboxForm::tr("Not sent: %1").arg(Text(Result.Error));
    case TOutboxOutcome::Busy:
        return TOutboxForm::tr("It is being sent just now.");
    // Gives an empty text, which clears the outcome line.
    case TOutboxOutcome::Skipped:
        break;
    }
    return {};
}

} // namespace

QString StateName(TOutboxState State) {
    switch (State) {
    case TOutboxState::Waiting:
        return TOutboxForm::tr("waiting");
    case TOutboxState::Sending:
        return TOutboxForm::tr("sending");
    case TOutboxState::NeedsChecking:
        return TOutboxForm::tr("needs checking");
    case TOutboxState::Failed:
        // Failed shares the return below, which also covers a value outside the enumeration.
        break;
    }
    return TOutboxForm::tr("failed");
}

TOutboxForm::TOutboxForm(TOutboxRunner& Runner, QWidget* Parent)
    : QDialog(Parent), FRunner(Runner), FList(new QTreeWidget(this)), FOutcome(new QLabel(this)),
      FSendNow(new QPushButton(tr("Send &now"), this)), FEdit(new QPushButton(tr("&Edit"), this)),
      FRemove(new QPushButton(tr("&Remove"), this)) {
    setObjectName(QStringLiteral("OutboxForm"));
    setWindowTitle(tr("Outbox"));
    auto* layout = new QVBoxLayout(this);
    FList->setRootIsDecorated(false);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setAlternatingRowColors(true);
    // The labels stand in the order of TColumn, as the rows are filled by its numbers.
    FList->setHeaderLabels({tr("Recipients"), tr("Subject"), tr("State"), tr("Tries"),
                            tr("Last error"), tr("Next try")});
    FList->setAccessibleName(tr("Messages in the outbox"));
    FList->header()->setStretchLastSection(false);
    FList->header()->setSectionResizeMode(clLastError, QHeaderView::Stretch);
    layout->addWidget(FList);
    FOutcome->setWordWrap(true);
    FOutcome->setTextFormat(Qt::PlainText);
    layout->addWidget(FOutcome);
    auto* buttons = new QDialogButtonBox(this);
    for (QPushButton* button : {FSendNow, FEdit, FRemove}) {
        // A QPushButton in a dialog is an auto-default button, so Enter could otherwise send or
        // remove a message.
        button->setAutoDefault(false);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(FSendNow, &QPushButton::clicked, this, Guarded(this, &TOutboxForm::SendNowClick));
    connect(FEdit, &QPushButton::clicked, this, Guarded(this, &TOutboxForm::EditClick));
    connect(FRemove, &QPushButton::clicked, this, Guarded(this, &TOutboxForm::RemoveClick));
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] { ShowChoiceButtons(); });
    connect(&FRunner, &TOutboxRunner::Changed, this, &TOutboxForm::Refresh);
    resize(900, 340);
    Refresh();
}

void TOutboxForm::Refresh() {
    // Taken before clear(), which deletes the rows and the current item with them.
    const std::string chosen = Chosen();
    FList->clear();
    for (const TOutbox::TListed& item : FRunner.Outbox().List()) {
        auto* row = new QTreeWidgetItem(FList, RowTexts(item));
        row->setData(0, Qt::UserRole, Text(item.Id));
        row->setToolTip(clLastError, row->text(clLastError));
        row->setToolTip(clRecipients, row->text(clRecipients));
    }
    // Each column as wide as it needs but the last error's, which takes the rest.
    for (int column = 0; column < clCount; ++column)
        if (column != clLastError)
            FList->resizeColumnToContents(column);
    Choose(chosen);
    // If the chosen message is gone, the first row is taken, so that the buttons have something to
    // act on.
    if (FList->topLevelItemCount() > 0 && !FList->currentItem())
        FList->setCurrentItem(FList->topLevelItem(0));
    ShowChoiceButtons();
}

std::string TOutboxForm::Chosen() const {
    const QTreeWidgetItem* row = FList->currentItem();
    return row ? row->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

void TOutboxForm::Choose(const std::string& Id) {
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FList->topLevelItem(i);
        // An id that no row has leaves the current row as it is.
        if (row->data(0, Qt::UserRole).toString() == Text(Id))
            FList->setCurrentItem(row);
    }
}

void TOutboxForm::ShowChoiceButtons() {
    const bool chosen = FList->currentItem() != nullptr;
    // Empty recipients stand for a damaged message: it can be removed, but not sent or edited.
    const bool readable = chosen && !FList->currentItem()->text(clRecipients).isEmpty();
    FSendNow->setEnabled(readable);
    FEdit->setEnabled(readable);
    FRemove->setEnabled(chosen);
}

void TOutboxForm::SendNowClick() {
    const std::string id = Chosen();
    if (id.empty())
        return;
    FOutcome->setText(tr("Sending\u2026"));
    setEnabled(false);
    // Enables the window again on leaving the function, also when SendNow throws. Refresh below
    // still runs with the window disabled; the buttons' own states set there take effect once it
    // is enabled.
    struct TEnable {
        QWidget& Window;
        ~TEnable() { Window.setEnabled(true); }
    } enable{*this};
    FOutcome->setText(OutcomeText(FRunner.SendNow(id)));
    Refresh();
}

void TOutboxForm::EditClick() {
    const std::string id = Chosen();
    if (!id.empty() && OnEdit)
        OnEdit(id);
    // The edit may have changed the outbox or taken the message out of it.
    Refresh();
}

void TOutboxForm::RemoveClick() {
    // The id is copied before the question, as the list may be rebuilt while the box is open or
    // when it closes; the row pointer is not used after that.
    const std::string id = Chosen();
    if (id.empty())
        return;
    const QTreeWidgetItem* row = FList->currentItem();
    if (!ConfirmBox(this, tr("Remove the message \"%1\" to %2 from the outbox? It is not sent.")
                              .arg(row->text(clSubject), row->text(clRecipients))))
        return;
    const TOutbox& outbox = FRunner.Outbox();
    // Locked after the question, so that a send is not held up while the user thinks. The lock
    // lasts to the end of the function and covers the removal; failing to get it means that the
    // message is in use.
    const std::optional<TOutboxLock> lock = outbox.TryLock(id);
    if (!lock) {
        FOutcome->setText(tr("It is being sent just now; try again when it is done."));
        return;
    }
    outbox.Remove(id);
    FOutcome->setText(tr("Removed."));
    // Sent through the runner, so that its other listeners hear of the removal too; this window's
    // own Refresh is connected to it.
    emit FRunner.Changed();
}

void TOutboxForm::changeEvent(QEvent* Event) {
    // Another program (tarvo-cli, the timer) may have changed the outbox meanwhile.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        Refresh();
    QDialog::changeEvent(Event);
}

} // namespace tarvo
