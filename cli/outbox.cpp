// tarvo-cli outbox: list, send and remove the messages kept for later; and the pieces that
// send and sendmail keep a message with.
#include "outbox.h"

#include "commands.h"
#include "console.h"
#include "delivery.h"
#include "exit_status.h"
#include "help.h"
#include "mail/codec/codings.h"
#include "message_options.h"

#include <QFileInfo>
#include <optional>

namespace tarvo::cli {

namespace {

// What a kept message's connection words may hold: the server options and the account.
std::vector<TOption> ConnectionOptions() {
    // One list serves both ways: ConnectionWords writes its words from it and AimAtEntry parses
    // them with it, so an option added here is both kept and understood later.
    std::vector<TOption> options(ServerOptions.begin(), ServerOptions.end());
    options.push_back({"account", 0, true});
    return options;
}

// A later try may run anywhere: a settings file named relative to here is named in full.
std::string AbsoluteFile(const std::string& File) {
    // An empty name means no settings file was given, and the entry keeps it empty.
    if (File.empty())
        return {};
    return QFileInfo(QString::fromStdString(File)).absoluteFilePath().toStdString();
}

// A kept message goes through the server of its settings file, with its options.
void AimAtEntry(TmsSMTPClient& Client, const TOutboxEntry& Entry) {
    // The kept words go through the same parser as a typed command line, so words that do not fit
    // the option list end in EUsageError before Aim is reached.
    const TArguments connection = ParseArguments(Entry.Connection, ConnectionOptions());
    Aim(Client, connection,
        ReadSettings(Entry.Account, connection.Value("account"), Entry.Sender,
                     [] { return std::string(); }));
}

// Deliver, with a kill or a hang-up on the way turned into a cancel the outbox knows, so the
// entry stays as it was; Raise then ends the program with that signal's status.
class TSignalAwareSend {
public:
    TSignalAwareSend(bool ShowProgress, bool ShowTranscript)
        : FShowProgress(ShowProgress), FShowTranscript(ShowTranscript) {}
    // The returned function points back to this object, which has to stay alive and in place until
    // the send is over; RaiseSignal is then asked of the same object.
    TOutboxSend Function() {
        return [this](TmsSMTPClient& Client) {
            try {
                Deliver(Client, FShowProgress, FShowTranscript);
            } catch (const ECanceledBySignal& e) {
                // The signal is copied aside first, because the EmsCanceledError thrown in its
                // place carries nothing about it.
                FSignal.emplace(e);
                throw EmsCanceledError();
            }
        };
    }
    void RaiseSignal() const {
        // With no signal recorded this simply returns, and the caller rethrows the plain cancel it
        // caught.
        if (FSignal)
            throw *FSignal;
    }

private:
    bool FShowProgress;
    bool FShowTranscript;
    std::optional<ECanceledBySignal> FSignal;
};

std::string TimeText(const QDateTime& Time) {
    // The outbox is handed its times in UTC, but people read them in local time. An invalid time
    // gives "-", so its field in the list is not left blank.
    return Time.isValid()
               ? Time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()
               : std::string("-");
}

void WriteLine(const std::string& Text) {
    WriteStandardOutput(Printable(Text) + "\n");
}

} // namespace

std::vector<std::string> ConnectionWords(const TArguments& Args) {
    std::vector<std::string> words;
    for (const TOption& option : ConnectionOptions()) {
        if (!Args.Has(option.Long))
            continue;
        // An option and its value become two words: "--account=work" and "--account work" both
        // give "--account", "work". The order is that of the option list, not of the command line.
        words.push_back("--" + std::string(option.Long));
        if (option.TakesValue)
            words.push_back(Args.Value(option.Long));
    }
    return words;
}

TOutboxEntry EntryFor(const std::string& ConfigFile, std::string Sender,
                      std::vector<std::string> Recipients, std::string Subject) {
    // Connection is left empty here, so AimAtEntry finds no options in such an entry; the overload
    // that takes the arguments adds them.
    TOutboxEntry entry;
    entry.Account = AbsoluteFile(ConfigFile);
    entry.Sender = std::move(Sender);
    entry.Recipients = std::move(Recipients);
    entry.Subject = std::move(Subject);
    return entry;
}

TOutboxEntry EntryFor(const TArguments& Args, std::string Sender,
                      std::vector<std::string> Recipients, std::string Subject) {
    TOutboxEntry entry = EntryFor(Args.Value("config"), std::move(Sender), std::move(Recipients),
                                  std::move(Subject));
    entry.Connection = ConnectionWords(Args);
    return entry;
}

std::string SubjectOf(std::string_view Text) {
    return DecodeHeaderText(HeaderField(Text, "Subject"));
}

std::string KeptLine(const TOutboxResult& Result) {
    // Any outcome but NeedsChecking reads as queued, so a caller has to sort out a Sent result
    // before asking for this line.
    if (Result.Outcome == TOutboxOutcome::NeedsChecking)
        return "needs-checking: " + Result.Id + ": " + Result.Error;
    return "queued: " + Result.Id + " (" + Result.Error + ")";
}

TOutboxResult SendOrQueue(const TOutgoing& Message, bool ShowProgress, bool ShowTranscript,
                          const std::function<void(const std::string&)>& Note) {
    TSignalAwareSend send(ShowProgress, ShowTranscript);
    TOutboxResult result;
    try {
        result = SendOrKeep(TOutbox(), Message, AimAtEntry, send.Function(),
                            QDateTime::currentDateTimeUtc());
    } catch (const EOutboxUnavailable& e) {
        Note("the message cannot be kept in the outbox: " + std::string(e.what()));
        // A null SendError means there is no failed send to pass on, and the outbox's own error
        // goes on instead.
        if (e.SendError())
            std::rethrow_exception(e.SendError());
        throw;
    } catch (const EmsCanceledError&) {
        // This throws ECanceledBySignal out of the handler when a signal was the cause; the
        // rethrow after it is reached only for other cancels.
        send.RaiseSignal();
        throw;
    }
    return result;
}

namespace {

// One entry's try and its line; false when it ended worse than waiting.
bool TryAndReport(const TOutbox& Outbox, const std::string& Id, bool Force, bool ShowProgress,
                  bool ShowTranscript) {
    TSignalAwareSend send(ShowProgress, ShowTranscript);
    TOutboxResult result;
    try {
        result = TryEntry(Outbox, Id, AimAtEntry, send.Function(), QDateTime::currentDateTimeUtc(),
                          Force);
    } catch (const EmsCanceledError&) {
        // A cancel leaves by exception and so stops a run over several entries, while an entry
        // error below only returns false and lets the next entry have its try.
        send.RaiseSignal();
        throw;
    } catch (const EOutboxEntryError& e) {
        WriteError("tarvo-cli: " + Printable(e.Message()) + "; it is kept as it is\n");
        return false;
    }
    switch (result.Outcome) {
    case TOutboxOutcome::Sent:
        WriteLine("sent: " + Id);
        return true;
    case TOutboxOutcome::Waiting:
        // The result tells why the message waits; the time of the next try is read from the entry
        // as it now stands in the outbox.
        WriteLine("waiting: " + Id + ": " + result.Error + "; next try " +
                  TimeText(Outbox.Read(Id).NextTry));
        return true;
    case TOutboxOutcome::NeedsChecking:
        WriteLine("needs-checking: " + Id + ": " + result.Error);
        return false;
    case TOutboxOutcome::Failed:
        WriteLine("failed: " + Id + ": " + result.Error);
        return false;
    // These two print no line and count as no failure, so a run that meets them can still end in
    // esDone.
    case TOutboxOutcome::Busy:
    case TOutboxOutcome::Skipped:
        break;
    }
    return true;
}

} // namespace

void Schedule(const TOutgoing& Message, bool ShowProgress, bool ShowTranscript) {
    const TOutbox outbox;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The message is kept before it is tried, so it has its id and its place in the outbox
    // whatever the try brings.
    const std::string id = Keep(outbox, Message, now);
    WriteLine("queued: " + id + " (to go at " + TimeText(Message.Entry.NextTry) + ")");
    // Keep and this test share one "now". A message set for 10:00 and scheduled at 10:00 is tried
    // at once, one set for 10:01 is left for a later run. A try that ends in waiting again is no
    // error here.
    if (Message.Entry.NextTry <= now &&
        !TryAndReport(outbox, id, false, ShowProgress, ShowTranscript))
        throw Exception("the scheduled message did not go");
}

namespace {

constexpr std::string_view OutboxUsage =
    R"(Usage: tarvo-cli outbox list
       tarvo-cli outbox send [--all] [-q] [-v] [ID...]
       tarvo-cli outbox remove ID...

The messages that could not go at once (send --outbox, send --at, sendmail) wait
in the outbox ($XDG_DATA_HOME/tarvo/outbox) and go later, each at most once.

  list      one line a message, fields separated by tabs: id, state (waiting,
            needs-checking, failed), tries, next try, recipients, subject,
            last error
  send      try every waiting message that is due; --all: every waiting
            message now; ID...: these messages now, also one that needs
            checking or has failed (after you checked it did not arrive)
  remove    drop these messages

A message that may have reached the server (it sent no answer after the whole
message) is kept as needs-checking and never sent again by itself. Tries follow
1, 2, 5, 10 and 30 minutes apart, then hourly; after 5 days a message has
failed. Exit status of send: 0 when every message tried went or waits again,
1 when one failed, needs checking or cannot be read.
)";

// Also the options of outbox remove, which likewise knows nothing but --help.
constexpr TOption ListOptions[] = {{"help", 'h'}};
constexpr TOption SendOptions[] = {{"all"}, {"quiet", 'q'}, {"verbose", 'v'}, {"help", 'h'}};

int ListOutbox(std::span<const std::string> Args) {
    if (!CommandLine(Args, ListOptions, OutboxUsage))
        return esDone;
    for (const TOutbox::TListed& item : TOutbox().List()) {
        if (!item.Entry) {
            // A damaged entry fills the same seven fields as a readable one, four of them with
            // "-", so a script can split each line alike; the problem takes the place of the last
            // error.
            WriteLine(item.Id + "\tdamaged\t-\t-\t-\t-\t" + item.Problem);
            continue;
        }
        const TOutboxEntry& entry = *item.Entry;
        std::string recipients;
        // Several recipients share one field, joined by ", ", because a tab would start the next
        // field.
        for (const std::string& recipient : entry.Recipients)
            recipients += (recipients.empty() ? "" : ", ") + recipient;
        WriteLine(entry.Id + "\t" + StateText(entry.State) + "\t" + std::to_string(entry.Tries) +
                  "\t" + TimeText(entry.NextTry) + "\t" + recipients + "\t" + entry.Subject + "\t" +
                  entry.LastError);
    }
    return esDone;
}

int SendOutbox(std::span<const std::string> Args) {
    const std::optional<TArguments> args = CommandLine(Args, SendOptions, OutboxUsage, Args.size());
    if (!args)
        return esDone;
    const bool showProgress = StandardErrorIsTerminal() && !args->Has("quiet");
    const TOutbox outbox;
    bool clean = true;
    // Ids on the command line win over --all: just these entries are tried, each forced, and the
    // loop over the whole outbox is not reached.
    if (!args->Words().empty()) {
        // The try stands left of "&&" so that it runs even after an earlier failure; with "clean"
        // first, one failed id would skip all those after it.
        for (const std::string& id : args->Words())
            clean = TryAndReport(outbox, id, true, showProgress, args->Has("verbose")) && clean;
        return clean ? esDone : esRefused;
    }
    for (const TOutbox::TListed& item : outbox.List()) {
        if (!item.Entry) {
            WriteError("tarvo-cli: " + Printable(item.Problem) + "; it is kept as it is\n");
            clean = false;
            continue;
        }
        // Only waiting entries are forced by --all. One that needs checking may have arrived
        // already, so sending it again takes its id, given by hand.
        const bool force = args->Has("all") && item.Entry->State == TOutboxState::Waiting;
        clean = TryAndReport(outbox, item.Id, force, showProgress, args->Has("verbose")) && clean;
    }
    return clean ? esDone : esRefused;
}

int RemoveFromOutbox(std::span<const std::string> Args) {
    const std::optional<TArguments> args = CommandLine(Args, ListOptions, OutboxUsage, Args.size());
    if (!args)
        return esDone;
    if (args->Words().empty())
        throw EUsageError("outbox remove needs the id of a message");
    const TOutbox outbox;
    // Ids are handled one by one, without a check of them all beforehand: for "A X B" with X
    // unknown, A is already removed when the error comes, and B stays.
    for (const std::string& id : args->Words()) {
        if (!outbox.Has(id))
            throw EUsageError("no message " + id + " in the outbox");
        // The lock lives to the end of this round, so it covers Remove, and a message being sent
        // is not taken away from under its sender. TryLock gives nothing when another holds it.
        const std::optional<TOutboxLock> lock = outbox.TryLock(id);
        if (!lock)
            throw Exception("the message " + id + " is being sent; try again when it is done");
        outbox.Remove(id);
        WriteLine("removed: " + id);
    }
    return esDone;
}

} // namespace

int RunOutbox(std::span<const std::string> Args) {
    const std::string what = Args.empty() ? std::string() : Args.front();
    // front and subspan(1) must not be used on an empty span, hence both tests; an empty command
    // then falls through to the error at the end.
    const auto rest = Args.empty() ? Args : Args.subspan(1);
    if (what == "list")
        return ListOutbox(rest);
    if (what == "send")
        return SendOutbox(rest);
    if (what == "remove")
        return RemoveFromOutbox(rest);
    if (what == "--help" || what == "-h") {
        WriteStandardOutput(OutboxUsage);
        return esDone;
    }
    throw EUsageError(what.empty() ? "outbox needs list, send or remove"
                                   : "unknown outbox command '" + what + "'");
}

} // namespace tarvo::cli
