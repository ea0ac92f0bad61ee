// The window's Sign and Encrypt: the copies made with a throw-away keyring and sent to a real
// SMTP server on 127.0.0.1, a key nobody checked asked about once, the sent copy and the
// drafts of an encrypted message readable by the sender alone.
#include "app/dialogs/progress_window.h"
#include "apptest.h"
#include "mail/crypto/secure_mime.h"
#include "mail/net/socket_binding.h"
#include "support/capture_server.h"
#include "support/throwaway_keyring.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Gives bare file names sorted by name, so callers put the folder in front again. A folder that
// does not exist gives an empty list, which the size checks then report.
QStringList FilesOf(const QString& Folder) {
    return QDir(Folder).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

} // namespace

// Each test builds a fixture of its own, so keys, settings, sent messages and an agreed key never
// carry over from one test to the next.
class TestSecureWindow : public QObject {
    Q_OBJECT

    struct TSecureFixture {
        // The body runs once all members exist: the keyring must be there before a key is made,
        // and the server before its port is read.
        TSecureFixture() {
            AnnKey = Keyring.MakeKey("ann@example.org");
            // Bob's key is made in a second keyring and only its export reaches Keyring. That
            // leaves it a key nobody has checked, which is what the question before an encrypted
            // send is about.
            ThrowawayKeyring bob(false);
            BobKey = bob.MakeKey("bob@example.net");
            Keyring.Import(bob.Export("bob@example.net"));
            Compose.Show();
            TMainForm& form = *Compose.Form;
            form.SetIndicatorForm(&Indicator);
            form.FSettings.SmtpHost = "127.0.0.1";
            form.FSettings.SmtpPort = Server.Port();
            form.FSettings.Email = "ann@example.org";
            form.FSettings.SenderName = "Ann";
            form.eTo->setText(QStringLiteral("bob@example.net"));
            form.eSubject->setText(QStringLiteral("Plans"));
            form.mmoMain->setPlainText(QStringLiteral("Secret plans"));
        }
        TMainForm& Form() { return *Compose.Form; }
        QString Sent() const { return Data.File("tarvo/sent").c_str(); }
        QString Drafts() const { return Data.File("tarvo/drafts").c_str(); }

        // The order of the members matters: DataHome takes its value from Data, and both come
        // before Compose, so the window starts with the data folder already redirected. Sent() and
        // Drafts() look under the same folder.
        TempDir Data;
        ScopedEnv DataHome{"XDG_DATA_HOME", Data.Path().c_str()};
        ThrowawayKeyring Keyring;
        std::string AnnKey;
        std::string BobKey;
        TCaptureServer Server;
        TmsWinsockScope Winsock;
        TComposeFixture Compose;
        TIndicatorForm Indicator;
    };

private slots:
    void encryptedSendAsksOnceAboutAnUncheckedKey() {
        // Checked before the fixture is built, since its constructor already makes keys.
        if (!HaveGnuPG())
            QSKIP("gpg is not installed");
        TSecureFixture f;
        TMainForm& form = f.Form();
        // An empty BobKey would make the later search of the box's text succeed whatever the box
        // said.
        QVERIFY(!f.AnnKey.empty() && !f.BobKey.empty());
        form.mnEncrypt->setChecked(true);
        QVERIFY(form.FSubjectNote->isVisibleTo(&form));
        QCOMPARE(form.FSettings.Encrypt, 1);

        TBoxSeen seen;
        // Armed before the click, because click() returns only when the send has ended, its box
        // included.
        AnswerNextBox(seen, QStringLiteral("&Yes"), 10000);
        form.btnSend->click();
        QVERIFY(seen.Shown);
        QVERIFY2(seen.Text.contains(QString::fromStdString(f.BobKey)), qPrintable(seen.Text));
        auto messages = f.Server.Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].Data.find("multipart/encrypted") != std::string::npos);
        QVERIFY(messages[0].Data.find("Secret plans") == std::string::npos);
        // The subject still travels in the clear; only the body is hidden.
        QVERIFY(messages[0].Data.find("Subject: Plans") != std::string::npos);
        // The sent copy is what went, and the sender can read it.
        const QStringList copies = FilesOf(f.Sent());
        QCOMPARE(copies.size(), 1);
        const std::string copy = ReadFileBytes((f.Sent() + "/" + copies[0]).toStdString());
        QVERIFY(copy.find("Secret plans") == std::string::npos);
        // Opening the copy with the keyring that holds Ann's own key shows that the message was
        // encrypted to the sender as well as to Bob.
        QVERIFY(OpenSecureMessage(copy, CryptoEngine()).Opened.find("Secret plans") !=
                std::string::npos);

        // Agreed once: the next message to the same key goes without a question.
        QVERIFY(form.mnEncrypt->isChecked()); // the choice stays for the new message
        // A send that went through empties the fields, so they are filled again.
        form.eTo->setText(QStringLiteral("bob@example.net"));
        form.eSubject->setText(QStringLiteral("Again"));
        form.mmoMain->setPlainText(QStringLiteral("More"));
        TBoxSeen none;
        AnswerNextBox(none, QString(), 300);
        form.btnSend->click();
        QVERIFY(!none.Shown);
        // The server's list is cumulative: one message from the first send and one from this.
        QCOMPARE(f.Server.Messages().size(), std::size_t(2));
    }

    void aSignedSendVerifiesAndARefusedKeySendsNothing() {
        if (!HaveGnuPG())
            QSKIP("gpg is not installed");
        TSecureFixture f;
        TMainForm& form = f.Form();
        form.mnSign->setChecked(true);
        form.btnSend->click();
        auto messages = f.Server.Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        const TOpenedMessage opened = OpenSecureMessage(messages[0].Data, CryptoEngine());
        QCOMPARE(opened.Signatures.size(), std::size_t(1));
        // Compared as int so that a mismatch prints both values.
        QCOMPARE(int(opened.Signatures[0].Status), int(TSignatureStatus::Good));
        // A good signature is not enough: it must come from the key made for the sender's address.
        QCOMPARE(opened.Signatures[0].Fingerprint, f.AnnKey);

        // Encrypt, and No to the unchecked key: nothing goes, the fields stay.
        form.mnSign->setChecked(false);
        form.mnEncrypt->setChecked(true);
        form.eTo->setText(QStringLiteral("bob@example.net"));
        form.mmoMain->setPlainText(QStringLiteral("Not this"));
        TBoxSeen seen;
        AnswerNextBox(seen, QStringLiteral("&No"), 10000);
        form.btnSend->click();
        QVERIFY(seen.Shown);
        QCOMPARE(f.Server.Messages().size(), std::size_t(1));
        QCOMPARE(form.mmoMain->toPlainText(), QStringLiteral("Not this"));
    }

    void theDraftOfAnEncryptedMessageIsKeptEncrypted() {
        if (!HaveGnuPG())
            QSKIP("gpg is not installed");
        TSecureFixture f;
        TMainForm& form = f.Form();
        form.mnSign->setChecked(true);
        form.mnEncrypt->setChecked(true);
        form.mnSaveDraftClick();
        const QStringList drafts = FilesOf(f.Drafts());
        QCOMPARE(drafts.size(), 1);
        const QString path = f.Drafts() + "/" + drafts[0];
        const std::string text = ReadFileBytes(path.toStdString());
        QVERIFY(text.find("Secret plans") == std::string::npos);
        // The missing plain text alone would also pass for a draft that had lost its body.
        QVERIFY(IsSecureMessage(text));

        // A new message keeps the Encrypt choice, so both ticks are cleared by hand. What is
        // checked after opening can then come only from the draft.
        form.mnNewClick();
        form.mnSign->setChecked(false);
        form.mnEncrypt->setChecked(false);
        // Takes the place of the file dialog and returns the saved draft whatever it is asked.
        form.odDraft = [&](QWidget*, const QString&) { return path; };
        form.mnOpenClick();
        QCOMPARE(form.mmoMain->toPlainText(), QStringLiteral("Secret plans"));
        QCOMPARE(form.eTo->text(), QStringLiteral("bob@example.net"));
        QVERIFY(form.mnSign->isChecked());
        QVERIFY(form.mnEncrypt->isChecked());
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
TARVO_APP_TEST(TestSecureWindow)
#include "test_secure_window.moc"
