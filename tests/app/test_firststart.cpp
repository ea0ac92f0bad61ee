// The first start: the dialog that asks who sends and proposes the server, from the provider
// table, from the domain's SRV record (answered here by the resolver hook), or as smtp. and
// the domain; Save writes the settings, Skip keeps the defaults.
#include "app/oauth/sign_in_box.h"
#include "app/settings/first_start_dialog.h"
#include "apptest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// A window over a settings file that does not exist yet, whose first start runs Action in the
// dialog while it is up, the resolver answering Answer for every name (recorded in Asked).
struct TFirstStart {
    TFirstStart(std::optional<TSrvRecord> Answer, std::function<void(TFirstStartForm&)> Action)
        : Form(Dir.File("tarvo/tarvo.ini")) {
        Form.OnFirstStart = [this, Answer, Action](TMainForm& owner) {
            TFirstStartForm dialog(owner);
            dialog.SrvLookup = [this, Answer](QObject* context, const QString& name,
                                              std::function<void(std::optional<TSrvRecord>)> done) {
                Asked << name;
                // Later, as a resolver answers.
                QTimer::singleShot(20, context, [done, Answer] { done(Answer); });
            };
            WhenModal([&dialog, Action](QWidget*) {
                Action(dialog);
                if (dialog.isVisible())
                    dialog.reject();
            });
            dialog.exec();
            Shown = true;
        };
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        // The dialog waits for the event loop, which may not have run it by the exposure.
        QTRY_VERIFY_WITH_TIMEOUT(Shown, 10000);
    }
    TAppSettings Written() const { return ReadAppSettings(Dir.File("tarvo/tarvo.ini")); }

    TempDir Dir;
    TMainForm Form;
    QStringList Asked;
    bool Shown = false;
};

void TypeAddress(TFirstStartForm& Dialog, const QString& Address) {
    Dialog.eName->setText(QStringLiteral("Ann Example"));
    Dialog.eAddress->setText(Address);
}

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

private slots:
    // A provider of the table: its server at once, no DNS asked; Save writes everything.
    void providerFromTheTable() {
        TFirstStart start(std::nullopt, [](TFirstStartForm& dialog) {
            // The name proposed is the account's, not the program's.
            const std::string account = DefaultSenderName();
            QCOMPARE(dialog.eName->text(),
                     QString::fromStdString(account.empty() ? std::string("Tarvo") : account));
            TypeAddress(dialog, QStringLiteral("ann@GMail.com"));
            QTRY_COMPARE(dialog.eServer->text(), QStringLiteral("smtp.gmail.com"));
            QCOMPARE(dialog.ePort->text(), QStringLiteral("587"));
            QCOMPARE(dialog.cbSecurity->currentText(), QStringLiteral("STARTTLS"));
            QCOMPARE(dialog.eUserName->text(), QStringLiteral("ann@GMail.com"));
            QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        });
        QVERIFY(start.Shown);
        QCOMPARE(start.Asked, QStringList());
        const TAppSettings written = start.Written();
        QCOMPARE(written.SmtpHost, std::string("smtp.gmail.com"));
        QCOMPARE(written.SmtpPort, 587);
        QCOMPARE(written.Security, std::string("starttls"));
        QCOMPARE(written.UserName, std::string("ann@GMail.com"));
        QCOMPARE(written.Email, std::string("ann@GMail.com"));
        QCOMPARE(written.SenderName, std::string("Ann Example"));
        QCOMPARE(written.Organization, std::string());
        QCOMPARE(start.Form.AppSettings().SmtpHost, std::string("smtp.gmail.com"));
    }

    // The table's providers that sign in with OAuth2 pick theirs in the sign-in box, and the
    // file keeps it; others leave the box at a password.
    void providerSignsInWithOAuth2_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Google") << "ann@gmail.com"
                                << "Google"
                                << "google";
        QTest::newRow("Microsoft") << "ann@outlook.com"
                                   << "Microsoft"
                                   << "microsoft";
        QTest::newRow("password") << "ann@posteo.de"
                                  << ""
                                  << "";
    }
    void providerSignsInWithOAuth2() {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        TFirstStart start(std::nullopt, [&](TFirstStartForm& dialog) {
            TypeAddress(dialog, address);
            QTRY_VERIFY(!dialog.eServer->text().startsWith(QStringLiteral("localhost")));
            QCOMPARE(dialog.gbOAuth->cbProvider->currentIndex() > 0, !shown.isEmpty());
            if (!shown.isEmpty())
                QCOMPARE(dialog.gbOAuth->cbProvider->currentText(), shown);
            QCOMPARE(dialog.gbOAuth->btnSignIn->isEnabled(), !shown.isEmpty());
            dialog.gbOAuth->eClientId->setText(QStringLiteral("my-client"));
            QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        });
        QCOMPARE(QString::fromStdString(start.Written().OAuth.Provider), kept);
        QCOMPARE(start.Written().OAuth.ClientId, std::string("my-client"));
    }

    // Another domain: smtp. and the domain at first, then what the SRV record says.
    void serverFromTheSrvRecord_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("security");
        QTest::newRow("SRV answer") << true << "mail.example.org"
                                    << "465"
                                    << "TLS";
        QTest::newRow("no record") << false << "smtp.example.org"
                                   << "587"
                                   << "STARTTLS";
    }
    void serverFromTheSrvRecord() {
        QFETCH(bool, answered);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, security);
        const std::optional<TSrvRecord> answer =
            answered ? std::optional<TSrvRecord>(TSrvRecord{"mail.example.org", 465})
                     : std::nullopt;
        TFirstStart start(answer, [&](TFirstStartForm& dialog) {
            TypeAddress(dialog, QStringLiteral("bob@example.org"));
            QTRY_COMPARE(dialog.eServer->text(), host);
            QCOMPARE(dialog.ePort->text(), port);
            QCOMPARE(dialog.cbSecurity->currentText(), security);
            QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        });
        QCOMPARE(start.Asked, QStringList{"_submission._tcp.example.org"});
        QCOMPARE(QString::fromStdString(start.Written().SmtpHost), host);
    }

    // A server typed by the user is not replaced by a later proposal.
    void typedServerStays() {
        TFirstStart start(TSrvRecord{"mail.example.org", 587}, [](TFirstStartForm& dialog) {
            QTest::keyClicks(dialog.eServer, QStringLiteral(".mine"));
            const QString typed = dialog.eServer->text();
            TypeAddress(dialog, QStringLiteral("bob@example.org"));
            dialog.ProposeServer();
            QTest::qWait(100);
            QCOMPARE(dialog.eServer->text(), typed);
        });
        QCOMPARE(start.Asked, QStringList());
    }

    // Skip keeps the defaults, and the next start asks nothing.
    void skipKeepsTheDefaults() {
        TFirstStart start(std::nullopt, [](TFirstStartForm& dialog) {
            TypeAddress(dialog, QStringLiteral("ann@gmail.com"));
            QTest::mouseClick(dialog.btnSkip, Qt::LeftButton);
        });
        QVERIFY(start.Shown);
        QCOMPARE(start.Written().SmtpHost, std::string("localhost"));
        TMainForm again(start.Dir.File("tarvo/tarvo.ini"));
        bool asked = false;
        again.OnFirstStart = [&asked](TMainForm&) { asked = true; };
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTest::qWait(100);
        QVERIFY(!asked);
    }

    // A port outside 1..65535 keeps the dialog open with the field named.
    void badPortIsRefused() {
        TBoxSeen seen;
        TFirstStart start(std::nullopt, [&seen](TFirstStartForm& dialog) {
            dialog.ePort->setText(QStringLiteral("99999"));
            AnswerNextBox(seen);
            QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
            QVERIFY(dialog.isVisible());
        });
        QCOMPARE(seen.Text, QStringLiteral("'99999' is not a port number\nThe Port field takes a "
                                           "number from 1 to 65535."));
    }
};

TARVO_APP_TEST(TestFirstStart)
#include "test_firststart.moc"
