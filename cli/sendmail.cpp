// tarvo-cli sendmail: the message on standard input sent as /usr/sbin/sendmail sends it, for
// the scripts and programs that call that (git send-email, mutt, cron, PHP's mail()). Its
// command line and exit statuses (sysexits.h) are sendmail's; the server is the settings'.
#include "commands.h"
#include "console.h"
#include "delivery.h"
#include "exit_status.h"
#include "help.h"
#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"
#include "message_options.h"
#include "outbox.h"
#include "platform/streams.h"
#include "platform/strutils.h"
#include "sendmail_message.h"

#include <QDateTime>

namespace tarvo::cli {

namespace {

struct TSendmailCommand {
    TSendmailInput Input;
    std::string ConfigFile;
    bool Verbose = false;
    bool Help = false;
    bool QueueOnly = false; // -odq: into the outbox without a try

    std::vector<std::string> Recipients;
    // The long options tarvo-cli adds to sendmail's, as send takes them.
    TArguments Long;
};

constexpr TOption SendmailLongOptions[] = {
    {"password-command", 0, true}, {"account", 0, true}, {"auth", 0, true}};

// The value of an option that takes one: the rest of its word ("-fme@x") or the next word.
std::string OptionValue(std::span<const std::string> Args, std::size_t& At, std::size_t Letter) {
    const std::string& word = Args[At];
    if (Letter + 1 < word.size())
        return word.substr(Letter + 1);
    if (++At == Args.size())
        throw EUsageError(std::string("option -") + word[Letter] + " needs a value");
    return Args[At];
}

// One word of options ("-t", "-ti", "-oi", "-f ADDR", "-FName"); At moves past a value.
void ReadOptionWord(std::span<const std::string> Args, std::size_t& At, TSendmailCommand& Into) {
    const std::string& word = Args[At];
    for (std::size_t letter = 1; letter < word.size(); ++letter) {
        switch (word[letter]) {
        case 't':
            Into.Input.ReadRecipients = true;
            break;
        case 'i':
            Into.Input.IgnoreDots = true;
            break;
        case 'v':
            Into.Verbose = true;
            break;
        case 'f':
        case 'r':
            Into.Input.FromAddress = OptionValue(Args, At, letter);
            return;
        case 'F':
            Into.Input.FromName = OptionValue(Args, At, letter);
            return;
        case 'C':
            Into.ConfigFile = OptionValue(Args, At, letter);
            return;
        // -o settings other than "i" and "dq" (cron passes -odi and -oem), the body type (-B
        // 8BITMIME) and the delivery status requests (-N) do not change what goes out here.
        case 'o': {
            const std::string setting = OptionValue(Args, At, letter);
            Into.Input.IgnoreDots = Into.Input.IgnoreDots || setting == "i";
            Into.QueueOnly = Into.QueueOnly || setting == "dq";
            return;
        }
        case 'B':
        case 'N':
            OptionValue(Args, At, letter);
            return;
        case 'b':
            if (OptionValue(Args, At, letter) != "m")
                throw EUsageError("only -bm (deliver the message) is supported, not '" + word +
                                  "'");
            return;
        default:
            throw EUsageError("unknown option '-" + std::string(1, word[letter]) + "'");
        }
    }
}

// "--name VALUE" or "--name=VALUE", gathered for ParseArguments.
void ReadLongOption(std::span<const std::string> Args, std::size_t& At,
                    std::vector<std::string>& Into) {
    const std::string& word = Args[At];
    Into.push_back(word);
    if (word.find('=') == std::string::npos && At + 1 < Args.size())
        Into.push_back(Args[++At]);
}

// Options come first; the first other word, or the words after "--", are the recipients.
TSendmailCommand ReadCommandLine(std::span<const std::string> Args) {
    TSendmailCommand command;
    std::vector<std::string> longOptions;
    std::size_t at = 0;
    for (; at < Args.size(); ++at) {
        const std::string& word = Args[at];
        if (word == "--help" || word == "-h") {
            command.Help = true;
            return command;
        }
        if (word == "--") {
            ++at;
            break;
        }
        if (word.size() < 2 || word.front() != '-')
            break;
        if (word.starts_with("--")) {
            ReadLongOption(Args, at, longOptions);
            continue;
        }
        ReadOptionWord(Args, at, command);
    }
    command.Recipients.assign(Args.begin() + static_cast<std::ptrdiff_t>(at), Args.end());
    command.Long = ParseArguments(longOptions, SendmailLongOptions);
    return command;
}

// A name that would break the header line it goes into.
void CheckOneLine(const std::string& Text, const char* What) {
    if (Text.find_first_of("\r\n") != std::string::npos)
        throw EUsageError(std::string(What) + " must not hold a line break");
}

// The sender's mailbox: -f, else the settings' address (either may carry a name). The name of
// an added From field: -F, else the settings' sender name, else that name.
TSendmailInput WithSender(TSendmailInput Input, const TAppSettings& Settings) {
    TmsMailAddress sender;
    if (Input.FromAddress.empty()) {
        if (Trim(Settings.Email).empty())
            throw EUsageError("no sender address: give -f ADDR or set one in the settings");
        TypedMailbox(Settings.Email, sender);
    } else {
        try {
            TypedMailbox(Input.FromAddress, sender);
        } catch (const EInvalidAddress& e) {
            throw EUsageError("-f: " + e.Message());
        }
    }
    Input.FromAddress = sender.Address();
    if (Input.FromName.empty())
        Input.FromName = Settings.SenderName.empty() ? sender.Name() : Settings.SenderName;
    CheckOneLine(Input.FromName, "the sender name");
    return Input;
}

// The account a message goes from: --account's, else the one with an identity of Address (-f's,
// else the From field's), else the default account.
TAppSettings AccountSettings(const TSendmailCommand& Command, const std::string& Address) {
    return ReadSettings(Command.ConfigFile, Command.Long.Value("account"), Address);
}

void ReportError(std::string_view Text);

// As msmtpq and nullmailer do: a failure that may pass keeps the message in the outbox, and
// the caller is told it was taken (0); -odq keeps it without a try. Where the outbox cannot
// take it (no writable data folder) the status is the send's own, 75 for a failure that may
// pass. A message the server may have is kept as needs-checking, not handed back to be sent
// again.
int DeliverOrKeep(const TSendmailCommand& Command, const TOutgoing& Message) {
    if (Command.QueueOnly) {
        try {
            const std::string id = Keep(TOutbox(), Message, QDateTime::currentDateTimeUtc());
            ReportError("queued: " + id);
            return exOk;
        } catch (const std::exception& e) {
            ReportError("the message cannot be kept in the outbox: " + std::string(e.what()));
            return exTempFail;
        }
    }
    const TOutboxResult result = SendOrQueue(Message, false, Command.Verbose,
                                             [](const std::string& Text) { ReportError(Text); });
    if (result.Outcome != TOutboxOutcome::Sent)
        ReportError(KeptLine(result));
    return exOk;
}

int Send(const TSendmailCommand& Command) {
    // The input is read within the limit of the account the command line picks; without -f,
    // the From field may pick another.
    TAppSettings settings = AccountSettings(Command, Command.Input.FromAddress);
    const std::string message = ReadInput(std::string(StandardStream), settings.MaxMessage);
    if (Command.Input.FromAddress.empty())
        settings = AccountSettings(Command, HeaderFromAddress(message, Command.Input.IgnoreDots));
    const TSendmailInput input = WithSender(Command.Input, settings);
    for (const std::string& recipient : Command.Recipients) {
        if (!IsMailbox(recipient))
            throw EUsageError("cannot send to \"" + recipient + "\"");
    }

    const TSubmission submission = PrepareSubmission(message, input, QDateTime::currentDateTime());
    std::vector<std::string> recipients = submission.Recipients;
    recipients.insert(recipients.end(), Command.Recipients.begin(), Command.Recipients.end());
    if (recipients.empty())
        throw EUsageError("no recipients: name them as arguments, or give -t");

    TOutboxEntry entry =
        EntryFor(Command.ConfigFile, input.FromAddress, recipients, SubjectOf(submission.Text));
    entry.Connection = ConnectionWords(Command.Long);
    return DeliverOrKeep(Command, {submission.Text, std::move(entry)});
}

void ReportError(std::string_view Text) {
    WriteError("tarvo-cli sendmail: " + Printable(Text) + "\n");
}

} // namespace

int RunSendmail(std::span<const std::string> Args) {
    try {
        const TSendmailCommand command = ReadCommandLine(Args);
        if (command.Help) {
            WriteStandardOutput(SendmailUsage);
            return exOk;
        }
        return Send(command);
    } catch (const EUsageError& e) {
        ReportError(e.Message());
        return exUsage;
    } catch (const std::exception& e) {
        ReportError(ErrorText(ErrorFacts(e)));
        return SendmailStatusFor(e);
    }
}

} // namespace tarvo::cli
