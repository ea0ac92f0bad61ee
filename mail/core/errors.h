// The error classes of the mail components, the facts they carry, the one place where an error
// is sorted into the kind of failure it is, and the one place where facts become a text. Each
// class derives directly from the platform's base exception: callers that need more than the
// kind tell them apart by class, or read the facts, never the text.
#pragma once

#include "platform/exceptions.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// What kind of failure ended an operation: what the user and a script are told, and what may
// be tried next.
enum TmsErrorKind : uint8_t {
    ekNone,        // no error
    ekRefused,     // the server said no; the message is its reply
    ekNetwork,     // the connection could not be made, or it broke
    ekTimedOut,    // no answer within the time-out
    ekCanceled,    // the user canceled
    ekSecurity,    // the certificate or the TLS session
    ekInput,       // bad input: the settings, the message, a file, the command line
    ekProtocol,    // the server answered with something its protocol does not allow
    ekUnconfirmed, // the message went out whole but the server never confirmed it
};

// What exactly went wrong, where a caller acts on more than the kind.
enum TmsErrorCause : uint8_t {
    ecGeneral,                 // the detail says it all
    ecServerReply,             // the server's reply (its code, its enhanced status)
    ecConnect,                 // the connection to Host and Port could not be made
    ecHostNotFound,            // Host has no address
    ecTlsHandshake,            // the TLS session could not be set up
    ecCertificateExpired,      // the peer's certificate
    ecCertificateNameMismatch, //   is not made out to the host
    ecCertificateUntrusted,    //   or no trusted authority signed it
    ecNoStartTLS,              // the server offers no STARTTLS
    ecNoAuthMechanism,         // nor a login the client can use
    ecAuthUnencrypted,         // the password would go in plain text
    ecNoHost,                  // no server is set
    ecMessageTooLarge,         // the message itself cannot go to this server:
    ecEightBitRefused,         //   8-bit data without 8BITMIME,
    ecNulInMessage,            //   a NUL byte,
    ecAddressNotASCII,         //   an address beyond ASCII without SMTPUTF8
    ecAuthMethodNotOffered,    // the login method the user named is not offered
    ecServerSignature,         // the server could not prove it knows the password (SCRAM)
    ecAuthCannotBegin,         // this client cannot use the mechanism now (GSSAPI, no ticket)
    ecSaslUnavailable,         // the SASL module cannot be loaded
};

// The step of a session that was running when Send or CheckConnection ended.
enum TmsSmtpStage : uint8_t {
    ssConnect,  // resolving and connecting (the implicit TLS handshake included)
    ssGreeting, // the server's first reply
    ssHello,    // EHLO, or HELO after it
    ssStartTLS, // STARTTLS, its handshake and the EHLO after it
    ssAuth,     // AUTH
    ssMail,     // the envelope and the data
    ssQuit,     // QUIT
    ssDone      // the session ended well
};

// What an error knows of its failure, set where it is raised (the SMTP client from the reply,
// the socket layer from errno) and read by whoever decides what follows.
struct TmsErrorFacts {
    TmsErrorKind Kind = ekInput;
    TmsErrorCause Cause = ecGeneral;
    std::optional<TmsSmtpStage> Step; // the session's step; none outside a session
    int ReplyCode = 0;                // the server's reply code; 0 without a reply
    std::string EnhancedStatus;       // its enhanced status code (RFC 3463), "5.7.8"
    int SystemError = 0;              // errno of the call that failed; 0 for none
    std::string Host;                 // the server being reached, when that matters
    uint16_t Port = 0;
    std::string Detail; // the rest in words: the reply, the system's or the library's reason
};

// MakeFacts, ErrorText and the constructors of EmsError, its subclasses, the time-out and the
// cancel are written in this header: the engine modules loaded at run time (mail/crypto/gpgme/)
// raise these errors and link nothing of the library.

// Facts of a kind and a cause, told in Detail; the raiser adds what more it knows.
inline TmsErrorFacts MakeFacts(TmsErrorKind Kind, std::string Detail,
                               TmsErrorCause Cause = ecGeneral) {
    TmsErrorFacts facts;
    facts.Kind = Kind;
    facts.Cause = Cause;
    facts.Detail = std::move(Detail);
    return facts;
}

// The text of an error with these facts, as the user reads it.
inline std::string ErrorText(const TmsErrorFacts& Facts) {
    switch (Facts.Cause) {
    case ecConnect:
        return "Cannot connect to " + Facts.Host + " port " + std::to_string(Facts.Port) + ": " +
               Facts.Detail;
    case ecHostNotFound:
        return "Host not found: " + Facts.Host;
    default:
        return Facts.Detail;
    }
}
// errno's symbolic name, "ECONNREFUSED"; empty for 0 or a number the system does not name.
std::string SystemErrorName(int Errno);
// The reply code a server's reply text begins with ("550 ...", "421-..."); 0 for none.
int ReplyCodeOf(std::string_view Reply);
// The enhanced status code after the reply code ("550 5.1.1 ..."), when its class agrees with
// the reply's; empty when there is none.
std::string EnhancedStatusOf(std::string_view Reply);

// The facts of the mail components' errors; the other classes derive from it beside Exception.
class TmsErrorRecord {
public:
    explicit TmsErrorRecord(TmsErrorFacts Facts) : FFacts(std::move(Facts)) {}
    virtual ~TmsErrorRecord() = default;
    TmsErrorRecord(const TmsErrorRecord&) = default;
    TmsErrorRecord& operator=(const TmsErrorRecord&) = default;

    const TmsErrorFacts& Facts() const noexcept { return FFacts; }
    // The session step the error passed through last; the first one set stays.
    void SetStep(TmsSmtpStage Step) {
        if (!FFacts.Step)
            FFacts.Step = Step;
    }

private:
    TmsErrorFacts FFacts;
};

// The kind of Error. Errors the mail components do not raise (the platform's, the standard
// library's) are bad input.
TmsErrorKind ErrorKind(const std::exception& Error);
// The same for a caught error; ekNone for none.
TmsErrorKind ErrorKind(const std::exception_ptr& Error);
// The facts of any error: its record's, or its kind and text for an error without one.
TmsErrorFacts ErrorFacts(const std::exception& Error);

// General client error, such as "Host property must be assigned"; the raiser says its kind.
class EmsError : public Exception, public TmsErrorRecord {
public:
    explicit EmsError(std::string Message, TmsErrorKind Kind = ekInput,
                      TmsErrorCause Cause = ecGeneral)
        : EmsError(MakeFacts(Kind, std::move(Message), Cause)) {}
    // An error whose text is made from its facts.
    explicit EmsError(TmsErrorFacts Facts)
        : Exception(ErrorText(Facts)), TmsErrorRecord(std::move(Facts)) {}
    TmsErrorKind Kind() const noexcept { return Facts().Kind; }
};

// A TLS peer whose certificate did not pass the check; the message says why.
class EmsCertificateError : public EmsError {
public:
    explicit EmsCertificateError(std::string Message, TmsErrorCause Cause = ecCertificateUntrusted)
        : EmsError(std::move(Message), ekSecurity, Cause) {}
};

// The whole message went out, and then the connection ended, the time ran out or the user
// canceled before the server's reply to it.
class EmsUnconfirmedError : public EmsError {
public:
    EmsUnconfirmedError()
        : EmsError("The server did not confirm the message; it may have been delivered.",
                   ekUnconfirmed) {}
};

// A server refused: the message is its reply, whose code and enhanced status are its facts.
class EmsServerError : public Exception, public TmsErrorRecord {
public:
    explicit EmsServerError(std::string Reply);
    int ReplyCode() const noexcept { return Facts().ReplyCode; }
    const std::string& EnhancedStatus() const noexcept { return Facts().EnhancedStatus; }
};

class EmsTimedOutError : public Exception, public TmsErrorRecord {
public:
    EmsTimedOutError()
        : Exception("Operation timed out"),
          TmsErrorRecord(MakeFacts(ekTimedOut, "Operation timed out")) {}
};

class EmsCanceledError : public Exception, public TmsErrorRecord {
public:
    EmsCanceledError()
        : Exception("Operation has been canceled"),
          TmsErrorRecord(MakeFacts(ekCanceled, "Operation has been canceled")) {}
};

// Errors of the message components.
class EMessageError : public Exception {
public:
    using Exception::Exception;
};

// The parser's own errors; they end a parse with the original text stored as an attachment.
class EMessageParserError : public Exception {
public:
    using Exception::Exception;
};

} // namespace tarvo
