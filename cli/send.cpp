// tarvo-cli send: a message built from the options, or a ready one (--eml), over SMTP.
#include "app/compose/message_builder.h"
#include "app/settings/smtp_settings.h"
#include "commands.h"
#include "console.h"
#include "delivery.h"
#include "exit_status.h"
#include "help.h"
#include "mail/core/errors.h"
#include "mail/core/secret.h"
#include "mail/message/address_lists.h"
#include "mail/smtp/client.h"
#include "message_options.h"
#include "outbox.h"
#include "password.h"
#include "platform/signalwatch.h"
#include "platform/streams.h"
#include "platform/strutils.h"
#include "secure_options.h"
#include "send_report.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace tarvo::cli {

namespace {

constexpr TOption SendOptions[] = {
    {"eml", 0, true}, {"quiet", 'q'}, {"verbose", 'v'}, {"outbox"}, {"at", 0, true},
};

// The settings with the command line's choices in their place.
TAppSettings Overridden(TAppSettings Settings, const TArguments& Args) {
    Settings.SmtpHost = Args.Value("host", Settings.SmtpHost);
    if (Args.Has("port"))
        Settings.SmtpPort = static_cast<uint16_t>(Args.Number("port", 1, 65535));
    Settings.Security = Args.Value("security", Settings.Security);
    Settings.UserName = Args.Value("user", Settings.UserName);
    Settings.Auth = Args.Value("auth", Settings.Auth);
    Settings.CAFile = Args.Value("cafile", Settings.CAFile);
    return Settings;
}

// A security mode that is none of the three is a usage error when the command line gave it.
void CheckSecurity(const TArguments& Args, const std::string& Name) {
    if (SecurityFromText(Name))
        return;
    const std::string wanted = " must be none, starttls or tls, not '" + Name + "'";
    if (Args.Has("security"))
        throw EUsageError("--security" + wanted);
    throw Exception("the settings' security" + wanted);
}

// The same for a login method.
void CheckAuthMethod(const TArguments& Args, const std::string& Name) {
    if (AuthMethodOfName(Name))
        return;
    const std::string wanted = " must be one of " + AuthMethodNames() + ", not '" + Name + "'";
    if (Args.Has("auth"))
        throw EUsageError("--auth" + wanted);
    throw Exception("the settings' auth" + wanted);
}

} // namespace

TSessionRunner Aim(TmsSMTPClient& Client, const TArguments& Args, const TAppSettings& Settings,
                   TSecretText* Password) {
    const TAppSettings settings = Overridden(Settings, Args);
    if (Args.Has("timeout"))
        Client.SetTimeOut(Args.Number("timeout", 1, 24 * 60 * 60));
    if (Args.Has("deadline"))
        Client.SetDeadline(Args.Number("deadline", 1, 24 * 60 * 60));
    CheckSecurity(Args, settings.Security);
    CheckAuthMethod(Args, settings.Auth);
    ApplySmtpSettings(Client, settings);
    Client.SetHeloName(Args.Value("helo"));
    Client.SetAllowPlainTextAuth(Args.Has("allow-plain-auth"));
    if (Client.UserName().empty())
        return {};
    const TPasswordSources sources{Args.Value("password-command"), settings.PasswordCommand};
    // A password command (or $TARVO_PASSWORD) may print a token: it stands before the sign-in.
    if (settings.OAuth.Used() && sources.Given.empty() && sources.Configured.empty() &&
        !std::getenv("TARVO_PASSWORD"))
        return SignedInSession(Client, settings);
    if (!Password) {
        Client.SetPassword(AskPassword(Client.UserName(), Client.Host(), sources));
        return {};
    }
    if (Password->Text().empty())
        *Password = AskPassword(Client.UserName(), Client.Host(), sources);
    Client.SetPassword(Password->Text());
    return {};
}

namespace {

// The text of --eml: a file is read as it is sent, never held whole; standard input and a pipe
// are, since the text is read twice (its survey, then the send). They are read once the
// server has said its SIZE, which bounds the reading as well as Limit.
std::unique_ptr<TStream> OpenReadyText(const std::string& FileName, int64_t Limit) {
    if (FileName == StandardStream)
        return std::make_unique<TDeferredInputStream>(STDIN_FILENO, "Standard input", Limit);
    auto file = std::make_unique<TFileStream>(FileName, fmOpenRead);
    if (file->Regular())
        return file;
    return std::make_unique<TDeferredInputStream>(std::move(file), Limit);
}

// What --eml sends to: the envelope that the options name, and the settings beneath it.
struct TReadyEnvelope {
    TAppSettings Settings;
    std::vector<std::string> Recipients;
};

TReadyEnvelope ReadyEnvelope(const TArguments& Args) {
    const std::string stray = Args.FirstOutside({"eml",
                                                 "from",
                                                 "to",
                                                 "cc",
                                                 "bcc",
                                                 "config",
                                                 "host",
                                                 "port",
                                                 "timeout",
                                                 "deadline",
                                                 "helo",
                                                 "security",
                                                 "user",
                                                 "auth",
                                                 "cafile",
                                                 "allow-plain-auth",
                                                 "password-command",
                                                 "account",
                                                 "quiet",
                                                 "verbose",
                                                 "max-message",
                                                 "outbox",
                                                 "at"});
    if (!stray.empty())
        throw EUsageError("--" + stray + " cannot be used with --eml");
    TmsAddressList envelope;
    for (const char* list : {"to", "cc", "bcc"}) {
        for (const std::string& value : Args.Values(list))
            AddTypedAddresses(value, envelope);
    }
    if (envelope.Empty())
        throw EUsageError("send --eml needs --to");
    TReadyEnvelope ready{SettingsForMessage(Args), {}};
    for (int i = 0; i < envelope.Count(); ++i)
        ready.Recipients.push_back(envelope.Items(i).Address());
    return ready;
}

// --eml: the text as it is, to the envelope that the options name.
TSessionRunner PrepareReadyMessage(TmsSMTPClient& Client, std::unique_ptr<TStream>& Text,
                                   const TArguments& Args) {
    const TReadyEnvelope ready = ReadyEnvelope(Args);
    Text = OpenReadyText(Args.Value("eml"), ready.Settings.MaxMessage);
    Client.SetMailFrom(ready.Settings.Email);
    for (const std::string& recipient : ready.Recipients)
        Client.RecipientList().Add(recipient);
    Client.SetMessageStream(Text.get());
    return Aim(Client, Args, ready.Settings);
}

// A signed or encrypted message: each copy goes in a session of its own, the one to the
// visible recipients first. Every key was checked before the first copy went.
void DeliverSecured(const std::vector<TSecureCopy>& Copies, const TmsMessage& Message,
                    const TArguments& Args, bool ShowProgress) {
    const TAppSettings settings = SettingsForMessage(Args);
    TSecretText password; // asked once for all the copies
    for (const TSecureCopy& copy : Copies) {
        TMemoryStream text;
        text.Adopt(copy.Text);
        TmsSMTPClient client;
        client.SetMailFrom(Message.Sender().Address());
        for (const std::string& address : copy.Envelope)
            client.RecipientList().Add(address);
        client.SetMessageStream(&text);
        const TSessionRunner through = Aim(client, Args, settings, &password);
        Deliver(client, ShowProgress, Args.Has("verbose"), through);
    }
}

// --at: ISO 8601 ("2025-07-01T09:30", with a zone or in local time), or HH:MM today.
QDateTime SendingTime(const std::string& Text) {
    const QString text = QString::fromStdString(Trim(Text));
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
        if (time.isValid())
            when = QDateTime(QDate::currentDate(), time);
    }
    if (!when.isValid())
        throw EUsageError("--at must be a time such as 2025-07-01T09:30 or 09:30, not '" + Text +
                          "'");
    return when.toUTC();
}

// The message of the options, as the copies that go: each composed now, so every later try
// sends the same bytes.
std::vector<TOutgoing> OutgoingMessages(const TArguments& Args) {
    if (Args.Has("eml")) {
        TReadyEnvelope ready = ReadyEnvelope(Args);
        std::string text = ReadInput(Args.Value("eml"), ready.Settings.MaxMessage);
        TOutboxEntry entry =
            EntryFor(Args, ready.Settings.Email, std::move(ready.Recipients), SubjectOf(text));
        return {{std::move(text), std::move(entry)}};
    }
    const TAppSettings settings = SettingsForMessage(Args);
    TmsMessage message;
    BuildMessageFromArguments(message, Args, settings);
    message.Validate();
    AddAutocryptHeader(message, settings);
    const std::string sender = message.Sender().Address();
    std::vector<TOutgoing> outgoing;
    if (const std::optional<TSecureRequest> request = SecureRequestFor(Args, message, settings)) {
        for (TSecureCopy& copy : SecuredCopies(message, *request))
            outgoing.push_back(
                {std::move(copy.Text),
                 EntryFor(Args, sender, std::move(copy.Envelope), message.Subject())});
        return outgoing;
    }
    TMemoryStream text;
    message.SaveToStream(text);
    outgoing.push_back({std::string(static_cast<const char*>(text.Memory()),
                                    static_cast<std::size_t>(text.Size())),
                        EntryFor(Args, sender, EnvelopeOf(message), message.Subject())});
    return outgoing;
}

// --outbox and --at: each copy goes now or is kept; with --at each is kept to go then.
void SendThroughOutbox(const TArguments& Args, bool ShowProgress) {
    std::optional<QDateTime> when;
    if (Args.Has("at"))
        when = SendingTime(Args.Value("at"));
    for (TOutgoing& message : OutgoingMessages(Args)) {
        if (!when) {
            const TOutboxResult result = SendOrQueue(
                message, ShowProgress, Args.Has("verbose"), [](const std::string& Text) {
                    WriteError("tarvo-cli: " + Printable(Text) + "\n");
                });
            if (result.Outcome != TOutboxOutcome::Sent)
                WriteStandardOutput(Printable(KeptLine(result)) + "\n");
            if (result.Outcome == TOutboxOutcome::NeedsChecking)
                throw EmsUnconfirmedError();
            continue;
        }
        message.Entry.NextTry = *when;
        message.Entry.DateAtSending = true;
        Schedule(message, ShowProgress, Args.Has("verbose"));
    }
}

} // namespace

void Deliver(TmsSMTPClient& Client, bool ShowProgress, bool ShowTranscript,
             const TSessionRunner& Through) {
    TSendReport report(Client, Client.Host(), ShowProgress, ShowTranscript);
    TSignalWatch stopSignals([&Client] { Client.Cancel(); });
    try {
        if (Through)
            Through([&Client] { Client.Send(); });
        else
            Client.Send();
    } catch (const std::exception& e) {
        report.Finish();
        // A kill or a hang-up ends with the status of its signal.
        const bool stopped = stopSignals.Signal() == SIGTERM || stopSignals.Signal() == SIGHUP;
        if (stopped && ErrorKind(e) == ekCanceled)
            throw ECanceledBySignal("Process canceled by user.", stopSignals.ExitStatus());
        throw;
    }
    if (!Client.Warning().empty())
        WriteError("tarvo-cli: warning: " + Printable(Client.Warning()) + "\n");
}

int RunSend(std::span<const std::string> Args) {
    const std::optional<TArguments> commandLine = CommandLine(
        Args, OptionList({MessageOptions, SecureOptions, ServerOptions, SendOptions}), SendUsage());
    if (!commandLine)
        return 0;
    const TArguments& args = *commandLine;

    const bool showProgress = StandardErrorIsTerminal() && !args.Has("quiet");
    if (args.Has("outbox") || args.Has("at")) {
        SendThroughOutbox(args, showProgress);
        return 0;
    }
    TmsMessage message;
    std::unique_ptr<TStream> readyText;
    TmsSMTPClient client;
    TSessionRunner through;
    if (args.Has("eml")) {
        through = PrepareReadyMessage(client, readyText, args);
    } else {
        const TAppSettings settings = SettingsForMessage(args);
        BuildMessageFromArguments(message, args, settings);
        message.Validate();
        AddAutocryptHeader(message, settings);
        if (const std::optional<TSecureRequest> request =
                SecureRequestFor(args, message, settings)) {
            DeliverSecured(SecuredCopies(message, *request), message, args, showProgress);
            return 0;
        }
        client.SetMailMessage(&message);
        through = Aim(client, args, settings);
    }
    Deliver(client, showProgress, args.Has("verbose"), through);
    return 0;
}

} // namespace tarvo::cli
