// Test connection in the settings dialog: a session with the settings as edited, against a
// scripted peer on 127.0.0.1; its transcript with the password masked, the verdict, Cancel.
#include "app/settings/connection_test_window.h"
#include "app/settings/settings_dialog.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "securetest.h"
#include "support/scripted_peer.h"

#include <QTest>
#include <QTimer>
#include <optional>
#include <stdexcept>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Runs Action on the Test connection window once Ready says so, polling every 10 ms for at
// most 10 seconds; the window is then closed.
void WhenConnectionForm(std::function<bool(TConnectionForm&)> Ready,
                        std::function<void(TConnectionForm&)> Action) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* form = qobject_cast<TConnectionForm*>(QApplication::activeModalWidget());
        const bool ready = form && Ready(*form);
        if (!ready && ++*tries < 1000)
            return;
        poll->stop();
        poll->deleteLater();
        if (!ready) {
            qWarning("the Test connection window never got ready");
            if (form) {
                form->btnClose->click(); // cancels a session still running
                QTimer::singleShot(100, form, [form] { form->done(QDialog::Rejected); });
            }
            return;
        }
        Action(*form);
    });
    poll->start();
}

// The verdict and transcript of one Test connection press in the settings dialog, after
// Edit has changed the dialog's fields.
struct TCheckSeen {
    bool Passed = false;
    QString Summary;
    QString Advice;
    QString Transcript;
    bool CloseSaidClose = false;
};

TCheckSeen PressTest(TSettingsForm& dialog) {
    TCheckSeen seen;
    WhenConnectionForm([](TConnectionForm& form) { return form.Done(); },
                       [&seen](TConnectionForm& form) {
                           seen.Passed = form.Verdict().Passed;
                           seen.Summary = form.lblVerdict->text();
                           seen.Advice = form.lblAdvice->text();
                           seen.Transcript = form.mmoTranscript->toPlainText();
                           seen.CloseSaidClose = form.btnClose->text() == "&Close";
                           QTest::mouseClick(form.btnClose, Qt::LeftButton);
                       });
    QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
    return seen;
}

// One Test connection press, with Host and Port typed into the settings dialog.
TCheckSeen PressTestAgainst(TComposeFixture& Compose, const QString& Host, uint16_t Port) {
    TCheckSeen seen;
    InSettingsDialog(*Compose.Form, [&](TSettingsForm& dialog) {
        dialog.eSMTP->setText(Host);
        dialog.ePort->setText(QString::number(Port));
        seen = PressTest(dialog);
    });
    return seen;
}

} // namespace

class TestTestConnection : public QObject {
    Q_OBJECT

private slots:
    // The plain session with the edited server and port, which are not taken over.
    void plainSessionPasses() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        ScriptedPeer peer("S: 220 ready\nC: EHLO " + ClientHelloName() +
                          "\nS: 250 hi\nC: QUIT\nS: 221 bye\n");
        const TCheckSeen seen =
            PressTestAgainst(compose, QStringLiteral(" 127.0.0.1 "), peer.Port());
        VERIFY_PEER_FOLLOWED(peer);
        QVERIFY(seen.Passed);
        QCOMPARE(seen.Summary, QStringLiteral("The connection works."));
        QVERIFY(seen.Transcript.startsWith(
            QStringLiteral("Connected to 127.0.0.1 port %1\n").arg(peer.Port())));
        QVERIFY(seen.Transcript.contains(QStringLiteral("220 ready")));
        QVERIFY(seen.Transcript.contains(QStringLiteral("221 bye")));
        QVERIFY(seen.CloseSaidClose);
        QCOMPARE(compose.Form->FSettings.SmtpHost, std::string("localhost"));
        QCOMPARE(compose.Form->FSettings.SmtpPort, 25);
    }

    // An IPv6 server typed with brackets, as an address is usually written beside a port.
    void ipv6ServerWithBrackets() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        std::optional<ScriptedPeer> peer;
        try {
            peer.emplace("S: 220 ready\nC: EHLO " + ClientHelloName("[IPv6:::1]") +
                             "\nS: 250 hi\nC: QUIT\nS: 221 bye\n",
                         5000, "::1");
        } catch (const std::runtime_error& error) {
            QSKIP(qPrintable(QStringLiteral("no IPv6 loopback here: %1").arg(error.what())));
        }
        TCheckSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.eSMTP->setText(QStringLiteral("[::1]"));
            dialog.ePort->setText(QString::number(peer->Port()));
            seen = PressTest(dialog);
        });
        VERIFY_PEER_FOLLOWED(*peer);
        QVERIFY(seen.Passed);
        QVERIFY(seen.Transcript.startsWith(
            QStringLiteral("Connected to ::1 port %1\n").arg(peer->Port())));
    }

    // A refused login: the verdict names it, the transcript masks the password, and the
    // next test asks for the password again.
    void refusedLogin() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        compose.Form->Passwords().SetStore(std::make_unique<TFakeStore>(kaUnavailable));
        TPasswordAnswerer answer("s3cret");
        const std::string auth = AuthPlainLine("ann", "s3cret");
        const std::string refusal = EhloOfferingPlain() + "C: " + auth +
                                    "\nS: 535 5.7.8 Authentication failed\nC: QUIT\nS: 221 bye\n";
        ScriptedPeer first(refusal);
        ScriptedPeer second(refusal);
        TCheckSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.CheckSetUp = [](TmsSMTPClient& client) { client.SetAllowPlainTextAuth(true); };
            dialog.eSMTP->setText(QStringLiteral("127.0.0.1"));
            dialog.eUserName->setText(QStringLiteral("ann"));
            dialog.ePort->setText(QString::number(first.Port()));
            seen = PressTest(dialog);
            dialog.ePort->setText(QString::number(second.Port()));
            PressTest(dialog);
        });
        VERIFY_PEER_FOLLOWED(first);
        VERIFY_PEER_FOLLOWED(second);
        QVERIFY(!seen.Passed);
        QCOMPARE(seen.Summary, QStringLiteral("Failed at the login (AUTH): 535 5.7.8 "
                                              "Authentication failed"));
        QCOMPARE(seen.Advice, QStringLiteral("Check the user name and the password."));
        QVERIFY(seen.Transcript.contains(QStringLiteral("AUTH PLAIN ****")));
        QVERIFY(!seen.Transcript.contains(QStringLiteral("s3cret")));
        QVERIFY(!seen.Transcript.contains(QString::fromStdString(auth)));
        QCOMPARE(answer.Asked, 2);
        QCOMPARE(compose.Form->FSettings.UserName, std::string());
    }

    // A login without encryption is refused at once, before any password is asked for.
    void loginWithoutEncryptionIsRefusedAtOnce() {
        TComposeFixture compose;
        compose.Show();
        TPasswordAnswerer answer("s3cret");
        TBoxSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.eSMTP->setText(QStringLiteral("mail.example"));
            dialog.cbSecurity->setCurrentIndex(0);
            dialog.eUserName->setText(QStringLiteral("ann"));
            AnswerNextBox(seen);
            QTest::mouseClick(dialog.btnTest, Qt::LeftButton);
            QVERIFY(dialog.findChildren<TConnectionForm*>().isEmpty());
        });
        QVERIFY(seen.Shown);
        QVERIFY(seen.Text.startsWith(QStringLiteral("A login needs an encrypted connection.\n")));
        QCOMPARE(answer.Asked, 0);
    }

    // The verdict names the place once: the step has the host and port, the problem the
    // socket's text.
    void refusedConnection() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        const uint16_t port = UnusedPort();
        TCheckSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.eSMTP->setText(QStringLiteral("127.0.0.1"));
            dialog.ePort->setText(QString::number(port));
            seen = PressTest(dialog);
        });
        QVERIFY(!seen.Passed);
        QCOMPARE(seen.Summary,
                 QStringLiteral("Failed at connecting to 127.0.0.1:%1: Connection refused")
                     .arg(port));
    }

    // A server whose EHLO reply never ends fails the check at once, as a protocol error.
    void endlessReplyFailsTheCheck() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        ScriptedPeer peer("S: 220 ready\nC: EHLO " + ClientHelloName() +
                          "\nT: 100000000 0 250-x\n");
        const TCheckSeen seen = PressTestAgainst(compose, QStringLiteral("127.0.0.1"), peer.Port());
        VERIFY_PEER_FOLLOWED(peer);
        QVERIFY(!seen.Passed);
        QCOMPARE(seen.Summary,
                 QStringLiteral("Failed at EHLO: The server's reply is too long (more than 1,000 "
                                "lines)"));
    }

    // Cancel while the session waits for a greeting ends it there; the window stays with the
    // verdict until closed.
    void cancelWhileWaiting() {
        TmsWinsockScope winsock;
        TComposeFixture compose;
        compose.Show();
        ScriptedPeer silent("W: 5000\n");
        TCheckSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.eSMTP->setText(QStringLiteral("127.0.0.1"));
            dialog.ePort->setText(QString::number(silent.Port()));
            // Once connected: a loaded machine may still be connecting when the check starts.
            WhenConnectionForm(
                [](TConnectionForm& form) {
                    return form.Running() && form.mmoTranscript->toPlainText().contains(
                                                 QStringLiteral("Connected to"));
                },
                [](TConnectionForm& form) { QTest::mouseClick(form.btnClose, Qt::LeftButton); });
            seen = PressTest(dialog);
        });
        QVERIFY(!seen.Passed);
        QCOMPARE(seen.Summary, QStringLiteral("Failed at the server's greeting: canceled"));
    }
};

TARVO_APP_TEST(TestTestConnection)
#include "test_connection.moc"
