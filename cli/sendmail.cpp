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
    std::vector<std::string> Recipients;
};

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
        // -o settings other than "i" (cron passes -odi and -oem), the body type (-B 8BITMIME)
        // and the delivery status requests (-N) do not change what goes out here.
        case 'o':
            if (OptionValue(Args, At, letter) == "i")
                Into.Input.IgnoreDots = true;
            return;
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

// Options come first; the first other word, or the words after "--", are the recipients.
TSendmailCommand ReadCommandLine(std::span<const std::string> Args) {
    TSendmailCommand command;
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
        ReadOptionWord(Args, at, command);
    }
    command.Recipients.assign(Args.begin() + static_cast<std::ptrdiff_t>(at), Args.end());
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

int Send(const TSendmailCommand& Command) {
    const TAppSettings settings = ReadSettings(Command.ConfigFile);
    const TSendmailInput input = WithSender(Command.Input, settings);
    for (const std::string& recipient : Command.Recipients) {
        if (!IsMailbox(recipient))
            throw EUsageError("cannot send to \"" + recipient + "\"");
    }

    const TSubmission submission =
        PrepareSubmission(ReadInput(std::string(StandardStream), settings.MaxMessage), input,
                          QDateTime::currentDateTime());
    std::vector<std::string> recipients = submission.Recipients;
    recipients.insert(recipients.end(), Command.Recipients.begin(), Command.Recipients.end());
    if (recipients.empty())
        throw EUsageError("no recipients: name them as arguments, or give -t");

    TMemoryStream text;
    text.WriteString(submission.Text);
    TmsSMTPClient client;
    client.SetMailFrom(input.FromAddress);
    for (const std::string& recipient : recipients)
        client.RecipientList().Add(recipient);
    client.SetMessageStream(&text);
    Aim(client, TArguments{}, settings);
    Deliver(client, false, Command.Verbose);
    return exOk;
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
