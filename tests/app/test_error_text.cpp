// The window's text of an error, made from its facts when shown: in the windows' language,
// with the host, port and the system's reason filled in, and a server's own words as it wrote
// them.
#include "app/desktop_services/error_text.h"
#include "app/desktop_services/window_language.h"
#include "apptest.h"

#include <QTest>
#include <cerrno>

using namespace tarvo;
using namespace tarvo::test;

// The data table keeps each cell in a QVariant, so TmsErrorFacts has to be known as a metatype
// before addColumn and QFETCH can carry it. The macro specialises a Qt template and must therefore
// stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(tarvo::TmsErrorFacts)

namespace {

// Every row shares this host and port, so an expected text shows whether the message uses them.
// The default Detail is a marker: a row that leaves it alone but expects other words proves that
// the text came from the other facts.
TmsErrorFacts Facts(TmsErrorKind Kind, TmsErrorCause Cause, int Errno = 0,
                    std::string Detail = "as the raiser wrote it") {
    TmsErrorFacts facts = MakeFacts(Kind, std::move(Detail), Cause);
    facts.SystemError = Errno;
    facts.Host = "mail.example";
    facts.Port = 587;
    return facts;
}

// Takes a copy of the default locale when built and puts it back when destroyed, which also
// happens when a failed check leaves the test function early.
struct TLocaleKept {
    ~TLocaleKept() { QLocale::setDefault(Kept); }
    QLocale Kept;
};

} // namespace

class TestErrorText : public QObject {
    Q_OBJECT

private slots:
    void textFromTheFacts_data() {
        QTest::addColumn<QString>("language"); // empty: none installed
        QTest::addColumn<TmsErrorFacts>("facts");
        QTest::addColumn<QString>("text");
        // Used in two rows: the German one expects the reason translated too, although Detail is
        // English here.
        const auto refused = Facts(ekNetwork, ecConnect, ECONNREFUSED, "Connection refused");
        QTest::newRow("refused") << "" << refused
                                 << "Cannot connect to mail.example port 587: Connection refused";
        QTest::newRow("a reason without a text of its own")
            << "" << Facts(ekNetwork, ecConnect, EACCES, "Permission denied")
            << "Cannot connect to mail.example port 587: Permission denied";
        QTest::newRow("host not found")
            << "" << Facts(ekNetwork, ecHostNotFound) << "Host not found: mail.example";
        // Detail is only the marker here, so the expected sentence has to come from the kind and
        // ECONNRESET.
        QTest::newRow("broken off") << "" << Facts(ekNetwork, ecGeneral, ECONNRESET)
                                    << "The connection was reset by the server";
        QTest::newRow("no server set") << "" << Facts(ekInput, ecNoHost) << "No SMTP server is set";
        QTest::newRow("timed out")
            << "" << Facts(ekTimedOut, ecGeneral) << "The server did not answer in time";
        QTest::newRow("TLS library's reason")
            << "" << Facts(ekSecurity, ecTlsHandshake, 0, "wrong version number")
            << "The encrypted connection could not be set up (wrong version number)";
        QTest::newRow("server's reply")
            << "" << Facts(ekRefused, ecServerReply, 0, "550 5.1.1 no") << "550 5.1.1 no";
        QTest::newRow("a general error")
            << "" << Facts(ekInput, ecGeneral) << "as the raiser wrote it";
        QTest::newRow("German: refused")
            << "de" << refused
            << QString::fromUtf8("Keine Verbindung zu mail.example, Port 587: Verbindung "
                                 "abgelehnt");
        QTest::newRow("German: server's reply as written")
            << "de" << Facts(ekRefused, ecServerReply, 0, "550 5.1.1 no") << "550 5.1.1 no";
        QTest::newRow("Finnish: certificate")
            << "fi" << Facts(ekSecurity, ecCertificateExpired)
            << QString::fromUtf8("Palvelimen varmenne on vanhentunut");
    }
    void textFromTheFacts() {
        QFETCH(QString, language);
        QFETCH(TmsErrorFacts, facts);
        QFETCH(QString, text);
        // Built before the translations are installed, to catch the locale as it was, and
        // destroyed after them, as locals go in reverse order.
        const TLocaleKept locale;
        TTranslations translations;
        if (!language.isEmpty()) {
            translations = InstallTranslations(UiLocale(language));
            // Tells a catalogue that did not load apart from a wrong translation, which the
            // comparison below would otherwise report alike.
            QVERIFY(translations.Program);
        }
        QCOMPARE(TErrorText::Of(facts), text);
    }
};

TARVO_APP_TEST(TestErrorText)
#include "test_error_text.moc"
