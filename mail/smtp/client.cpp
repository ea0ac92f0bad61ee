#include "mail/smtp/client.h"

#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "mail/message/message.h"
#include "mail/net/timer_and_streams.h"
#include "platform/background.h"
#include "platform/streams.h"

#include <charconv>
#include <memory>
#include <vector>

namespace tarvo {

namespace {

// CR or LF would end the command line early and let the rest pass as a command of its own
// (RFC 5321 §2.3.8: a line ends at CR LF); a zero byte cuts it short on many servers.
bool BreaksCommandLine(std::string_view Text) {
    return Text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

TmsSMTPClient::TmsSMTPClient(TComponent* AOwner) : TmsClientSocket(AOwner) {
    SetPort(25);
}

void TmsSMTPClient::SetMailMessage(TmsMessage* Value) {
    if (Value == FMailMessage)
        return;
    if (FMailMessage != nullptr)
        RemoveFreeNotification(FMailMessage);
    FMailMessage = Value;
    // A message of another owner tells us itself when it goes.
    if (FMailMessage != nullptr)
        FreeNotification(FMailMessage);
}

void TmsSMTPClient::Notification(TComponent* AComponent, TOperation Operation) {
    TmsClientSocket::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FMailMessage)
        FMailMessage = nullptr;
}

int TmsSMTPClient::RecipientCount() const {
    if (FRecipientList.Count() > 0)
        return FRecipientList.Count();
    if (FMailMessage == nullptr)
        return 0;
    return FMailMessage->Recipients().Count() + FMailMessage->CC().Count() +
           FMailMessage->BCC().Count();
}

void TmsSMTPClient::CheckHost() const {
    if (Host().empty())
        throw EmsError("Host property must be assigned", ekInput, ecNoHost);
}

int TmsSMTPClient::ReplyCode(const std::string& Line) {
    const std::string_view digits = std::string_view(Line).substr(0, 3);
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    int code = 0;
    const auto [end, error] = std::from_chars(first, last, code);
    if (error != std::errc() || end != last || first == last)
        return -1;
    return code;
}

// The certificate must name Host, the server the user asked for, even when ConnectHost routes
// the connection elsewhere or the name resolved to several addresses.
void TmsSMTPClient::Connect() {
    CheckHost();
    TmsClientSocket::Connect();
    if (FSecurity == secImplicitTLS)
        StartTLS(PeerName(), FCAFile);
}

std::string TmsSMTPClient::PeerName() const {
    return ASCIIHostName(HostWithoutBrackets(Host()));
}

// ---- Send

void TmsSMTPClient::Send() {
    FStage = ssConnect;
    WithStage([this] {
        CheckHost();
        CheckSettings();
        Session([this] { SendMail(); });
    });
}

void TmsSMTPClient::CheckConnection() {
    FStage = ssConnect;
    WithStage([this] {
        CheckHost();
        CheckSession();
        Session([] {});
    });
}

void TmsSMTPClient::WithStage(const std::function<void()>& Run) {
    try {
        Run();
    } catch (TmsErrorRecord& error) {
        error.SetStep(FStage);
        throw;
    }
}

void TmsSMTPClient::Session(const std::function<void()>& Transaction) {
    FExtensions.Clear();
    FAccepted = false;
    FQuitSent = false;
    FDataAbandoned = false;
    FBinaryBody = false;
    FWarning.clear();
    SetDeadlineIn(FDeadline);
    Open();
    try {
        Hello();
        Secure();
        FStage = ssMail;
        Transaction();
        FStage = ssQuit;
        if (FAccepted)
            QuitAfterAcceptance();
        else
            Quit();
        FStage = ssDone;
    } catch (const EmsServerError&) {
        // The session is still up: end it politely. An error of this QUIT replaces the first.
        if (!FDataAbandoned)
            Quit();
        throw;
    }
}

// A script that saw the send fail would send the message a second time.
void TmsSMTPClient::QuitAfterAcceptance() {
    try {
        Quit();
    } catch (const std::exception& error) {
        FWarning = "The server accepted the message, but did not end the session cleanly: " +
                   std::string(error.what());
        DropConnection();
    }
}

void TmsSMTPClient::CheckSettings() {
    if (FMailMessage == nullptr) {
        if (FMailFrom.empty())
            throw EmsError("MailFrom must be assigned when there is no MailMessage");
        if (FRecipientList.Count() == 0)
            throw EmsError("RecipientList must have entries when there is no MailMessage");
        // A verification sends no text.
        if (FMessageStream == nullptr && !VerifyOnly())
            throw EmsError("MessageStream must be assigned when there is no MailMessage");
    }
    CheckSession();
    // A bad address stops the send here, before any connection.
    FEnvelope = ReadEnvelope();
}

// The credentials travel Base64-coded, but a zero byte would still shift PLAIN's fields.
void TmsSMTPClient::CheckSession() {
    if (!FHeloName.empty() && !IsHeloName(FHeloName))
        throw EmsError("Invalid HELO name \"" + FHeloName + "\"");
    if (FUserName.empty())
        return;
    if (BreaksCommandLine(FUserName))
        throw EmsError("Invalid character in user name");
    if (FPassword.Text().find('\0') != std::string::npos)
        throw EmsError("Invalid character in password");
    // A named challenge-response method sends nothing a listener could replay.
    const bool secretStays = FAuthMethod == amCramMD5 || FAuthMethod == amScramSHA1 ||
                             FAuthMethod == amScramSHA256 || FAuthMethod == amGSSAPI;
    if (FSecurity == secNone && !SecretMayGo() && !secretStays) {
        FStage = ssAuth;
        throw EmsError("Authentication needs an encrypted connection", ekInput, ecAuthUnencrypted);
    }
}

// An empty sender stays the null reverse-path "<>".
TmsSMTPClient::TEnvelope TmsSMTPClient::ReadEnvelope() const {
    TEnvelope envelope;
    const std::string& sender = !FMailFrom.empty() || FMailMessage == nullptr
                                    ? FMailFrom
                                    : FMailMessage->Sender().Address();
    if (!sender.empty())
        envelope.Sender = EnvelopeMailbox(sender);
    if (FRecipientList.Count() > 0) {
        for (int i = 0; i < FRecipientList.Count(); ++i)
            envelope.Recipients.push_back(EnvelopeMailbox(FRecipientList[i]));
        return envelope;
    }
    if (FMailMessage == nullptr)
        return envelope;
    for (const TmsAddressList* list :
         {&FMailMessage->Recipients(), &FMailMessage->CC(), &FMailMessage->BCC()}) {
        for (int i = 0; i < list->Count(); ++i)
            envelope.Recipients.push_back(EnvelopeMailbox(list->Items(i).Address()));
    }
    return envelope;
}

// ---- The steps

// RFC 5321 §3.1 and §4.3.2: the session opens with the server's 220.
void TmsSMTPClient::Open() {
    Connect();
    FStage = ssGreeting;
    if (ReadReply() != 220)
        RaiseServerError();
}

void TmsSMTPClient::Hello() {
    FStage = ssHello;
    FLocalHostName.reset();
    if (!Ehlo())
        Helo();
}

void TmsSMTPClient::Helo() {
    if (Command("HELO " + HelloName()) == 250)
        return;
    const int code = Command("HELO");
    if (code < 200 || code > 300)
        RaiseServerError();
}

// The ready text goes instead of the composed one; with VerifyOnly the composed path ends
// with RSET instead of DATA.
void TmsSMTPClient::SendMail() {
    TmsTempFileStream tempStream; // its file goes with it, whatever happens
    // A message composed here needs no Base64 where the server takes binary parts; a ready
    // text goes as it was made.
    FBinaryBody = FMailMessage != nullptr && FMessageStream == nullptr && !VerifyOnly() &&
                  Offers("BINARYMIME") && Offers("CHUNKING");
    if (FMailMessage != nullptr)
        PrepareMessage(tempStream);
    TStream* text = FMessageStream != nullptr ? FMessageStream : &tempStream;
    ReadWithinServerSize(*text);
    TmsTextSurvey survey = SurveyText(*text);
    TMemoryStream sevenBit;
    if (FMessageStream != nullptr && survey.EightBit && !Offers("8BITMIME") &&
        SevenBitCopy(*text, sevenBit)) {
        text = &sevenBit;
        survey = SurveyText(sevenBit);
    }
    const bool verify = FMessageStream == nullptr && VerifyOnly();
    const std::string parameters = MailParameters(survey);
    const auto recipients = static_cast<int>(FEnvelope.Recipients.size());
    if (FBinaryBody && recipients > 0 && survey.Size > ChunkedMessageLimit) {
        SendInChunks(parameters, *text);
        return;
    }
    if (!verify && recipients > 0 && Offers("CHUNKING") &&
        (survey.Size <= ChunkedMessageLimit || FBinaryBody)) {
        SendChunked(parameters, *text);
        return;
    }
    if (!verify && recipients > 0 && Offers("PIPELINING")) {
        SendPipelined(parameters, *text);
        return;
    }
    SendEnvelope(parameters);
    if (FRejectedCount >= recipients)
        return;
    if (FMessageStream != nullptr)
        SendText(*text);
    else
        SendData(*text);
}

void TmsSMTPClient::PrepareMessage(TStream& Text) {
    Fire(OnPreparing);
    // The message is the caller's: it is composed for this session only.
    struct TTransport {
        TmsMessage& Message;
        ~TTransport() { Message.SetBinaryTransport(false); }
    } transport{*FMailMessage};
    FMailMessage->SetBinaryTransport(FBinaryBody);
    FMailMessage->SaveToStream(Text);
}

// RFC 5321 4.1.1.2 and 4.1.1.3: MAIL FROM, then one RCPT TO per recipient.
void TmsSMTPClient::SendEnvelope(const std::string& Parameters) {
    Fire(OnSending);
    FRejectedCount = 0;
    if (Command("MAIL FROM:<" + FEnvelope.Sender + ">" + Parameters) != 250)
        RaiseServerError();
    for (const std::string& address : FEnvelope.Recipients)
        SendRecipient(address);
}

void TmsSMTPClient::SendRecipient(const std::string& Address) {
    const int code = Command("RCPT TO:<" + Address + ">");
    if (code != 250 && code != 251 && !RecipientRefused(Address))
        RaiseServerError();
}

bool TmsSMTPClient::RecipientRefused(const std::string& Address) {
    ++FRejectedCount;
    bool proceed = false;
    if (OnAddressRejected)
        OnAddressRejected(this, Address, LastReply(), proceed);
    return proceed;
}

void TmsSMTPClient::SendData(TStream& Text) {
    if (!VerifyOnly()) {
        SendText(Text);
        return;
    }
    if (Command("RSET") / 100 != 2)
        RaiseServerError();
    Fire(OnSent);
}

void TmsSMTPClient::Quit() {
    const bool sent = FQuitSent;
    FQuitSent = false;
    if ((sent ? ReadReply() : Command("QUIT")) != 221)
        RaiseServerError();
    Disconnect();
}

// ---- Helpers

// Without a name of its own the client gives this host's full name, else the address the
// server sees it at.
std::string TmsSMTPClient::HelloName() {
    if (!FHeloName.empty())
        return FHeloName;
    const std::string& name = LocalHostName();
    return IsHeloName(name) ? name : LocalAddressLiteral(SocketHandle());
}

const std::string& TmsSMTPClient::LocalHostName() {
    if (FLocalHostName)
        return *FLocalHostName;
    auto found = std::make_shared<std::string>();
    TBackgroundTask lookup([found] { *found = FullyQualifiedHostName(); });
    AwaitBackground(lookup);
    lookup.RethrowError();
    return FLocalHostName.emplace(std::move(*found));
}

int TmsSMTPClient::Command(const std::string& Line) {
    SendLine(Line);
    return ReadReply();
}

std::string TmsSMTPClient::ReplyText() const {
    if (LastReplyLines().Count() < 2 || !Offers("ENHANCEDSTATUSCODES"))
        return LastReply();
    std::string text;
    for (const std::string_view line : LastReplyLines()) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

void TmsSMTPClient::RaiseServerError() const {
    throw EmsServerError(ReplyText());
}

void TmsSMTPClient::Fire(const TNotifyEvent& Event) {
    if (Event)
        Event(this);
}

} // namespace tarvo
