/*
 * Links the compose window to the outbox: it stores composed messages there, shows how many wait
 * and sends those that are due. A message comes in through SendLater, SendAt or OfferToKeep; each
 * takes its records from Messages, stores them, and has the runner plan again with Reschedule. The
 * runner calls back into Try, which gives TryEntry two steps: Aim sets the client up from the
 * entry's account, and the send step transmits and takes a copy. The send step relies on fields
 * Aim fills in, so Aim has to run first. FTrying points to the client only during a send, which is
 * how Stop can cancel it.
 */
#include "app/compose/outbox_panel.h"

#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/error_text.h"
#include "app/desktop_services/screen.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/outbox_window.h"
#include "app/dialogs/send_at_dialog.h"
#include "app/settings/accounts.h"
#include "app/settings/settings_file.h"
#include "app/settings/smtp_settings.h"
#include "app/store/message_store.h"
#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "platform/modules.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

namespace tarvo {

namespace {

QString Text(const std::string& Bytes) {
    return QString::fromStdString(Bytes);
}

// A moment of today is shown as a time alone, any other day with its date: on 1 July a try due at
// 09:05 that day shows only the time, one due on 2 July the date too. Entries hold UTC, so the day
// is compared after the change to local time.
QString ClockText(const QDateTime& When) {
    const QDateTime local = When.toLocalTime();
    const QLocale locale;
    if (local.date() == QDate::currentDate())
        return locale.toString(local.time(), QLocale::ShortFormat);
    return locale.toString(local, QLocale::ShortFormat);
}

// The account the window's later tries go through: the name after "--account", if any.
std::string AccountWord(const TOutboxEntry& Entry) {
    const auto& words = Entry.Connection;
    const auto found = std::find(words.begin(), words.end(), std::string("--account"));
    // When "--account" is the last word there is no name to read, and the result is empty, the
    // same as for no account at all.
    return found != words.end() && found + 1 != words.end() ? *(found + 1) : std::string();
}

// tarvo-cli's own server options (--host and the like) are its to apply: such a message goes
// by tarvo-cli (the timer, or outbox send); an account of the settings the window takes too.
bool WindowCanSend(const TOutboxEntry& Entry) {
    // Exactly two words pass: {"--account", "work"} is taken, while the same pair followed by
    // "--host" and a server is not, because EntrySettings would drop the extra options.
    return Entry.Connection.empty() ||
           (Entry.Connection.size() == 2 && Entry.Connection.front() == "--account");
}

// The settings of the entry's file and account, as the address it goes from sends.
TAppSettings EntrySettings(const TOutboxEntry& Entry) {
    // Entry.Account holds the path of a settings file, not an account's name; the name is in
    // Entry.Connection. The file is read anew at each try, so settings changed since the message
    // was kept take effect.
    const TAccounts accounts =
        ReadAccounts(Entry.Account.empty() ? ConfigFileToRead() : Entry.Account);
    const std::string name = AccountWord(Entry);
    // Without a kept name the sender's address picks the account. A kept name that the settings no
    // longer have raises below, rather than letting the message go through some other account.
    const TAccount* account =
        name.empty() ? &AccountForAddress(accounts, Entry.Sender) : FindAccount(accounts, name);
    if (!account)
        throw Exception(
            TOutboxPanel::tr("The settings have no account \"%1\".").arg(Text(name)).toStdString());
    // The sender's identity may have been removed since the message was kept; the account's first
    // identity then stands in for it.
    const TIdentity* identity = FindIdentity(*account, Entry.Sender);
    return SettingsAs(*account, identity ? *identity : account->Identities.front());
}

// Compares the bare mailboxes. If either address cannot be reduced to one, the texts are compared
// as they stand, so an odd address still gets an answer and does not end the search in
// BlindCopies.
bool SameMailbox(const std::string& One, const std::string& Other) {
    try {
        return SameText(EnvelopeMailbox(One), EnvelopeMailbox(Other));
    } catch (const std::exception&) {
        return SameText(One, Other);
    }
}

// The recipients a message's To and Cc do not show: its blind copies.
std::vector<std::string> BlindCopies(std::string_view Text,
                                     const std::vector<std::string>& Recipients) {
    // The envelope minus the visible addresses: with To ann@x, Cc bob@x and the recipients ann@x,
    // bob@x and eve@x, the result is eve@x. The recipients' order is kept.
    TmsAddressList shown;
    for (const char* field : {"To", "Cc"})
        AddReceivedAddresses(HeaderField(Text, field), shown);
    std::vector<std::string> blind;
    for (const std::string& recipient : Recipients) {
        bool visible = false;
        for (int i = 0; i < shown.Count() && !visible; ++i)
            visible = SameMailbox(shown.Items(i).Address(), recipient);
        if (!visible)
            blind.push_back(recipient);
    }
    return blind;
}

std::string StreamText(TStream& Stream) {
    std::string text(static_cast<std::size_t>(Stream.Size()), '\0');
    // The stream may stand at its end after writing or sending, so it is rewound before the whole
    // of it is read.
    Stream.SetPosition(0);
    Stream.ReadBuffer(text.data(), Stream.Size());
    return text;
}

} // namespace

// Finds the watcher in a separate module at run time. TWatchNetwork must match the signature of
// the exported function exactly, as the cast checks nothing. The callback holds Runner by
// reference, so it must not be called once Runner is gone.
bool WatchSystemNetwork(TOutboxRunner& Runner) {
    using TWatchNetwork = bool (*)(QObject*, std::function<void(bool)>);
    try {
        const auto watch =
            reinterpret_cast<TWatchNetwork>(ModuleSymbol(NetworkWatchModule, "TarvoWatchNetwork"));
        return watch(&Runner, [&Runner](bool Online) { Runner.NetworkReachable(Online); });
    } catch (const std::exception&) {
        return false; // no module: the pauses alone lead the tries
    }
}

bool OutboxTimerEnabled() {
    // What `systemctl --user enable` leaves behind: the timer wanted by timers.target.
    const QFileInfo wanted(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/systemd/user/timers.target.wants/tarvo-outbox.timer"));
    // exists() follows a symbolic link and is false when the link's target is missing; isSymLink()
    // still counts such a link as an enabled timer. Only the file is looked at; systemd is not
    // asked whether the timer runs.
    return wanted.exists() || wanted.isSymLink();
}

// The runner gets its rules and callbacks first and is told to plan only in the last step, so that
// no try is planned before WindowCanSend and the ready check are in place.
TOutboxPanel::TOutboxPanel(TMainForm& Form)
    : QObject(&Form), ChooseSendingTime(ChooseTimeToSend), FForm(Form),
      FClock([] { return QDateTime::currentDateTimeUtc(); }),
      FRunner(new TOutboxRunner(
          TOutbox(),
          [this](const std::string& Id, const QDateTime& Now, bool Force) {
              return Try(Id, Now, Force);
          },
          [this] { return FClock(); }, this)),
      FStatus(new QToolButton(Form.sbMain)) {
    FRunner->SetTakes(WindowCanSend);
    // Never inside a send of the window's or over a question: a try waits a moment then.
    FRunner->SetReady([this] { return !FForm.Sending() && !QApplication::activeModalWidget(); });
    FRunner->SetNetworkWatch(WatchSystemNetwork);
    connect(FRunner, &TOutboxRunner::Changed, this, &TOutboxPanel::ShowCounts);
    FStatus->setObjectName(QStringLiteral("btnOutboxStatus"));
    FStatus->setAutoRaise(true);
    FStatus->setFocusPolicy(Qt::NoFocus);
    connect(FStatus, &QToolButton::clicked, this, Guarded([this] { ShowOutbox(); }));
    Form.sbMain->addPermanentWidget(FStatus);
    ShowCounts();
    // What another run left waiting goes once its time has come.
    FRunner->Reschedule();
}

TOutboxPanel::~TOutboxPanel() = default;

// The runner's clock callback reads FClock at each call, so a clock set here also governs the
// runner that was built earlier.
void TOutboxPanel::SetClock(TOutboxRunner::TClock Clock) {
    FClock = std::move(Clock);
}

void TOutboxPanel::AddCommands(QMenu& Message) {
    FSendLater = Message.addAction(tr("Send &later"));
    // Key_Return is the main key and Key_Enter the one on the keypad; both need naming for either
    // to work.
    FSendLater->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)});
    FSendLater->setShortcutContext(Qt::WindowShortcut);
    FSendAt = Message.addAction(tr("Send a&t\u2026"));
    FShowOutbox = Message.addAction(tr("&Outbox"));
    connect(FSendLater, &QAction::triggered, this,
            FForm.Command(static_cast<TMainForm::THandler>(&TMainForm::SendLaterClick)));
    connect(FSendAt, &QAction::triggered, this,
            FForm.Command(static_cast<TMainForm::THandler>(&TMainForm::SendAtClick)));
    connect(FShowOutbox, &QAction::triggered, this, Guarded([this] { ShowOutbox(); }));

    // Beside Send: a click keeps the message to go later, its arrow chooses a time.
    auto* button = new QToolButton(FForm.btnSend->parentWidget());
    button->setObjectName(QStringLiteral("btnSendLater"));
    button->setDefaultAction(FSendLater);
    // setDefaultAction fills in the action's text without its mnemonic, so the text is set again
    // afterwards to give the button its Alt key.
    button->setText(tr("Send &later"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(ThemeIcon(QStringLiteral("mail-queue"), QStyle::SP_BrowserReload));
    auto* menu = new QMenu(button);
    menu->addAction(FSendAt);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMinimumWidth(std::max(FForm.btnSend->minimumWidth(), button->sizeHint().width()));
    auto* bar = FForm.Panel1Layout;
    // The button goes directly after Send in the layout, and setTabOrder makes the keyboard follow
    // the same order.
    bar->insertWidget(bar->indexOf(FForm.btnSend) + 1, button);
    QWidget::setTabOrder(FForm.btnSend, button);
}

// Makes one record for each secured copy, or a single one for a plain message. FirstCopy skips
// copies that have gone already: with three copies and FirstCopy 1, those at index 1 and 2 are
// returned. It has no effect on a plain message.
std::vector<TOutgoing> TOutboxPanel::Messages(std::size_t FirstCopy) {
    TOutboxEntry entry;
    // The path is made absolute because a later try may run in a process started from another
    // folder.
    entry.Account = QFileInfo(Text(FForm.FConfigFileName)).absoluteFilePath().toStdString();
    entry.Sender = FForm.msgMain.Sender().Address();
    entry.Subject = FForm.msgMain.Subject();
    // The account the From field chose, so that every later try goes through it.
    const auto chosen = static_cast<std::size_t>(FForm.cbFrom->Chosen().Account);
    // A negative choice turns into a huge unsigned number and fails the bounds check. An account
    // without a name leaves Connection empty, and EntrySettings then goes by the sender's address.
    if (chosen < FForm.Accounts().Items.size() && !FForm.Accounts().Items[chosen].Name.empty())
        entry.Connection = {"--account", FForm.Accounts().Items[chosen].Name};
    std::vector<TOutgoing> messages;
    if (!FForm.FSecureCopies.empty()) {
        for (std::size_t i = FirstCopy; i < FForm.FSecureCopies.size(); ++i) {
            // One entry serves all copies: the sender, subject and account are shared, and only
            // the recipients change from turn to turn.
            entry.Recipients = FForm.FSecureCopies[i].Envelope;
            messages.push_back({FForm.FSecureCopies[i].Text, entry});
        }
        return messages;
    }
    // Composed once: every later try sends these bytes.
    if (FForm.msgMain.ComposedText().empty()) {
        // The stream itself is thrown away; saving is done so that ComposedText, read below, holds
        // the message.
        TMemoryStream text;
        FForm.msgMain.SaveToStream(text);
    }
    entry.Recipients = EnvelopeOf(FForm.msgMain);
    messages.push_back({FForm.msgMain.ComposedText(), entry});
    return messages;
}

// Gives nothing when PrepareMessage declines, and the callers then leave the window as it is.
// Copies are counted from 0, as none has been sent yet.
std::optional<std::vector<TOutgoing>> TOutboxPanel::Compose() {
    if (!FForm.PrepareMessage(FForm.SendSettings()))
        return std::nullopt;
    return Messages(0);
}

void TOutboxPanel::Keep(std::vector<TOutgoing> Messages, const QDateTime& When,
                        bool DateAtSending) {
    // Every message is stored before the draft file is dropped, so an exception while storing
    // leaves the draft in place.
    for (TOutgoing& message : Messages) {
        message.Entry.NextTry = When;
        message.Entry.DateAtSending = DateAtSending;
        // The namespace is spelled out because the member function of the same name hides the free
        // one.
        tarvo::Keep(FRunner->Outbox(), message, FClock());
    }
    FForm.RememberAddresses();
    FForm.DropDraftFile();
    const QDateTime now = FClock();
    // SendLater takes its time before storing and now is read after it, so a message for
    // 10:00:00.000 checked at 10:00:00.020 gets the "in a moment" text.
    FForm.MessageGone(When <= now
                          ? tr("Kept in the outbox at %1; it goes in a moment.").arg(ClockText(now))
                          : tr("Kept in the outbox; it goes at %1.").arg(ClockText(When)));
    ShowCounts();
    FRunner->Reschedule();
}

void TOutboxPanel::SendLater() {
    if (std::optional<std::vector<TOutgoing>> messages = Compose())
        Keep(std::move(*messages), FClock(), false);
}

void TOutboxPanel::SendAt() {
    // The message is composed before the time is asked for, so a problem with it shows up first.
    // Leaving the time dialog without a choice stores nothing. If 14:00 is chosen and it is
    // already 14:05, the entry gets 14:05.
    std::optional<std::vector<TOutgoing>> messages = Compose();
    if (!messages)
        return;
    const std::optional<QDateTime> when = ChooseSendingTime(&FForm);
    if (!when)
        return;
    // A time past means now.
    Keep(std::move(*messages), std::max(when->toUTC(), FClock()), true);
}

// Returns false when the failure is not one for the outbox, which leaves it to the caller to
// report. True means it has been dealt with here: kept, turned down by the user, or reported as
// impossible to keep.
bool TOutboxPanel::OfferToKeep(const std::exception_ptr& Error) {
    TOutboxVerdict verdict = TOutboxVerdict::Fail;
    std::string reason;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& error) {
        verdict = OutboxVerdict(error);
        reason = ErrorBoxText(ShownErrorText(error).toStdString());
    }
    if (verdict != TOutboxVerdict::Queue && verdict != TOutboxVerdict::NeedsChecking)
        return false;
    // Only a failure that may pass is put to the user. With NeedsChecking the server may already
    // have the message, so it is kept without a question.
    if (verdict == TOutboxVerdict::Queue) {
        switch (AskToKeepInOutbox(&FForm, tr("The message could not be sent: %1\n\nThis may "
                                             "pass. Keep the message in the outbox? It goes by "
                                             "itself in a minute, and later again if need be.")
                                              .arg(Text(reason)))) {
        case koKeep:
            break;
        case koEdit:
            FForm.ShowStatus(tr("Not sent: change the message or the settings, then send again."));
            FForm.mmoMain->setFocus();
            return true;
        case koCancel:
            FForm.ShowStatus(tr("Not sent."));
            return true;
        }
    }
    const QDateTime now = FClock();
    // The copies not yet sent are all stored with the same error; kept ends up as the result of
    // the last one, and the closing notice is based on it.
    TOutboxResult kept;
    try {
        for (const TOutgoing& message : Messages(FForm.FCopiesSent))
            kept = KeepFailed(FRunner->Outbox(), message, Error, now);
    } catch (const EOutboxUnavailable& e) {
        // Returning here skips DropDraftFile and MessageGone, so the text stays in the window and
        // its draft on disk.
        ErrorBox(&FForm, tr("The message could not be kept in the outbox: %1\n\nIt stays in the "
                            "window.")
                             .arg(QString::fromUtf8(e.what())));
        FForm.ShowStatus(tr("Not sent."));
        return true;
    }
    FForm.RememberAddresses();
    FForm.DropDraftFile();
    ShowCounts();
    FRunner->Reschedule();
    if (kept.Outcome == TOutboxOutcome::NeedsChecking) {
        FForm.MessageGone(tr("Kept in the outbox to be checked: the server may have it."));
        InformationBox(&FForm, tr("The server did not confirm the message; it may have been "
                                  "delivered. It is kept in the outbox as \"needs checking\" and "
                                  "is not sent again by itself.\n\nCheck whether it arrived (ask "
                                  "a recipient, or look among the mail your account has sent), "
                                  "then send it again from the outbox (Message > Outbox) or "
                                  "remove it."));
        return true;
    }
    // The time of the next try is read back from the stored entry rather than worked out here, so
    // the notice agrees with what the outbox holds.
    const TOutboxEntry entry = FRunner->Outbox().Read(kept.Id);
    FForm.MessageGone(
        tr("Kept in the outbox; the next try is at %1.").arg(ClockText(entry.NextTry)));
    return true;
}

bool TOutboxPanel::ConfirmQuit() {
    // Only waiting entries raise the question; those that merely need attention do not hold up
    // quitting.
    const int waiting = CountEntries(FRunner->Outbox().List()).Waiting;
    if (waiting == 0)
        return true;
    const QString what =
        OutboxTimerEnabled()
            ? tr("Messages waiting in the outbox: %n.\nThe outbox timer sends them while Tarvo "
                 "is closed.",
                 nullptr, waiting)
            : tr("Messages waiting in the outbox: %n.\nThey go when Tarvo starts next, or with "
                 "\"tarvo-cli outbox send\"; until then they wait.",
                 nullptr, waiting);
    return ConfirmBox(&FForm, what + QLatin1Char('\n') + tr("Quit Tarvo now?"));
}

TOutboxForm& TOutboxPanel::ShowOutbox() {
    // The window is made at first use and shown again after that, with its list refreshed each
    // time.
    if (!FOutboxForm) {
        FOutboxForm = new TOutboxForm(*FRunner, &FForm);
        FOutboxForm->OnEdit = [this](const std::string& Id) { EditEntry(Id); };
    }
    FOutboxForm->Refresh();
    FOutboxForm->show();
    FOutboxForm->raise();
    FOutboxForm->activateWindow();
    return *FOutboxForm;
}

// Moves an entry into the compose window. The order matters: unsaved changes are settled first,
// then the entry is locked, loaded and only at the end removed, so an exception on the way leaves
// it in the outbox. The lock is held until the function returns, which keeps another sender off
// the entry meanwhile.
void TOutboxPanel::EditEntry(const std::string& Id) {
    const TOutbox& outbox = FRunner->Outbox();
    if (FForm.Sending() || FRunner->Busy() || !FForm.KeepOrDiscardChanges())
        return;
    const std::optional<TOutboxLock> lock = outbox.TryLock(Id);
    if (!lock) {
        ErrorBox(&FForm, tr("The message is being sent just now; try again when it is done."));
        return;
    }
    const TOutboxEntry entry = outbox.Read(Id);
    FForm.OpenDraft(outbox.Folder() + QLatin1Char('/') + Text(Id) + QStringLiteral("/message.eml"));
    // The blind copies are no line of the message: they are the envelope's other addresses.
    QStringList blind;
    // Without this step the blind recipients would be lost, since Remove deletes the envelope that
    // names them.
    for (const std::string& address : BlindCopies(outbox.Message(Id), entry.Recipients))
        blind << Text(address);
    if (!blind.isEmpty())
        FForm.eBcc->setText(blind.join(QStringLiteral(", ")));
    // The opened file lies in the entry's folder, which goes with Remove; the window must not go
    // on treating that path as its draft.
    FForm.FDraftFile.clear();
    outbox.Remove(Id);
    // The window holds the only copy now: the autosave draft keeps it.
    FForm.MarkModified();
    FForm.WriteAutosave();
    FForm.ShowStatus(tr("Taken out of the outbox to be edited."));
    ShowCounts();
    FForm.raise();
    FForm.activateWindow();
}

// Runs one try of an entry for the runner. The send step fills sent and envelope by reference, and
// the copy is saved only after TryEntry has reported the message as sent.
TOutboxResult TOutboxPanel::Try(const std::string& Id, const QDateTime& Now, bool Force) {
    std::string sent;
    std::vector<std::string> envelope;
    const TOutboxSend send = [&](TmsSMTPClient& Client) {
        FTrying = &Client;
        // The destructor clears FTrying however the step ends, by return or by exception, so Stop
        // cannot reach a client that no longer exists.
        struct TDone {
            TmsSMTPClient*& Trying;
            ~TDone() { Trying = nullptr; }
        } done{FTrying};
        try {
            Client.Send();
        } catch (...) {
            // A refused login is asked for again at the next try.
            if (ErrorKind(std::current_exception()) == ekRefused && Client.Stage() == ssAuth)
                FForm.Passwords().Forget(FTryingAccount);
            // Forgetting the password does not settle the failure: the exception goes on to
            // TryEntry, which gives the result.
            throw;
        }
        // Leaving sent empty is the sign, checked after TryEntry, that no copy is wanted.
        if (!FTryingKeepsCopy)
            return;
        // The bytes and recipients are copied out while the client is at hand, as it is not
        // available once TryEntry has returned.
        sent = StreamText(*Client.MessageStream());
        for (int i = 0; i < Client.RecipientList().Count(); ++i)
            envelope.emplace_back(Client.RecipientList()[i]);
    };
    const TOutboxResult result = TryEntry(
        FRunner->Outbox(), Id,
        [this](TmsSMTPClient& Client, const TOutboxEntry& Entry) { Aim(Client, Entry); }, send, Now,
        Force);
    if (result.Outcome == TOutboxOutcome::Sent && !sent.empty())
        KeepSentCopy(sent, envelope);
    return result;
}

// The message has already gone by now, so a copy that cannot be saved is reported in the status
// line only; an exception let out of here would make the try look failed. The blind recipients are
// passed separately because the text does not show them.
void TOutboxPanel::KeepSentCopy(const std::string& Text, const std::vector<std::string>& Envelope) {
    TmsAddressList blind;
    for (const std::string& address : BlindCopies(Text, Envelope))
        blind.Add(address, {});
    try {
        SaveSentCopy(SentCopyText(Text, blind));
    } catch (const std::exception& error) {
        FForm.ShowStatus(tr("A message from the outbox was sent, but its copy could not be saved "
                            "in the sent messages folder: %1")
                             .arg(QString::fromUtf8(error.what())));
    }
}

void TOutboxPanel::Aim(TmsSMTPClient& Client, const TOutboxEntry& Entry) {
    if (!WindowCanSend(Entry))
        throw Exception(tr("This message was kept by tarvo-cli with server options of its "
                           "own; send it with \"tarvo-cli outbox send\".")
                            .toStdString());
    const TAppSettings settings = EntrySettings(Entry);
    ApplySmtpSettings(Client, settings);
    // Both fields are set before the client sends: the send step needs the account to forget a
    // refused password, and the flag to decide on a copy.
    FTryingAccount = PasswordAccount(settings);
    FTryingKeepsCopy = settings.KeepSentCopies == 1;
    const std::optional<std::string> password = FForm.LoginPassword(settings);
    // Only a missing password ends the try here; an empty one is handed to the client like any
    // other.
    if (!password)
        throw Exception(
            tr("No password was given for %1.").arg(Text(FTryingAccount)).toStdString());
    Client.SetPassword(*password);
}

// Two waiting and one needing attention give "Outbox: 2 waiting, 1 to check"; a count of zero is
// left out. With nothing to tell the text is empty, and ShowCounts hides the button.
QString TOutboxPanel::StatusText() const {
    const TOutboxCounts counts = CountEntries(FRunner->Outbox().List());
    QStringList parts;
    if (counts.Waiting > 0)
        parts << tr("Outbox: %n waiting", nullptr, counts.Waiting);
    if (counts.Attention > 0)
        parts << tr("%n to check", nullptr, counts.Attention);
    return parts.join(QStringLiteral(", "));
}

// Runs on the runner's Changed signal and after the changes made in this class, so the button and
// an outbox window already made show the same state.
void TOutboxPanel::ShowCounts() {
    const QString text = StatusText();
    FStatus->setText(text);
    FStatus->setToolTip(tr("Open the outbox"));
    FStatus->setVisible(!text.isEmpty());
    if (FOutboxForm)
        FOutboxForm->Refresh();
}

void TOutboxPanel::Stop() {
    // The runner is stopped first so that no new try begins while the current one is being
    // cancelled. Between tries FTrying is null and there is nothing to cancel.
    FRunner->Stop();
    if (FTrying)
        FTrying->Cancel();
}

} // namespace tarvo
