/*
 * Turns the facts of an error into a sentence to show. TErrorText::Of looks at the cause first and
 * returns at once when that has a text; otherwise the kind decides, and where neither has one the
 * raiser's detail is shown. SystemReason serves both switches and falls back to the same detail,
 * so an error number with no wording here still shows what the raiser wrote.
 */
#include "app/desktop_services/error_text.h"

#include <cerrno>

namespace tarvo {

namespace {

QString Detail(const TmsErrorFacts& Facts) {
    return QString::fromStdString(Facts.Detail);
}

} // namespace

// The reasons a connection fails with most; the others as the system words them.
QString TErrorText::SystemReason(const TmsErrorFacts& Facts) {
    // With SystemError 0 no case matches and the detail is returned, so a caller need not test for
    // it first.
    switch (Facts.SystemError) {
    case ECONNREFUSED:
        return tr("Connection refused");
    case ETIMEDOUT:
        return tr("Connection timed out");
    case EHOSTUNREACH:
        return tr("No route to the host");
    case ENETUNREACH:
        return tr("The network is unreachable");
    case ENETDOWN:
        return tr("The network is down");
    case ECONNRESET:
        return tr("The connection was reset by the server");
    case ECONNABORTED:
        return tr("The connection was aborted");
    case EPIPE:
        return tr("The connection was closed");
    case EADDRNOTAVAIL:
        return tr("The address is not available");
    default:
        return Detail(Facts);
    }
}

QString TErrorText::Of(const TmsErrorFacts& Facts) {
    const QString host = QString::fromStdString(Facts.Host);
    switch (Facts.Cause) {
    case ecConnect:
        // The three values go into one arg call, which fills them in a single pass, so a "%1"
        // inside the host or the reason is not taken for a place to fill. Port 25 on localhost
        // with ECONNREFUSED gives "Cannot connect to localhost port 25: Connection refused".
        return tr("Cannot connect to %1 port %2: %3")
            .arg(host, QString::number(Facts.Port), SystemReason(Facts));
    case ecHostNotFound:
        return tr("Host not found: %1").arg(host);
    case ecTlsHandshake:
        // The TLS library's own reason is English wherever it is read.
        return Facts.SystemError != 0
                   ? tr("The encrypted connection could not be set up: %1").arg(SystemReason(Facts))
                   : tr("The encrypted connection could not be set up (%1)").arg(Detail(Facts));
    case ecCertificateExpired:
        return tr("The server's certificate has expired");
    case ecCertificateNameMismatch:
        return tr("The server's certificate is made out to another name");
    case ecCertificateUntrusted:
        return tr("The server's certificate is not signed by a trusted authority");
    case ecNoStartTLS:
        return tr("The server does not offer STARTTLS");
    case ecNoAuthMechanism:
        return tr("The server offers no way of logging in that Tarvo can use");
    case ecAuthUnencrypted:
        return tr("The password is only sent over an encrypted connection");
    case ecNoHost:
        return tr("No SMTP server is set");
    case ecNulInMessage:
        return tr("The message holds a NUL byte, which SMTP cannot carry");
    case ecAuthMethodNotOffered:
        return tr("The server does not offer the login method the settings name");
    case ecServerSignature:
        return tr("The server could not prove that it knows the password");
    case ecAuthCannotBegin:
        return tr("This login method cannot be used here now");
    case ecSaslUnavailable:
        return tr("This login method is not available: the SASL module could not be loaded");
    // These causes have no text of their own, and a cause the switch does not name passes it too,
    // as there is no default; both are then worded by their kind.
    case ecServerReply:
    case ecMessageTooLarge:
    case ecEightBitRefused:
    case ecAddressNotASCII:
    case ecGeneral:
        break;
    }
    switch (Facts.Kind) {
    case ekTimedOut:
        return tr("The server did not answer in time");
    case ekCanceled:
        return tr("Canceled");
    case ekUnconfirmed:
        return tr("The server did not confirm the message; it may have been delivered.");
    case ekNetwork:
        return SystemReason(Facts);
    default:
        return Detail(Facts);
    }
}

QString ShownErrorText(const std::exception& Error) {
    return TErrorText::Of(ErrorFacts(Error));
}

} // namespace tarvo
