// The outbox window: every kept message with its recipients, subject, state, tries, last error
// and next try; Send now, Edit (back into the compose window) and Remove.
#pragma once

#include "app/store/outbox_runner.h"

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tarvo {

class TOutboxForm : public QDialog {
    Q_OBJECT

public:
    TOutboxForm(TOutboxRunner& Runner, QWidget* Parent);

    // Opens the chosen message in the compose window.
    std::function<void(const std::string& Id)> OnEdit;
    // The list read anew, the chosen row kept.
    void Refresh();
    // The id of the chosen row; empty for none.
    std::string Chosen() const;
    void Choose(const std::string& Id);

    void SendNowClick();
    void EditClick();
    void RemoveClick();

    QTreeWidget* List() const { return FList; }
    QLabel* Outcome() const { return FOutcome; }

    enum TColumn { clRecipients, clSubject, clState, clTries, clLastError, clNextTry, clCount };

protected:
    void changeEvent(QEvent* Event) override;

private:
    void ShowChoiceButtons();

    TOutboxRunner& FRunner;
    QTreeWidget* FList;
    QLabel* FOutcome;
    QPushButton* FSendNow;
    QPushButton* FEdit;
    QPushButton* FRemove;
};

// The state of an entry as the list shows it.
QString StateName(TOutboxState State);

} // namespace tarvo
