// Send at…: the date and time a message is to go, in local time.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

class QDateTimeEdit;

namespace tarvo {

class TSendAtDialog : public QDialog {
    Q_OBJECT

public:
    // Proposes Proposed (an hour from now by default).
    explicit TSendAtDialog(QWidget* Parent, const QDateTime& Proposed = {});
    QDateTime Chosen() const;
    QDateTimeEdit* Editor() const { return FEdit; }

private:
    QDateTimeEdit* FEdit;
};

// Asks over Parent; nothing when the user cancels.
std::optional<QDateTime> ChooseTimeToSend(QWidget* Parent);

} // namespace tarvo
