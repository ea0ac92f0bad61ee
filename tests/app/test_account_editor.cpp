// The settings dialog as an account editor: accounts and identities added, edited and
// removed, written by OK without a line of the file the accounts do not own.
#include "app/settings/settings_dialog.h"
#include "apptest.h"
#include "platform/inifile.h"
#include "securetest.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// [settings] is the default account. The identity "list" has no account key and so belongs to it,
// while "old alias" names the account "old". The two comments, x-mine and [other] belong to no
// account and have to come through OK unchanged.
const std::string Before =
    "; my settings\r\n[settings]\r\nsmtp=home.test\r\nemail=ann@home.test\r\n"
    "x-mine=1\r\n"
    "[identity list]\r\nemail=list@home.test\r\n"
    "[account old]\r\nsmtp=old.test\r\nemail=ann@old.test\r\n"
    "[identity old alias]\r\naccount=old\r\nemail=alias@old.test\r\n"
    "[other]\r\n; kept\r\nkey=value\r\n";

// Makes one string of the names, so a single compare checks their number and order too: "settings"
// and "other" give "[settings][other]".
std::string Join(const std::vector<std::string>& Names) {
    std::string text;
    for (const std::string& name : Names)
        text += "[" + name + "]";
    return text;
}

// QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
// sent by hand to have the dialog act as if the account had been picked.
void ChooseAccount(TSettingsForm& Dialog, int Index) {
    Dialog.cbAccount->setCurrentIndex(Index);
    emit Dialog.cbAccount->activated(Index);
}

} // namespace

class TestAccountEditor : public QObject {
    Q_OBJECT

private slots:
    void addsAndRemovesAccountsAndIdentities() {
        TComposeFixture compose(&Before);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            QCOMPARE(dialog.cbAccount->count(), 2);
            QVERIFY(!dialog.btnRemoveAccount->isEnabled()); // the default account stays
            QCOMPARE(dialog.lstIdentities->count(), 2);
            // The old account goes with its identity.
            ChooseAccount(dialog, 1);
            QCOMPARE(dialog.eSMTP->text(), QStringLiteral("old.test"));
            // Removing the chosen account brings the default one back into the fields, which the
            // host home.test shows.
            dialog.btnRemoveAccount->click();
            QCOMPARE(dialog.cbAccount->count(), 1);
            QCOMPARE(dialog.eSMTP->text(), QStringLiteral("home.test"));

            // Replaces the question for the new account's name, so no further dialog comes up
            // inside this one. It has to be set before the click. The spaces around "Work" are
            // there to be trimmed.
            dialog.Editor().AskAccountName = [](QWidget*) { return QStringLiteral(" Work "); };
            dialog.btnAddAccount->click();
            QCOMPARE(dialog.cbAccount->currentText(), QStringLiteral("Work"));
            // A new account starts from the defaults and does not copy home.test from the account
            // shown before it.
            QCOMPARE(dialog.eSMTP->text(), QStringLiteral("localhost"));
            dialog.eSMTP->setText(QStringLiteral("mail.work.test"));
            dialog.ePort->setText(QStringLiteral("587"));
            dialog.cbSecurity->setCurrentIndex(1);
            dialog.eUserName->setText(QStringLiteral("ann.lee"));
            dialog.ePasswordCommand->setText(QStringLiteral("pass show work"));
            dialog.cbAuth->setCurrentIndex(
                dialog.cbAuth->findData(QStringLiteral("scram-sha-256")));
            dialog.eName->setText(QStringLiteral("Ann Lee"));
            dialog.eReply->setText(QStringLiteral("ann.lee@work.test"));
            dialog.mmoSignature->setPlainText(QStringLiteral("Ann Lee\nWork Inc."));
            dialog.btnAddIdentity->click();
            QCOMPARE(dialog.lstIdentities->count(), 2);
            // The new identity is now the current one and its fields start empty, so the texts set
            // next go to it and not to Work's own identity. Its signature is left alone, which
            // later shows as a missing key.
            QCOMPARE(dialog.eReply->text(), QString());
            dialog.eReply->setText(QStringLiteral("support@work.test"));
            dialog.eName->setText(QStringLiteral("Support"));
            dialog.eReplyTo->setText(QStringLiteral("help@work.test"));
            // The default account's alias goes; its own identity changes.
            ChooseAccount(dialog, 0);
            QCOMPARE(dialog.ePort->text(), QStringLiteral("25"));
            // Row 0 is the account's own identity, so row 1 is the one from [identity list].
            dialog.lstIdentities->setCurrentRow(1);
            QCOMPARE(dialog.eReply->text(), QStringLiteral("list@home.test"));
            dialog.btnRemoveIdentity->click();
            QCOMPARE(dialog.lstIdentities->count(), 1);
            // With row 1 gone the account's own identity is current again, so this signature ends
            // up in [settings].
            dialog.mmoSignature->setPlainText(QStringLiteral("Ann"));
            dialog.btnOK->click();
            // OK has closed the dialog by now, so InSettingsDialog finds it hidden and does not
            // cancel it.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        const TIniFile ini(compose.ConfigFile());
        // The sections of "old", its alias and "list" are gone, the kept ones hold their order and
        // the new ones follow them. The new identity's section is named after its address.
        QCOMPARE(QString::fromStdString(Join(ini.SectionNames())),
                 QString::fromStdString(
                     Join({"settings", "other", "account Work", "identity support@work.test"})));
        // A value of "-" means that the key must be missing, as it is the default handed to
        // ReadString below.
        const struct {
            const char* Section;
            const char* Key;
            const char* Value;
        } expected[] = {
            {"settings", "smtp", "home.test"},
            {"settings", "x-mine", "1"},
            {"settings", "signature", "Ann"},
            {"other", "key", "value"},
            {"account Work", "smtp", "mail.work.test"},
            {"account Work", "port", "587"},
            {"account Work", "security", "starttls"},
            {"account Work", "username", "ann.lee"},
            {"account Work", "passwordcommand", "pass show work"},
            {"account Work", "auth", "scram-sha-256"},
            {"account Work", "email", "ann.lee@work.test"},
            {"account Work", "sendername", "Ann Lee"},
            {"account Work", "signature", "Ann Lee\\nWork Inc."},
            {"account Work", "wtabs", "-"}, // the program's own keys stay in [settings]
            {"identity support@work.test", "account", "Work"},
            {"identity support@work.test", "email", "support@work.test"},
            {"identity support@work.test", "sendername", "Support"},
            {"identity support@work.test", "replyto", "help@work.test"},
            {"identity support@work.test", "signature", "-"}, // inherited from the account
        };
        for (const auto& [section, key, value] : expected)
            QCOMPARE(QString::fromStdString(ini.ReadString(section, key, "-")),
                     QString::fromLatin1(value));
        // The comments and their line ends are checked in the raw bytes, beside the keys read
        // through TIniFile.
        const std::string text = ReadFileBytes(compose.ConfigFile());
        QVERIFY(text.starts_with("; my settings\r\n"));
        QVERIFY(text.find("; kept\r\n") != std::string::npos);
        // The window offers what the dialog left.
        QCOMPARE(compose.Form->cbFrom->count(), 3);
        QCOMPARE(compose.Form->cbFrom->itemText(2),
                 QStringLiteral("Support <support@work.test> (Work)"));
    }

    // Cancel writes nothing; an identity without an address stops OK with a box, nothing
    // written, the dialog still open.
    void nothingIsWrittenUntilEverythingCanBe() {
        TComposeFixture compose(&Before);
        compose.Show();
        // Read after Show(), so the comparisons cover what the dialog does and not the opening of
        // the window.
        const std::string before = ReadFileBytes(compose.ConfigFile());
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            ChooseAccount(dialog, 1);
            dialog.btnRemoveAccount->click();
            dialog.btnCancel->click();
        });
        QCOMPARE(ReadFileBytes(compose.ConfigFile()), before);
        TBoxSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            ChooseAccount(dialog, 1);
            dialog.btnAddIdentity->click();
            // Has to be set up before the click on OK, which does not return until the box has
            // been answered.
            AnswerNextBox(seen);
            dialog.btnOK->click();
            QVERIFY(dialog.isVisible());
        });
        QVERIFY(seen.Shown);
        // The identity was added while "old" was chosen, hence the account in the message. The
        // first dialog's removal of "old" was canceled, so it is still there to choose.
        QCOMPARE(seen.Text,
                 QStringLiteral("An identity of the account 'old' has no e-mail address."));
        QCOMPARE(ReadFileBytes(compose.ConfigFile()), before);
    }
};

TARVO_APP_TEST(TestAccountEditor)
#include "test_account_editor.moc"
