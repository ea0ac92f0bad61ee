// The one classification of errors: every error class, and the kinds a raiser gives EmsError.
#include "mail/core/errors.h"
#include "mail/net/socket_binding.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvo;

namespace {

// TError is deduced from the argument, so make_exception_ptr stores exactly that class. Each error
// is thus classified twice, once as an object and once as a caught exception whose type has to be
// found again.
template <class TError> TmsErrorKind KindOf(TError Error) {
    const TmsErrorKind direct = ErrorKind(Error);
    // The caught form must agree with the direct one.
    EXPECT_EQ(ErrorKind(std::make_exception_ptr(Error)), direct);
    return direct;
}

TEST(ErrorKind, EveryClassHasItsKind) {
    // A null exception_ptr means that nothing was thrown, which is a kind of its own and not an
    // error.
    EXPECT_EQ(ErrorKind(std::exception_ptr()), ekNone);
    EXPECT_EQ(KindOf(EmsServerError("550 no such user")), ekRefused);
    EXPECT_EQ(KindOf(EWinsockError("Connection refused")), ekNetwork);
    EXPECT_EQ(KindOf(EmsTimedOutError()), ekTimedOut);
    EXPECT_EQ(KindOf(EmsCanceledError()), ekCanceled);
    EXPECT_EQ(KindOf(EmsCertificateError("Certificate check failed: x")), ekSecurity);
    EXPECT_EQ(KindOf(EmsUnconfirmedError()), ekUnconfirmed);
    EXPECT_EQ(KindOf(EMessageError("The address of sender is required")), ekInput);
    EXPECT_EQ(KindOf(EMessageParserError("Cannot find boundary")), ekInput);
    EXPECT_EQ(KindOf(EFOpenError("/nowhere")), ekInput);
    EXPECT_EQ(KindOf(std::runtime_error("x")), ekInput);
    // A thrown int has no std::exception base; it still gets a kind, the same one as an unlisted
    // std::exception.
    EXPECT_EQ(ErrorKind(std::make_exception_ptr(42)), ekInput);
}

TEST(ErrorKind, EmsErrorCarriesTheRaisersKind) {
    // Without a second argument the kind is ekInput; a raiser has to name any other.
    EXPECT_EQ(KindOf(EmsError("Host property must be assigned")), ekInput);
    EXPECT_EQ(KindOf(EmsError("TLS handshake failed: x", ekSecurity)), ekSecurity);
    EXPECT_EQ(KindOf(EmsError("Reply line too long", ekProtocol)), ekProtocol);
    EXPECT_EQ(EmsUnconfirmedError().Message(),
              "The server did not confirm the message; it may have been delivered.");
}

// The raiser reads the reply once; callers read the facts.
TEST(ErrorFacts, AServerErrorCarriesItsReplyCodeAndEnhancedStatus) {
    // The code must be exactly three digits, so "5540" and "55" give 0, and without a code no
    // status is read. The status must begin with the same digit as the code: "550 4.1.1" keeps 550
    // but drops the status. A part of four digits or a trailing letter drops it too.
    const struct {
        std::string Reply;
        int Code;
        std::string Status;
    } cases[] = {
        {"550 5.1.1 no such user", 550, "5.1.1"},
        {"535 5.7.8 Authentication credentials invalid", 535, "5.7.8"},
        {"451 4.3.0", 451, "4.3.0"},
        {"552 5.3.4\n552 5.3.4 again", 552, "5.3.4"}, // every line of the reply, joined
        {"250-2.0.0 first", 250, "2.0.0"},
        {"550 4.1.1 class of another reply", 550, ""},
        {"550 5.1 too short", 550, ""},
        {"550 5.1234.1 too long", 550, ""},
        {"550 5.1.1x", 550, ""},
        {"554 no status", 554, ""},
        {"554", 554, ""},
        {"5540 x", 0, ""},
        {"55", 0, ""},
        {"abc 5.1.1", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        const EmsServerError error(c.Reply);
        EXPECT_EQ(error.ReplyCode(), c.Code) << c.Reply;
        EXPECT_EQ(error.EnhancedStatus(), c.Status) << c.Reply;
        // Parsing leaves the text alone: the message is the reply as received, even when no code
        // could be read.
        EXPECT_EQ(error.Message(), c.Reply);
        EXPECT_EQ(error.Facts().Cause, ecServerReply);
    }
}

TEST(ErrorFacts, TheTextIsMadeFromTheFacts) {
    // The cause picks the sentence. With ecConnect, host, port and the system's text are all put
    // into it.
    TmsErrorFacts connect = MakeFacts(ekNetwork, "Connection refused", ecConnect);
    connect.Host = "mail.example";
    connect.Port = 587;
    EXPECT_EQ(ErrorText(connect), "Cannot connect to mail.example port 587: Connection refused");
    // Only the cause differs from the facts above, yet the port and the "Connection refused" text
    // are left out.
    TmsErrorFacts unknown = connect;
    unknown.Cause = ecHostNotFound;
    EXPECT_EQ(ErrorText(unknown), "Host not found: mail.example");
    EXPECT_EQ(ErrorText(MakeFacts(ekSecurity, "TLS handshake failed: x", ecTlsHandshake)),
              "TLS handshake failed: x");
    // An error without a record of its own: its kind and its text.
    const TmsErrorFacts file = ErrorFacts(EFOpenError("/nowhere"));
    EXPECT_EQ(file.Kind, ekInput);
    EXPECT_EQ(ErrorText(file), "Cannot open file /nowhere");
    EXPECT_EQ(SystemErrorName(ECONNREFUSED), "ECONNREFUSED");
    // Zero is no error number, so it has no name, not even a placeholder.
    EXPECT_EQ(SystemErrorName(0), "");
}

// A step set once stays: the innermost session step is the one that failed.
TEST(ErrorFacts, TheFirstStepSetStays) {
    EmsTimedOutError error;
    // The step is optional, so "not known yet" can be told from every real step.
    EXPECT_FALSE(error.Facts().Step.has_value());
    error.SetStep(ssGreeting);
    // This second call must be ignored, so outer code can set its own step on a passing error
    // without hiding the inner one.
    error.SetStep(ssQuit);
    EXPECT_EQ(error.Facts().Step, ssGreeting);
}

} // namespace
