// The settings of secure submission: their keys in the settings file, the security mode's text
// and port, how they aim the SMTP client, and their fields in the settings dialog.
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "apptest.h"
#include "mail/core/errors.h"
#include "securetest.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

Q_DECLARE_METATYPE(std::optional<TmsSecurity>)

namespace {

// Picks a mode in the drop-down as the user does, with the keyboard.
void ChooseSecurity(TSettingsForm& dialog, int Index) {
    dialog.cbSecurity->setFocus();
    while (dialog.cbSecurity->currentIndex() < Index)
        QTest::keyClick(dialog.cbSecurity, Qt::Key_Down);
    while (dialog.cbSecurity->currentIndex() > Index)
        QTest::keyClick(dialog.cbSecurity, Qt::Key_Up);
}

} // namespace

class TestSecureSettings : public QObject {
    Q_OBJECT

private slots:
    // A file without the keys reads as none and empty, and a save with those values adds
    // nothing; once set, the keys follow every change, back to none included.
    void keysInTheFile() {
        TempDir dir;
        const std::string file = dir.Write("tarvo.ini", "[settings]\r\nsmtp=mail.example\r\n");
        TAppSettings s = ReadAppSettings(file);
        QCOMPARE(s.Security, std::string("none"));
        QCOMPARE(s.UserName, std::string());
        QCOMPARE(s.CAFile, std::string());
        QCOMPARE(s.Auth, std::string("auto"));
        SaveAppSettings(file, s);
        QVERIFY(ReadFileBytes(file).find("security") == std::string::npos);
        QVERIFY(ReadFileBytes(file).find("auth") == std::string::npos);
        QVERIFY(ReadFileBytes(file).find("username") == std::string::npos);

        s.Security = "starttls";
        s.UserName = "ann";
        s.CAFile = "/etc/ssl/own-ca.pem";
        s.Auth = "scram-sha-256";
        SaveAppSettings(file, s);
        const TAppSettings read = ReadAppSettings(file);
        QCOMPARE(read.Auth, std::string("scram-sha-256"));
        QCOMPARE(read.Security, std::string("starttls"));
        QCOMPARE(read.UserName, std::string("ann"));
        QCOMPARE(read.CAFile, std::string("/etc/ssl/own-ca.pem"));

        s.Security = "none";
        s.UserName.clear();
        SaveAppSettings(file, s);
        const std::string text = ReadFileBytes(file);
        QVERIFY(text.find("\r\nsecurity=none\r\n") != std::string::npos);
        QVERIFY(text.find("\r\nusername=\r\n") != std::string::npos);
        QCOMPARE(ReadAppSettings(file).CAFile, std::string("/etc/ssl/own-ca.pem"));
    }

    void securityText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<TmsSecurity>>("mode");
        QTest::newRow("none") << "none" << std::optional(secNone);
        QTest::newRow("empty") << "" << std::optional(secNone);
        QTest::newRow("starttls") << "starttls" << std::optional(secStartTLS);
        QTest::newRow("letter case, blanks") << " STARTTLS " << std::optional(secStartTLS);
        QTest::newRow("tls") << "tls" << std::optional(secImplicitTLS);
        QTest::newRow("typo") << "startls" << std::optional<TmsSecurity>();
        QTest::newRow("ssl") << "ssl" << std::optional<TmsSecurity>();
    }
    void securityText() {
        QFETCH(QString, text);
        QFETCH(std::optional<TmsSecurity>, mode);
        QCOMPARE(SecurityFromText(text.toStdString()), mode);
        if (mode && !text.trimmed().isEmpty())
            QCOMPARE(QString::fromStdString(SecurityText(*mode)), text.trimmed().toLower());
    }

    // A mode proposes its port while the field holds the previous mode's proposal (or
    // nothing); a port of the user's own stays.
    void portProposal_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<std::optional<TmsSecurity>>("previous");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("result");
        QTest::newRow("25 to STARTTLS") << "25" << std::optional(secNone) << 1 << "587";
        QTest::newRow("587 to TLS") << "587" << std::optional(secStartTLS) << 2 << "465";
        QTest::newRow("465 to none") << "465" << std::optional(secImplicitTLS) << 0 << "25";
        QTest::newRow("blanks around") << " 587 " << std::optional(secStartTLS) << 2 << "465";
        QTest::newRow("empty field") << "" << std::optional(secNone) << 2 << "465";
        QTest::newRow("own port") << "2525" << std::optional(secNone) << 1 << "2525";
        QTest::newRow("another mode's port") << "465" << std::optional(secNone) << 1 << "465";
        QTest::newRow("not a number") << "x" << std::optional(secNone) << 1 << "x";
        QTest::newRow("unknown mode before") << "25" << std::optional<TmsSecurity>() << 1 << "25";
    }
    void portProposal() {
        QFETCH(QString, port);
        QFETCH(std::optional<TmsSecurity>, previous);
        QFETCH(int, next);
        QFETCH(QString, result);
        QCOMPARE(QString::fromStdString(PortAfterSecurityChange(port.toStdString(), previous,
                                                                static_cast<TmsSecurity>(next))),
                 result);
    }

    void settingsAimTheClient() {
        TmsSMTPClient client;
        TAppSettings s = DefaultAppSettings();
        s.SmtpHost = "mail.example";
        s.SmtpPort = 465;
        s.Security = "TLS";
        s.UserName = "ann";
        s.CAFile = "/ca.pem";
        s.Auth = "XOAuth2";
        ApplySmtpSettings(client, s);
        QCOMPARE(client.AuthMethod(), amXOAuth2);
        QCOMPARE(client.Host(), std::string("mail.example"));
        QCOMPARE(client.Port(), uint16_t(465));
        QCOMPARE(client.Security(), secImplicitTLS);
        QCOMPARE(client.UserName(), std::string("ann"));
        QCOMPARE(client.CAFile(), std::string("/ca.pem"));

        // A mode that cannot be read changes nothing and stops the send.
        s.SmtpHost = "other.example";
        s.Security = "startls";
        QVERIFY_THROWS_EXCEPTION(EmsError, ApplySmtpSettings(client, s));
        QCOMPARE(client.Host(), std::string("mail.example"));
        QCOMPARE(client.Security(), secImplicitTLS);
        // So does a login method that is none of the names.
        s.Security = "starttls";
        s.Auth = "scram";
        QVERIFY_THROWS_EXCEPTION(EmsError, ApplySmtpSettings(client, s));
        QCOMPARE(client.Host(), std::string("mail.example"));
        QCOMPARE(client.AuthMethod(), amXOAuth2);
    }

    // The dialog shows the fields, proposes ports as the mode changes, and OK takes them over.
    void dialogFields() {
        const std::string ini = "[settings]\r\nport=25\r\nsecurity=none\r\n";
        TComposeFixture compose(&ini);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            QCOMPARE(dialog.cbSecurity->currentText(), QStringLiteral("None"));
            ChooseSecurity(dialog, 1);
            QCOMPARE(dialog.ePort->text(), QStringLiteral("587"));
            ChooseSecurity(dialog, 2);
            QCOMPARE(dialog.ePort->text(), QStringLiteral("465"));
            dialog.ePort->setText(QStringLiteral("2465"));
            ChooseSecurity(dialog, 1);
            QCOMPARE(dialog.ePort->text(), QStringLiteral("2465"));
            dialog.eUserName->setText(QStringLiteral(" ann "));
            dialog.odCAFile = [](QWidget*) { return QStringLiteral("/srv/ca.pem"); };
            QTest::mouseClick(dialog.btnCAFile, Qt::LeftButton);
            QCOMPARE(dialog.eCAFile->text(), QStringLiteral("/srv/ca.pem"));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        TMainForm& form = *compose.Form;
        QCOMPARE(form.FSettings.SmtpPort, 2465);
        QCOMPARE(form.FSettings.Security, std::string("starttls"));
        QCOMPARE(form.FSettings.UserName, std::string("ann"));
        QCOMPARE(form.FSettings.CAFile, std::string("/srv/ca.pem"));
        form.close();
        const std::string saved = ReadFileBytes(compose.ConfigFile());
        // The key already in the file keeps its place; the new ones follow the others.
        QVERIFY(saved.starts_with("[settings]\r\nport=2465\r\nsecurity=starttls\r\n"));
        QVERIFY(saved.find("\r\nusername=ann\r\ncafile=/srv/ca.pem\r\n\r\n[window]\r\n") !=
                std::string::npos);
    }

    // An unknown mode in the file shows no choice and is kept by OK; the send refuses it.
    void unknownModeIsKept() {
        const std::string ini = "[settings]\r\nsecurity=ssl\r\n";
        TComposeFixture compose(&ini);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            QCOMPARE(dialog.cbSecurity->currentIndex(), -1);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        QCOMPARE(compose.Form->FSettings.Security, std::string("ssl"));
        compose.Form->eTo->setText(QStringLiteral("to@there.test"));
        compose.Form->eSubject->setText(QStringLiteral("s"));
        compose.Form->mmoMain->setPlainText(QStringLiteral("b"));
        TBoxSeen seen;
        AnswerNextBox(seen);
        compose.Form->btnSend->click();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Text,
                 QStringLiteral("Unknown security mode \"ssl\": use none, starttls or tls."));
        QVERIFY(compose.Form->isEnabled());
    }
};

TARVO_APP_TEST(TestSecureSettings)
#include "test_securesettings.moc"
