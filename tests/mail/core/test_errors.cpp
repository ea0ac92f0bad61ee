// The one classification of errors: every error class, and the kinds a raiser gives EmsError.
#include "mail/core/errors.h"
#include "mail/net/socket_binding.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvo;

namespace {

template <class TError> TmsErrorKind KindOf(TError Error) {
    const TmsErrorKind direct = ErrorKind(Error);
    // The caught form must agree with the direct one.
    EXPECT_EQ(ErrorKind(std::make_exception_ptr(Error)), direct);
    return direct;
}

TEST(ErrorKind, EveryClassHasItsKind) {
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
    EXPECT_EQ(ErrorKind(std::make_exception_ptr(42)), ekInput);
}

TEST(ErrorKind, EmsErrorCarriesTheRaisersKind) {
    EXPECT_EQ(KindOf(EmsError("Host property must be assigned")), ekInput);
    EXPECT_EQ(KindOf(EmsError("TLS handshake failed: x", ekSecurity)), ekSecurity);
    EXPECT_EQ(KindOf(EmsError("Reply line too long", ekProtocol)), ekProtocol);
    EXPECT_EQ(EmsUnconfirmedError().Message(),
              "The server did not confirm the message; it may have been delivered.");
}

} // namespace
