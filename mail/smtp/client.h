// The SMTP client (RFC 5321): one message delivered to a server in one blocking call, Send
// (connect, greeting, EHLO or HELO, MAIL FROM, RCPT TO for each recipient, DATA with the
// message text, QUIT), while every wait keeps the interface alive. It uses what EHLO offers:
// SIZE (RFC 1870), 8BITMIME (RFC 6152), SMTPUTF8 (RFC 6531), PIPELINING (RFC 2920),
// ENHANCEDSTATUSCODES (RFC 2034), STARTTLS (RFC 3207) and AUTH (RFC 4954, with PLAIN of
// RFC 4616 and the older LOGIN); TLS from the first byte follows RFC 8314 3.3. The text after
// DATA and its transparency filter live in data_filter.cpp.
#pragma once

#include "mail/core/errors.h"
#include "mail/core/secret.h"
#include "mail/net/socket.h"
#include "mail/smtp/auth_methods.h"
#include "platform/component.h"
#include "platform/stringlist.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class TmsAuthExchange;
struct TmsAuthLogin;
class TmsMessage;
class TMemoryStream;
class TStream;

// SMTP transparency for a message text sent after DATA, fed chunk by chunk. Every line end
// goes out as CR LF (a lone CR or a lone LF becomes one), and then a line that begins with "."
// gets one more in front: so no byte of the text can end the data early or be read as a
// command after it. The state carries over between chunks, so a line, or a CR LF, may
// straddle two of them. RFC 5321 2.3.8 and 4.5.2.
class TmsDataFilter {
public:
    // StuffDots false: the line ends alone, for a BDAT chunk, which knows no end-of-data line.
    explicit TmsDataFilter(bool StuffDots = true) : FStuffDots(StuffDots) {}
    // Text as it goes out: Text itself when nothing changes, else a copy made in Spare (whose
    // old content goes).
    std::string_view Filter(std::string_view Text, std::string& Spare);
    // What ends the data after the last chunk: the last line's end where it is missing, and
    // the "." line (without StuffDots, only that line end; nothing for an empty text).
    std::string_view Finish();

private:
    bool FStuffDots;
    // The DATA command's own line end comes before the text.
    bool FLineStart = true;
    // The last byte was a CR whose LF has not been seen yet.
    bool FPendingCR = false;
};

// The largest message sent as a BDAT chunk where the server offers CHUNKING (RFC 3030): a larger
// one goes after DATA as it is read, never held whole for a chunk; what BDAT saves is a round
// trip, which only a small message notices.
inline constexpr int64_t ChunkedMessageLimit = 1 << 20;

// What the client must know of a text before it names the message to the server.
struct TmsTextSurvey {
    int64_t Size = 0;
    bool EightBit = false; // a byte of 128 or more
    bool Nul = false;      // a zero byte
};

// Reads Text from its start.
TmsTextSurvey SurveyText(TStream& Text);

// How the session is protected: none, STARTTLS after EHLO, or TLS from the first byte.
enum TmsSecurity : uint8_t { secNone, secStartTLS, secImplicitTLS };

// A loopback address (127.0.0.0/8, ::1) or "localhost": the only hosts plain-text AUTH may go
// to, and only when the user allows it.
bool IsLoopbackHost(std::string_view Host);

class TmsSMTPClient : public TmsClientSocket {
public:
    explicit TmsSMTPClient(TComponent* AOwner = nullptr);
    std::string ClassName() const override { return "TmsSMTPClient"; }

    // The message to compose and send; not owned, cleared when that component goes.
    TmsMessage* MailMessage() const { return FMailMessage; }
    void SetMailMessage(TmsMessage* Value);

    // Envelope sender instead of the message's sender address, when not empty.
    const std::string& MailFrom() const { return FMailFrom; }
    void SetMailFrom(std::string Value) { FMailFrom = std::move(Value); }
    // Envelope recipients instead of the message's lists, when it has entries.
    TStringList& RecipientList() { return FRecipientList; }
    const TStringList& RecipientList() const { return FRecipientList; }
    // A ready message text sent after DATA instead of the composed message; not owned.
    TStream* MessageStream() const { return FMessageStream; }
    void SetMessageStream(TStream* Value) { FMessageStream = Value; }
    // The name sent with HELO instead of the local host name, when not empty.
    const std::string& HeloName() const { return FHeloName; }
    void SetHeloName(std::string Value) { FHeloName = std::move(Value); }

    TmsSecurity Security() const { return FSecurity; }
    void SetSecurity(TmsSecurity Value) { FSecurity = Value; }
    // With a user name the session authenticates (AUTH, with the mechanism AuthMethod picks
    // among those EHLO offers).
    const std::string& UserName() const { return FUserName; }
    void SetUserName(std::string Value) { FUserName = std::move(Value); }
    // Never logged: the transcript shows "****" in its place.
    void SetPassword(std::string Value) {
        FPassword = Value;
        WipeText(Value);
    }
    // How to log in: amAuto (the default) takes the strongest mechanism both sides have; a
    // named method takes its own mechanism or fails when the server does not offer it.
    TmsAuthMethod AuthMethod() const { return FAuthMethod; }
    void SetAuthMethod(TmsAuthMethod Value) { FAuthMethod = Value; }
    // The password is an OAuth2 access token: amAuto then logs in with OAUTHBEARER or XOAUTH2
    // only, and never sends a password as a token. amXOAuth2 and amOAuthBearer imply it.
    bool PasswordIsToken() const { return FPasswordIsToken; }
    void SetPasswordIsToken(bool Value) { FPasswordIsToken = Value; }
    // An extra CA certificate file (PEM) trusted beside the system's store.
    const std::string& CAFile() const { return FCAFile; }
    void SetCAFile(std::string Value) { FCAFile = std::move(Value); }
    // Lets AUTH go over an unencrypted session, to a loopback host only.
    bool AllowPlainTextAuth() const { return FAllowPlainTextAuth; }
    void SetAllowPlainTextAuth(bool Value) { FAllowPlainTextAuth = Value; }
    // The extension lines of the last EHLO reply (the keywords with their parameters).
    const TStringList& Extensions() const { return FExtensions; }
    // Seconds the whole Send or CheckConnection may take; 0 (the default) sets no bound. The
    // time-out still bounds each silence.
    int32_t Deadline() const { return FDeadline; }
    void SetDeadline(int32_t Value) { FDeadline = Value; }
    // What went wrong after the server had accepted the message (a QUIT refused or
    // unanswered); empty when nothing did. Send still succeeded.
    const std::string& Warning() const { return FWarning; }
    // The step that was running when the last Send or CheckConnection ended (ssAuth too when
    // AUTH was refused before connecting because it would go unencrypted), ssDone after success.
    TmsSmtpStage Stage() const { return FStage; }

    // Recipients the server refused in the last transaction.
    int RejectedCount() const { return FRejectedCount; }
    // The entries of RecipientList, else the addresses of the message's three lists.
    int RecipientCount() const;

    TNotifyEvent OnPreparing;
    TNotifyEvent OnSending;
    // The whole text is out and the end of the data goes next: from then on the message may
    // be delivered, so a caller that must not send it twice marks it here.
    TNotifyEvent OnDataEnding;
    // The whole text and the end of the data are out: the server's reply is awaited.
    TNotifyEvent OnDataSent;
    TNotifyEvent OnSent;
    TmsAddressRejectEvent OnAddressRejected;

    // Runs the whole dialogue. Returns when the server accepted the message (a QUIT that then
    // fails leaves a Warning) or, with every recipient refused and let go, after QUIT. A
    // server's refusal raises EmsServerError with its reply, after a QUIT when the session was
    // under way; a message that went out whole without the server's answer raises
    // EmsUnconfirmedError.
    void Send();
    // The session without a message: connect, greeting, EHLO, STARTTLS and AUTH as set up,
    // then QUIT. Raises as Send does; Stage tells which step failed.
    void CheckConnection();

    // EmsError "Host property must be assigned" when Host is empty.
    void CheckHost() const;
    // The line's first three characters as a signed decimal number; -1 when they are none.
    int ReplyCode(const std::string& Line) override;
    // CheckHost, then the connection; with secImplicitTLS also the TLS handshake.
    void Connect() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Connects and reads the greeting.
    void Open();
    // EHLO; HELO when the server does not know EHLO (500, 502, 504; RFC 5321 4.1.1.1).
    void Hello();
    // HELO with the name, then without it.
    void Helo();
    // STARTTLS and EHLO again, then AUTH, as set up.
    void Secure();
    // One transaction: the composed text, the envelope and the data.
    void SendMail();
    // Composes MailMessage into Text.
    void PrepareMessage(TStream& Text);
    // MAIL FROM with Parameters, then RCPT TO for each recipient.
    void SendEnvelope(const std::string& Parameters);
    // The composed text after DATA, or RSET with VerifyOnly.
    void SendData(TStream& Text);
    void Quit();

private:
    // EmsError before any connection for a send that could not be carried out as set up.
    void CheckSettings();
    // The same for the session's own settings (HELO name, user, security).
    void CheckSession();
    // Runs a session; an error that ends it carries the step that was running as a fact.
    void WithStage(const std::function<void()>& Run);
    // Open, the introduction, Transaction, QUIT; a server's refusal after the greeting ends
    // the session with QUIT.
    void Session(const std::function<void()>& Transaction);
    std::string HelloName();
    // This host's full name, looked up on a thread of its own while the event loop runs (the
    // resolver may take long); once a session.
    const std::string& LocalHostName();
    // QUIT once the message is accepted: its failure is only a Warning.
    void QuitAfterAcceptance();
    // The name the server's certificate must bear: Host as the user gave it, without the
    // brackets of an IPv6 literal.
    std::string PeerName() const;

    // ---- the extended session (extensions_and_auth.cpp)
    // EHLO; the reply's extension lines into Extensions. False when the server does not know
    // the command.
    bool Ehlo();
    // STARTTLS, the handshake, EHLO on the encrypted channel.
    void UpgradeToTLS();
    // The mechanisms of AuthMethod in order: the first that can begin runs, and its outcome is
    // the login's (no weaker one is tried after a refusal).
    void Authenticate();
    // What the choice of mechanisms depends on in this session.
    TmsAuthSituation AuthSituation() const;
    // The client's side of Login's mechanism, with its initial response in First; false when
    // this client cannot use it now (no SASL module, no Kerberos ticket), the reason in Skipped.
    bool BeginExchange(const TmsAuthLogin& Login, std::unique_ptr<TmsAuthExchange>& Exchange,
                       std::optional<std::string>& First, std::exception_ptr& Skipped);
    // AUTH and the challenges until the server's verdict.
    void RunExchange(const std::string& Mechanism, TmsAuthExchange& Exchange,
                     const std::optional<std::string>& First);
    // The answer to the last 334's challenge; an answer refused by the mechanism cancels the
    // exchange ("*") and ends the session.
    std::string AnswerChallenge(TmsAuthExchange& Exchange);
    // PLAIN, LOGIN and the tokens may go: over TLS, or to a loopback host when allowed.
    bool SecretMayGo() const;
    // An extension line with this keyword (and, when given, this parameter) was offered.
    bool Offers(std::string_view Keyword, std::string_view Parameter = {}) const;
    // The extension line of this keyword, if offered.
    std::optional<std::string_view> Extension(std::string_view Keyword) const;
    // QUIT, then EmsError with Message, Kind and Cause: the server lacks what the session or
    // the message needs.
    [[noreturn]] void Refuse(const std::string& Message, TmsErrorKind Kind, TmsErrorCause Cause);

    // The envelope of one send: its sender ("" for the null reverse-path) and its recipients in
    // the order they are sent, each checked and in A-labels.
    struct TEnvelope {
        std::string Sender;
        std::vector<std::string> Recipients;
    };
    // From MailFrom and RecipientList, else from the message; EInvalidAddress for the first
    // address that is no mailbox.
    TEnvelope ReadEnvelope() const;
    void SendRecipient(const std::string& Address);
    // Counts a refused recipient and asks OnAddressRejected; true when it lets the send go on.
    bool RecipientRefused(const std::string& Address);

    // ---- the text after DATA (data_filter.cpp)
    // The parameters of MAIL FROM for a text; refuses, before anything of the message is
    // sent, what this server cannot take (too large, 8-bit, non-ASCII addresses, a NUL).
    std::string MailParameters(const TmsTextSurvey& Survey);
    // A ready text not read yet (a pipe's) is read now, no further than the server's SIZE:
    // past it the send is refused before anything of it goes.
    void ReadWithinServerSize(TStream& Text);
    // A ready MIME text with 8-bit bytes, for a server without 8BITMIME, converted to 7 bits
    // into Into (RFC 6152 3); false when it cannot be, and then it goes as it is.
    static bool SevenBitCopy(TStream& Text, TMemoryStream& Into);
    // Why 8-bit text cannot go to a server without 8BITMIME, and what to do.
    std::string EightBitRefusal() const;
    // MAIL, every RCPT and DATA in one write, then their replies in order (RFC 2920).
    void SendPipelined(const std::string& Parameters, TStream& Text);
    // The replies to MAIL and every RCPT sent in one group: the refusal that ends the send,
    // or "" (refused recipients that OnAddressRejected lets go are only counted).
    std::string EnvelopeRefusal();
    // Whether the end of the data may go with QUIT in one write (RFC 2920 3.1: QUIT may end
    // a group), so the session ends one round trip sooner.
    bool QuitWithTheData() const { return Offers("PIPELINING"); }

    // ---- BDAT (chunking.cpp)
    // The message as one "BDAT n LAST" chunk (RFC 3030): no 354 to wait for. With PIPELINING
    // and a small message whose refused recipients cannot fail the send, MAIL, every RCPT,
    // the chunk and QUIT go in one write.
    void SendChunked(const std::string& Parameters, TStream& Text);
    // The chunk's bytes: Text with every line end CR LF and a final one, nothing stuffed; a
    // binary text exactly as it is.
    std::string ChunkOf(TStream& Text) const;
    // A binary text too large for one chunk: the envelope, then chunks of ChunkedMessageLimit,
    // the last "BDAT n LAST"; with PIPELINING the chunks go without waiting for each reply.
    void SendInChunks(const std::string& Parameters, TStream& Text);
    // MAIL and every RCPT (in one group with PIPELINING), their refusal raised; false when no
    // recipient is left.
    bool OpenEnvelope(const std::string& Parameters);
    // Commands, then the chunk, and QUIT with it when QuitWithTheData, in one write.
    void SendChunk(const std::vector<std::string>& Commands, const std::string& Chunk);
    // DATA, the text, then the server's verdict.
    void SendText(TStream& Text);
    // Text from its start in chunks, through the transparency filter, with a progress event
    // after each chunk that reports the positions of the original text; then the end of data,
    // and with it QUIT when QuitWithTheData.
    void SendFiltered(TStream& Text);
    // The reply to the end of data: OnDataSent, then 250 and OnSent. A reply that never comes
    // raises EmsUnconfirmedError.
    void AwaitAcceptance();
    // Runs Read, which reads replies once the whole message is out: a connection that breaks,
    // a time-out or Cancel there raise EmsUnconfirmedError.
    void ReadAfterTheData(const std::function<void()>& Read);
    // Sends Line; the reply's code.
    int Command(const std::string& Line);
    // The last reply as an error shows it: its last line, or all of it where the server gives
    // enhanced status codes.
    std::string ReplyText() const;
    [[noreturn]] void RaiseServerError() const;
    void Fire(const TNotifyEvent& Event);

    TmsMessage* FMailMessage = nullptr;
    std::string FMailFrom;
    TStringList FRecipientList;
    TStream* FMessageStream = nullptr;
    std::string FHeloName;
    std::optional<std::string> FLocalHostName; // looked up in this session
    int FRejectedCount = 0;
    // Read once when the send starts and carried to MAIL FROM and RCPT TO: a list changed under
    // an event handler changes nothing of the send under way.
    TEnvelope FEnvelope;
    TmsSecurity FSecurity = secNone;
    std::string FUserName;
    TSecretText FPassword;
    std::string FCAFile;
    bool FAllowPlainTextAuth = false;
    TmsAuthMethod FAuthMethod = amAuto;
    bool FPasswordIsToken = false;
    TStringList FExtensions;
    TmsSmtpStage FStage = ssDone;
    int32_t FDeadline = 0;
    bool FAccepted = false; // the server took the message in this session
    bool FQuitSent = false; // QUIT went with the end of the data: only its reply is left
    // The session was closed inside the data, so that no "." ends it: there is no QUIT to send.
    bool FDataAbandoned = false;
    // The text was composed with binary parts (BINARYMIME): BDAT only, its bytes as they are.
    bool FBinaryBody = false;
    std::string FWarning;
};

} // namespace tarvo
