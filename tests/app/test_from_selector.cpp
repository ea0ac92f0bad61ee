// The compose window's From selector: every account's identities, the signature that follows
// the identity (never what the user wrote), the account a send goes through, and the Sign and
// Encrypt choices each identity keeps.
#include "app/dialogs/progress_window.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "platform/inifile.h"
#include "support/capture_server.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

std::string Accounts(uint16_t Home, uint16_t Work) {
    return "; kept as it is\r\n[settings]\r\nsmtp=127.0.0.1\r\nport=" + std::to_string(Home) +
           "\r\nemail=ann@home.test\r\nsendername=Ann\r\nsignature=Ann at home\r\n"
           "[account work]\r\nsmtp=127.0.0.1\r\nport=" +
           std::to_string(Work) +
           "\r\nemail=ann@work.test\r\nsendername=Ann Lee\r\nsignature=Ann Lee\\nWork Inc.\r\n"
           "sign=1\r\nx-unknown=stays\r\n"
           "[identity support]\r\naccount=work\r\nemail=support@work.test\r\nsendername=Support\r\n"
           "signature=The support team\r\n"
           "[identity plain]\r\naccount=work\r\nemail=plain@work.test\r\nsignature=\r\n"
           "[other]\r\nkey=kept\r\n";
}

void Choose(TMainForm& Form, int Index) {
    Form.cbFrom->setCurrentIndex(Index);
    emit Form.cbFrom->activated(Index);
}

struct TFromFixture {
    TFromFixture() : Ini(Accounts(Home.Port(), Work.Port())), Compose(&Ini) {
        Compose.Show();
        Compose.Form->SetIndicatorForm(&Indicator);
    }
    TMainForm& Form() { return *Compose.Form; }

    TempDir Data;
    ScopedEnv DataHome{"XDG_DATA_HOME", Data.Path().c_str()};
    TCaptureServer Home;
    TCaptureServer Work;
    std::string Ini;
    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
};

} // namespace

class TestFromSelector : public QObject {
    Q_OBJECT

private slots:
    // Every identity of every account, the default's own first, each account named.
    void listsEveryIdentity() {
        TFromFixture f;
        QStringList shown;
        for (int i = 0; i < f.Form().cbFrom->count(); ++i)
            shown << f.Form().cbFrom->itemText(i);
        QCOMPARE(shown, (QStringList{"Ann <ann@home.test>", "Ann Lee <ann@work.test> (work)",
                                     "Support <support@work.test> (work)",
                                     "Ann Lee <plain@work.test> (work)"}));
        QCOMPARE(f.Form().cbFrom->currentIndex(), 0);
        // A new message: empty above the default identity's signature, the caret at the top.
        QCOMPARE(f.Form().mmoMain->toPlainText(), QStringLiteral("\n-- \nAnn at home"));
        QCOMPARE(f.Form().mmoMain->textCursor().position(), 0);
        QVERIFY(!f.Form().Modified());
    }

    // Changing From replaces the last identity's signature where it stands as placed; what the
    // user typed above stays, and a signature the user edited is never touched again.
    void signatureFollowsTheIdentity_data() {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QString>("edit"); // appended to the body before the last choice
        QTest::addColumn<QString>("body");
        QTest::newRow("to the account") << QList<int>{1} << ""
                                        << "Hello\n-- \nAnn Lee\nWork Inc.";
        QTest::newRow("to an identity") << QList<int>{1, 2} << ""
                                        << "Hello\n-- \nThe support team";
        QTest::newRow("to none") << QList<int>{3} << ""
                                 << "Hello";
        QTest::newRow("none, then one") << QList<int>{3, 2} << ""
                                        << "Hello\n-- \nThe support team";
        QTest::newRow("back home") << QList<int>{2, 0} << ""
                                   << "Hello\n-- \nAnn at home";
        QTest::newRow("signature edited") << QList<int>{2} << "\nand friends"
                                          << "Hello\n-- \nAnn at home\nand friends";
        QTest::newRow("own separator kept") << QList<int>{3, 2} << "\n-- \nmine"
                                            << "Hello\n-- \nmine";
    }
    void signatureFollowsTheIdentity() {
        QFETCH(QList<int>, choices);
        QFETCH(QString, edit);
        QFETCH(QString, body);
        TFromFixture f;
        TMainForm& form = f.Form();
        QTest::keyClicks(form.mmoMain, QStringLiteral("Hello"));
        for (qsizetype i = 0; i < choices.size(); ++i) {
            if (i == choices.size() - 1 && !edit.isEmpty()) {
                form.mmoMain->moveCursor(QTextCursor::End);
                form.mmoMain->insertPlainText(edit);
            }
            Choose(form, choices[i]);
        }
        QCOMPARE(form.mmoMain->toPlainText(), body);
        QVERIFY(form.Modified());
    }

    // The send goes through the chosen identity's account, from its address with its name.
    void sendGoesThroughTheIdentitysAccount() {
        TFromFixture f;
        TMainForm& form = f.Form();
        Choose(form, 2);
        form.mnSign->setChecked(false); // no keyring here
        form.eTo->setText(QStringLiteral("bob@there.test"));
        form.eSubject->setText(QStringLiteral("From work"));
        form.btnSend->click();
        QTRY_COMPARE(f.Work.Messages().size(), std::size_t{1});
        QCOMPARE(f.Home.Messages().size(), std::size_t{0});
        const auto messages = f.Work.Messages();
        const auto& sent = messages[0];
        QCOMPARE(sent.Envelope,
                 std::string("MAIL FROM:<support@work.test>\nRCPT TO:<bob@there.test>\n"));
        QVERIFY2(sent.Data.find("Support <support@work.test>\r\nTo:") != std::string::npos,
                 sent.Data.c_str());
        QVERIFY(sent.Data.find("The support team") != std::string::npos);
        // The next message begins with the default identity again.
        QCOMPARE(form.cbFrom->currentIndex(), 0);
        QCOMPARE(form.mmoMain->toPlainText(), QStringLiteral("\n-- \nAnn at home"));
    }

    // Sign and Encrypt as each identity last left them, written to its own section on close;
    // every other line of the file stays.
    void eachIdentityKeepsItsSecurityChoices() {
        TFromFixture f;
        TMainForm& form = f.Form();
        QVERIFY(!form.mnSign->isChecked());
        Choose(form, 1);
        QVERIFY(form.mnSign->isChecked()); // the account's sign=1
        Choose(form, 2);
        QVERIFY(form.mnSign->isChecked()); // inherited from the account
        form.mnSign->setChecked(false);
        form.mnEncrypt->setChecked(true);
        Choose(form, 0);
        QVERIFY(!form.mnSign->isChecked());
        QVERIFY(!form.mnEncrypt->isChecked());
        Choose(form, 2);
        QVERIFY(!form.mnSign->isChecked());
        QVERIFY(form.mnEncrypt->isChecked());
        form.FormClose();
        const TIniFile ini(f.Compose.ConfigFile());
        QCOMPARE(ini.ReadString("identity support", "sign", "-"), std::string("0"));
        QCOMPARE(ini.ReadString("identity support", "encrypt", "-"), std::string("1"));
        QCOMPARE(ini.ReadString("account work", "sign", "-"), std::string("1"));
        QCOMPARE(ini.ReadString("account work", "encrypt", "-"), std::string("-"));
        QCOMPARE(ini.ReadString("identity plain", "sign", "-"), std::string("-"));
        QCOMPARE(ini.ReadString("account work", "x-unknown", "-"), std::string("stays"));
        QCOMPARE(ini.ReadString("other", "key", "-"), std::string("kept"));
        QVERIFY(ReadFileBytes(f.Compose.ConfigFile()).starts_with("; kept as it is\r\n"));
    }
};

TARVO_APP_TEST(TestFromSelector)
#include "test_from_selector.moc"
