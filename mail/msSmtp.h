// The SMTP client: one message delivered to a server in one blocking call, Send (connect,
// greeting, HELO, MAIL FROM, RCPT TO for each recipient, DATA with the message text, QUIT),
// while every wait keeps the interface alive. The transparency filter for the text after
// DATA lives in msSmtp_data.cpp.
#pragma once

#include "Mssocket.h"
#include "platform/component.h"
#include "platform/stringlist.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

class TmsMessage;
class TStream;

// SMTP transparency for a message text sent after DATA, fed chunk by chunk: a line that begins
// with "." gets one more in front, so no line of the text can end the data early. A line
// begins at the start of the text and after every LF; the state carries over between chunks,
// so a line may straddle two of them.
class TmsDataFilter {
public:
    // Text with the leading dots doubled: Text itself when it has none, else a copy made in
    // Spare (whose old content goes).
    std::string_view Filter(std::string_view Text, std::string& Spare);
    // The text so far is empty or ends with CR LF, so the end-of-data line can follow at once.
    bool AtLineEnd() const { return FLast[0] == '\r' && FLast[1] == '\n'; }

private:
    // The last two bytes seen; the DATA command's own line end comes before the text.
    char FLast[2] = {'\r', '\n'};
};

// How the session is protected: none (plain HELO), STARTTLS after EHLO, or TLS from the first
// byte.
enum TmsSecurity : uint8_t { secNone, secStartTLS, secImplicitTLS };

// The step of a session that was running when Send or CheckConnection ended.
enum TmsSmtpStage : uint8_t {
    ssConnect,  // resolving and connecting (the implicit TLS handshake included)
    ssGreeting, // the server's first reply
    ssHello,    // HELO or EHLO
    ssStartTLS, // STARTTLS, its handshake and the EHLO after it
    ssAuth,     // AUTH
    ssMail,     // the envelope and the data
    ssQuit,     // QUIT
    ssDone      // the session ended well
};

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
    // With a user name the session authenticates (AUTH PLAIN or LOGIN, as EHLO offers).
    const std::string& UserName() const { return FUserName; }
    void SetUserName(std::string Value) { FUserName = std::move(Value); }
    // Never logged: the transcript shows "****" in its place.
    void SetPassword(std::string Value) { FPassword = std::move(Value); }
    // An extra CA certificate file (PEM) trusted beside the system's store.
    const std::string& CAFile() const { return FCAFile; }
    void SetCAFile(std::string Value) { FCAFile = std::move(Value); }
    // Lets AUTH go over an unencrypted session, to a loopback host only.
    bool AllowPlainTextAuth() const { return FAllowPlainTextAuth; }
    void SetAllowPlainTextAuth(bool Value) { FAllowPlainTextAuth = Value; }
    // The extension lines of the last EHLO reply (the keywords with their parameters).
    const TStringList& Extensions() const { return FExtensions; }
    // The step that was running when the last Send or CheckConnection ended (ssAuth too when
    // AUTH was refused before connecting because it would go unencrypted), ssDone after success.
    TmsSmtpStage Stage() const { return FStage; }

    // Recipients the server refused in the last transaction.
    int RejectedCount() const { return FRejectedCount; }
    // The entries of RecipientList, else the addresses of the message's three lists.
    int RecipientCount() const;

    TNotifyEvent OnPreparing;
    TNotifyEvent OnSending;
    TNotifyEvent OnSent;
    TmsAddressRejectEvent OnAddressRejected;

    // Runs the whole dialogue. Returns when QUIT was answered 221; a server's refusal raises
    // EmsServerError with its reply line, after a QUIT when the session was under way.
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
    // Introduces the client with HELO.
    void Helo();
    // EHLO, then STARTTLS and EHLO again, then AUTH, as set up.
    void Secure();
    // One transaction: the composed text, the envelope and the data.
    void SendMail();
    // Composes MailMessage into Text.
    void PrepareMessage(TStream& Text);
    void SendEnvelope();
    // The composed text after DATA, or RSET with VerifyOnly.
    void SendData(TStream& Text);
    // MessageStream after DATA.
    void SendRawData();
    void Quit();

private:
    // EmsError before any connection for a send that could not be carried out as set up.
    void CheckSettings();
    // The same for the session's own settings (HELO name, user, security).
    void CheckSession();
    // Security or a user name asks for the extended session (EHLO).
    bool Extended() const { return FSecurity != secNone || !FUserName.empty(); }
    // Open, the introduction, Transaction, QUIT; a server's refusal after the introduction
    // ends the session with QUIT.
    void Session(const std::function<void()>& Transaction);
    std::string HelloName() const;
    // The name the server's certificate must bear: Host as the user gave it, without the
    // brackets of an IPv6 literal.
    std::string PeerName() const;

    // ---- the extended session (msSmtp_auth.cpp)
    // EHLO; the reply's extension lines into Extensions.
    void Ehlo();
    // STARTTLS, the handshake, EHLO on the encrypted channel.
    void UpgradeToTLS();
    void Authenticate();
    void AuthPlain();
    void AuthLogin();
    // An extension line with this keyword (and, when given, this parameter) was offered.
    bool Offers(std::string_view Keyword, std::string_view Parameter = {}) const;
    // QUIT, then EmsError with Message: the server lacks what the session needs.
    [[noreturn]] void Refuse(const std::string& Message);

    // The envelope's sender and recipients, in the order they are sent.
    std::string EnvelopeSender() const;
    template <class TVisit> void ForEachRecipient(TVisit&& Visit) const;
    void SendRecipient(const std::string& Address);
    // DATA, the text with the dots doubled, the end-of-data line, then OnSent.
    void SendText(TStream& Text);
    // Text from its start in chunks, through the transparency filter, with a progress event
    // after each chunk that reports the positions of the original text.
    void SendFiltered(TStream& Text);
    // Sends Line; the reply's code.
    int Command(const std::string& Line);
    [[noreturn]] void RaiseServerError() const;
    void Fire(const TNotifyEvent& Event);

    TmsMessage* FMailMessage = nullptr;
    std::string FMailFrom;
    TStringList FRecipientList;
    TStream* FMessageStream = nullptr;
    std::string FHeloName;
    int FRejectedCount = 0;
    TmsSecurity FSecurity = secNone;
    std::string FUserName;
    std::string FPassword;
    std::string FCAFile;
    bool FAllowPlainTextAuth = false;
    TStringList FExtensions;
    TmsSmtpStage FStage = ssDone;
};

} // namespace tarvo
