// The error classes of the mail components, and the one place where an error is sorted into
// the kind of failure it is. Each class derives directly from the platform's base exception:
// callers that need more than the kind tell them apart by class.
#pragma once

#include "platform/exceptions.h"

#include <cstdint>
#include <exception>
#include <string>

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

// The kind of Error. Errors the mail components do not raise (the platform's, the standard
// library's) are bad input.
TmsErrorKind ErrorKind(const std::exception& Error);
// The same for a caught error; ekNone for none.
TmsErrorKind ErrorKind(const std::exception_ptr& Error);

// General client error, such as "Host property must be assigned"; the raiser says its kind.
class EmsError : public Exception {
public:
    explicit EmsError(std::string Message, TmsErrorKind Kind = ekInput)
        : Exception(std::move(Message)), FKind(Kind) {}
    TmsErrorKind Kind() const noexcept { return FKind; }

private:
    TmsErrorKind FKind;
};

// A TLS peer whose certificate did not pass the check; the message says why.
class EmsCertificateError : public EmsError {
public:
    explicit EmsCertificateError(std::string Message) : EmsError(std::move(Message), ekSecurity) {}
};

// The whole message went out, and then the connection ended, the time ran out or the user
// canceled before the server's reply to it.
class EmsUnconfirmedError : public EmsError {
public:
    EmsUnconfirmedError()
        : EmsError("The server did not confirm the message; it may have been delivered.",
                   ekUnconfirmed) {}
};

// A server refused: the message is its reply line.
class EmsServerError : public Exception {
public:
    using Exception::Exception;
};

class EmsTimedOutError : public Exception {
public:
    EmsTimedOutError() : Exception("Operation timed out") {}
};

class EmsCanceledError : public Exception {
public:
    EmsCanceledError() : Exception("Operation has been canceled") {}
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
