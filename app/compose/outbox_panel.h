// The compose window's outbox: Send later and Send at…, the box that offers to keep a message
// whose send failed for a reason that may pass, the status line of what waits, the outbox
// window, the tries while the program runs and the word on quitting.
#pragma once

#include "app/store/outbox_runner.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace tarvo {

class TMainForm;
class TOutboxForm;

class TOutboxPanel : public QObject {
    Q_OBJECT

public:
    explicit TOutboxPanel(TMainForm& Form);
    ~TOutboxPanel() override;

    // Send later, Send at… and Outbox into the Message menu, Send later beside Send.
    void AddCommands(QMenu& Message);

    // The clock the tries and the kept messages go by; the system's by default.
    void SetClock(TOutboxRunner::TClock Clock);
    // Chooses the time of Send at…: nothing when the user cancels.
    std::function<std::optional<QDateTime>(QWidget* Parent)> ChooseSendingTime;

    void SendLater();
    void SendAt();
    // After the window's send failed with Error: a failure that may pass asks whether to keep
    // what did not go (the message, or the copies from the one that failed), one the server
    // may have taken keeps it to be checked. False when the error is the caller's to report.
    bool OfferToKeep(const std::exception_ptr& Error);
    // Quitting with messages waiting says what becomes of them; false when the user stays.
    bool ConfirmQuit();
    // The outbox window, made when first asked for.
    TOutboxForm& ShowOutbox();
    // Back into the window: the kept message opened as a draft is, and gone from the outbox.
    void EditEntry(const std::string& Id);

    TOutboxRunner& Runner() { return *FRunner; }
    // The status line's text: empty when the outbox is empty.
    QString StatusText() const;
    // Where the status line shows (a flat button that opens the outbox window).
    QToolButton* StatusButton() const { return FStatus; }
    QAction* SendLaterAction() const { return FSendLater; }
    QAction* SendAtAction() const { return FSendAt; }

    // The program ends: no try starts again, and the one under way is canceled.
    void Stop();

private:
    // The message the fields make now, checked and composed as a send would, as the messages
    // that go (signed or encrypted: one per copy); nothing when a check stops it.
    std::optional<std::vector<TOutgoing>> Compose();
    // The built message's text (composed now, unless the send did) or its copies from
    // FirstCopy on, each with the entry it is kept under.
    std::vector<TOutgoing> Messages(std::size_t FirstCopy);
    void Keep(std::vector<TOutgoing> Messages, const QDateTime& When, bool DateAtSending);
    TOutboxResult Try(const std::string& Id, const QDateTime& Now, bool Force);
    void Aim(TmsSMTPClient& Client, const TOutboxEntry& Entry);
    // A kept message that went is kept in the sent folder too, as a send's is.
    void KeepSentCopy(const std::string& Text, const std::vector<std::string>& Envelope);
    void ShowCounts();

    TMainForm& FForm;
    TOutboxRunner::TClock FClock;
    TOutboxRunner* FRunner;
    QToolButton* FStatus;
    QAction* FSendLater = nullptr;
    QAction* FSendAt = nullptr;
    QAction* FShowOutbox = nullptr;
    QPointer<TOutboxForm> FOutboxForm;
    TmsSMTPClient* FTrying = nullptr; // the client of the try under way
    std::string FTryingAccount;       // its password's name, forgotten when refused
    bool FTryingKeepsCopy = false;    // its account keeps sent copies
};

// The system's network watched for Runner (QNetworkInformation in the module NetworkWatchModule,
// loaded now with its backend); false where either is missing.
inline constexpr const char* NetworkWatchModule = "libtarvo-netwatch.so";
bool WatchSystemNetwork(TOutboxRunner& Runner);

// Whether the systemd user timer that sends the outbox while the program is closed is on.
bool OutboxTimerEnabled();

} // namespace tarvo
