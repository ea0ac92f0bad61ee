// The error classes of the mail components. Each derives directly from the platform's base
// exception: callers tell them apart by class, and there is no common mail base to catch.
#pragma once

#include "platform/exceptions.h"

namespace tarvo {

// General client error, such as "Host property must be assigned".
class EmsError : public Exception {
public:
    using Exception::Exception;
};

// A TLS peer whose certificate did not pass the check; the message says why.
class EmsCertificateError : public EmsError {
public:
    using EmsError::EmsError;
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
