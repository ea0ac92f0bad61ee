// The accounts and identities of the settings file: how a file reads (today's form as the
// default account alone), which account and identity an address picks, and the signature a
// new message gets.
#include "app/compose/signature.h"
#include "app/settings/accounts.h"
#include "apptest.h"
#include "platform/exceptions.h"
#include "support/tempdir.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Handed to ReadAccounts as the source of a sender address. Its result appears as the default
// account's address in the rows whose [settings] has no email.
std::string NoSender() {
    return "default@sender.test";
}

// One line per account, "name: smtp port user email passwordcommand", then one per identity,
// "  email | name | replyto | signature".
std::string Summary(const TAccounts& Accounts) {
    // Empty fields keep their separators, so an account without a user name shows two spaces after
    // the port, and one without a password command ends in a space.
    std::string text;
    for (const TAccount& a : Accounts.Items) {
        const TAppSettings& s = a.Settings;
        text += a.Name + ": " + s.SmtpHost + " " + std::to_string(s.SmtpPort) + " " + s.UserName +
                " " + s.Email + " " + s.PasswordCommand + "\n";
        // SignatureValue writes a line break as \n, which keeps an identity with a signature of
        // several lines on one line here.
        for (const TIdentity& i : a.Identities)
            text += "  " + i.Email + " | " + i.SenderName + " | " + i.ReplyTo + " | " +
                    SignatureValue(i.Signature) + "\n";
    }
    return text;
}

// A default account, a work account with an alias, and a list identity of the default's.
const std::string ThreeAddresses =
    "[settings]\r\nsmtp=home.test\r\nemail=Ann <ann@home.test>\r\nsendername=Ann\r\n"
    "username=ann\r\nsigningkey=HOMEKEY\r\n"
    "[identity list]\r\nemail=lists@home.test\r\nreplyto=list@lists.test\r\nautocrypt=1\r\n"
    "[account Work]\r\nsmtp=mail.work.test\r\nport=587\r\nemail=ann.lee@work.test\r\n"
    "sendername=Ann Lee\r\nsignature=Ann Lee\\nWork Inc.\r\nsign=1\r\nsigningkey=WORKKEY\r\n"
    "autocrypt=1\r\n"
    "[identity support]\r\naccount=work\r\nemail=support@work.test\r\nsendername=Support\r\n"
    "encrypt=1\r\nsigningkey=SUPPORTKEY\r\nautocrypt=0\r\n";

} // namespace

// Qt Test calls the slot named like a test plus _data first and then runs the test once per row.
// The columns added there must match the names and types that QFETCH asks for.
class TestAccounts : public QObject {
    Q_OBJECT

private slots:
    // A file of today's form is the default account alone, read as ReadAppSettings reads it.
    void todaysFileIsTheDefaultAccount() {
        TempDir dir;
        const std::string file =
            dir.Write("tarvo.ini", "[settings]\r\nsmtp=mail.example\r\nport=465\r\nsecurity=tls\r\n"
                                   "username=ann\r\nemail=ann@example.org\r\nsendername=Ann\r\n"
                                   "[window]\r\nleft=3\r\n");
        const TAccounts accounts = ReadAccounts(file, NoSender);
        QCOMPARE(accounts.Items.size(), std::size_t(1));
        // Compares the whole settings, so a field that the two readers treat differently fails
        // here even if no other check names it.
        QVERIFY(accounts.Items[0].Settings == ReadAppSettings(file, NoSender));
        // The account's own address counts as its first identity although the file has no
        // [identity] section, and [window] adds no account.
        QCOMPARE(accounts.Items[0].Identities.size(), std::size_t(1));
        QCOMPARE(accounts.Items[0].Identities[0].Email, std::string("ann@example.org"));
    }

    // The window reads and writes [settings] alone: its close leaves every account and
    // identity as it was, a signature's escapes included.
    void theWindowKeepsTheAccounts() {
        // Compares summaries from before and after the close. The host is changed in between so
        // that the test can tell a close that wrote the file from one that wrote nothing.
        TComposeFixture compose(&ThreeAddresses);
        compose.Show();
        const std::string before = Summary(ReadAccounts(compose.ConfigFile(), NoSender));
        compose.Form->FSettings.SmtpHost = "changed.test";
        compose.Form->FormClose();
        const TAccounts after = ReadAccounts(compose.ConfigFile(), NoSender);
        QCOMPARE(after.Items[0].Settings.SmtpHost, std::string("changed.test"));
        std::string expected = before;
        expected.replace(expected.find("home.test 25"), 9, "changed.test");
        QCOMPARE(QString::fromStdString(Summary(after)), QString::fromStdString(expected));
    }

    void reading_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("summary");
        // An empty text stands for a file that does not exist, so the row shows the defaults:
        // localhost, port 25 and the address from NoSender.
        QTest::newRow("no file") << ""
                                 << ": localhost 25  default@sender.test \n"
                                    "  default@sender.test | Tarvo |  | \n";
        // The identity "list" has no sendername and takes Ann from its account; "support" takes
        // Work's signature in the same way. It names its account as "work", which matches "Work"
        // in any letter case.
        QTest::newRow("accounts and identities")
            << QString::fromStdString(ThreeAddresses)
            << ": home.test 25 ann Ann <ann@home.test> \n"
               "  Ann <ann@home.test> | Ann |  | \n"
               "  lists@home.test | Ann | list@lists.test | \n"
               "Work: mail.work.test 587  ann.lee@work.test \n"
               "  ann.lee@work.test | Ann Lee |  | Ann Lee\\nWork Inc.\n"
               "  support@work.test | Support |  | Ann Lee\\nWork Inc.\n";
        // An account's missing keys take their defaults, never the default account's.
        QTest::newRow("nothing inherited")
            << "[settings]\r\nsmtp=home.test\r\nusername=ann\r\npasswordcommand=pass home\r\n"
               "[account other]\r\nemail=o@other.test\r\npasswordcommand=pass other\r\n"
            << ": home.test 25 ann default@sender.test pass home\n"
               "  default@sender.test | Tarvo |  | \n"
               "other: localhost 25  o@other.test pass other\n"
               "  o@other.test | Tarvo |  | \n";
        // Its own signature, or none at all, replaces the account's.
        QTest::newRow("identity signature")
            << "[account a]\r\nemail=a@a.test\r\nsignature=A\r\n"
               "[identity x]\r\naccount=a\r\nemail=x@a.test\r\nsignature=X\\\\Y\r\n"
               "[identity y]\r\naccount=A\r\nemail=y@a.test\r\nsignature=\r\n"
            << ": localhost 25  default@sender.test \n"
               "  default@sender.test | Tarvo |  | \n"
               "a: localhost 25  a@a.test \n"
               "  a@a.test | Tarvo |  | A\n"
               "  x@a.test | Tarvo |  | X\\\\Y\n"
               "  y@a.test | Tarvo |  | \n";
    }
    void reading() {
        QFETCH(QString, file);
        QFETCH(QString, summary);
        TempDir dir;
        // The missing file is named but never written, since an empty file would be a different
        // case.
        const std::string path =
            file.isEmpty() ? dir.File("missing.ini") : dir.Write("tarvo.ini", file.toStdString());
        // Signatures are decoded on reading and encoded again by Summary. The row with X\\Y in its
        // file holds X\Y in memory and shows X\\Y here. An identity whose signature key is present
        // but empty gets no signature, while one without the key takes the account's.
        QCOMPARE(QString::fromStdString(Summary(ReadAccounts(path, NoSender))), summary);
    }

    void badFiles_data() {
        QTest::addColumn<QString>("file");
        // FILE is a placeholder, as the path of the temporary file is not known until the test
        // runs.
        QTest::addColumn<QString>("error"); // after "[section] in FILE"
        QTest::newRow("identity of no account")
            << "[identity x]\r\naccount=gone\r\nemail=x@x.test\r\n"
            << "[identity x] in FILE names no account 'gone'";
        QTest::newRow("identity without address") << "[identity x]\r\nsendername=X\r\n"
                                                  << "[identity x] in FILE has no email";
        QTest::newRow("account without name") << "[account]\r\nsmtp=x.test\r\n"
                                              << "[account] in FILE needs a name: [account NAME]";
        // 99999 lies above the highest port, 65535. The message names the section as well, since a
        // file can have a port in several accounts.
        QTest::newRow("bad port in an account")
            << "[account a]\r\nport=99999\r\n"
            << "port in [account a] of FILE must be a number from 1 to 65535, not '99999'";
    }
    void badFiles() {
        QFETCH(QString, file);
        QFETCH(QString, error);
        TempDir dir;
        const std::string path = dir.Write("tarvo.ini", file.toStdString());
        try {
            // Has to throw; getting to the next line means that the bad file was accepted.
            ReadAccounts(path, NoSender);
            QFAIL("no error");
        } catch (const Exception& e) {
            // error is this row's own copy from QFETCH, so replacing the placeholder in place does
            // not touch the table.
            QCOMPARE(QString::fromStdString(e.Message()),
                     error.replace(QStringLiteral("FILE"), QString::fromStdString(path)));
        }
    }

    // The account and identity an address picks: any letter case, a name around it ignored;
    // an address nobody has picks the default account's own identity.
    void choice_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("identity"); // "" for none
        QTest::newRow("default's own") << "ann@home.test"
                                       << ""
                                       << "Ann <ann@home.test>";
        QTest::newRow("default's identity") << "Lists@Home.test"
                                            << ""
                                            << "lists@home.test";
        QTest::newRow("work's own") << "ANN.LEE@work.test"
                                    << "Work"
                                    << "ann.lee@work.test";
        QTest::newRow("work's identity with a name") << "Help Desk <support@work.test>"
                                                     << "Work"
                                                     << "support@work.test";
        // The two lookups differ for an unknown address: AccountForAddress still gives the default
        // account, whose name is empty, while FindIdentity gives null, which the test turns into
        // an empty text.
        QTest::newRow("nobody's") << "bob@else.test"
                                  << ""
                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void choice() {
        QFETCH(QString, address);
        QFETCH(QString, account);
        QFETCH(QString, identity);
        TempDir dir;
        const TAccounts accounts = ReadAccounts(dir.Write("tarvo.ini", ThreeAddresses), NoSender);
        // A reference into accounts, which therefore has to live as long as picked is used.
        const TAccount& picked = AccountForAddress(accounts, address.toStdString());
        QCOMPARE(QString::fromStdString(picked.Name), account);
        const TIdentity* found = FindIdentity(picked, address.toStdString());
        QCOMPARE(QString::fromStdString(found ? found->Email : ""), identity);
        // Compares addresses, so both lookups must return the element inside accounts and not a
        // copy. The name goes in as upper case: WORK has to find Work, and an empty name the
        // default account.
        QCOMPARE(FindAccount(accounts, account.toUpper().toStdString()), &picked);
    }

    void settingsAsAnIdentity() {
        TempDir dir;
        const TAccounts accounts = ReadAccounts(dir.Write("tarvo.ini", ThreeAddresses), NoSender);
        const TAccount& work = accounts.Items[1];
        // Identities[0] is the account's own address, so index 1 is "support". The result takes
        // the host from the account, the address and name from the identity, and the signature
        // from the account, as the identity has none.
        const TAppSettings s = SettingsAs(work, work.Identities[1]);
        QCOMPARE(s.SmtpHost, std::string("mail.work.test"));
        QCOMPARE(s.Email, std::string("support@work.test"));
        QCOMPARE(s.SenderName, std::string("Support"));
        QCOMPARE(s.Signature, std::string("Ann Lee\nWork Inc."));
        // Unlike the choice by address, a lookup by an unknown name has no default to fall back on
        // and gives null.
        QVERIFY(FindAccount(accounts, "nobody") == nullptr);
        // Sign and Encrypt fall back to the account's; the signing key belongs to its address.
        QCOMPARE(s.Sign, 1);
        // This 1 comes from the identity's own encrypt key, while the sign value above comes from
        // Work, as "support" has no sign key.
        QCOMPARE(s.Encrypt, 1);
        QCOMPARE(s.SigningKey, std::string("SUPPORTKEY"));
        QCOMPARE(SettingsAs(work, work.Identities[0]).SigningKey, std::string("WORKKEY"));
        const TAccount& home = accounts.Items[0];
        QCOMPARE(SettingsAs(home, home.Identities[0]).SigningKey, std::string("HOMEKEY"));
        const TAppSettings list = SettingsAs(home, home.Identities[1]);
        // "list" has no signing key of its own and gets an empty one, not HOMEKEY: a key is not
        // carried over to another address of the account.
        QCOMPARE(list.SigningKey, std::string());
        QCOMPARE(list.Sign, 0);
        // Autocrypt is each identity's own, else its account's.
        QCOMPARE(s.Autocrypt, 0);
        // Work has autocrypt=1, which its own identity shows. The 0 of "support" above overrides
        // it, so a zero that is written counts as a choice and not as a missing key.
        QCOMPARE(SettingsAs(work, work.Identities[0]).Autocrypt, 1);
        QCOMPARE(list.Autocrypt, 1);
        // The 1 that "list" sets for itself does not reach the account's own identity, which stays
        // at 0.
        QCOMPARE(SettingsAs(home, home.Identities[0]).Autocrypt, 0);
    }

    void signatureValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Ann"
                               << "Ann";
        QTest::newRow("lines") << "Ann\\nWork Inc.\\n"
                               << "Ann\nWork Inc.\n";
        QTest::newRow("backslash") << "C:\\\\temp"
                                   << "C:\\temp";
        QTest::newRow("other escapes stay") << "a\\tb\\"
                                            << "a\\tb\\";
    }
    void signatureValue() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(SignatureFromValue(value.toStdString())), text);
        QCOMPARE(SignatureFromValue(SignatureValue(text.toStdString())), text.toStdString());
    }

    void signatureInTheBody_data() {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("body");
        // Without a signature the separator line is left out as well, so the body stays as it was.
        QTest::newRow("none") << ""
                              << "Hello\n";
        QTest::newRow("one line") << "Ann"
                                  << "Hello\n-- \nAnn\n";
        // The line end after the last line must not add an empty line to the body.
        QTest::newRow("two lines, last end") << "Ann\nWork Inc.\n"
                                             << "Hello\n-- \nAnn\nWork Inc.\n";
        // A signature that brings its own "-- " line does not get a second one.
        QTest::newRow("its own separator") << "-- \nAnn"
                                           << "Hello\n-- \nAnn\n";
    }
    void signatureInTheBody() {
        QFETCH(QString, signature);
        QFETCH(QString, body);
        TStringList lines;
        lines.Add("Hello");
        AppendSignature(lines, signature.toStdString());
        std::string text;
        // Ends every line with a line break, so a stray empty line would show up as one more "\n"
        // in the compare.
        for (int i = 0; i < lines.Count(); ++i)
            text += std::string(lines[i]) + "\n";
        QCOMPARE(QString::fromStdString(text), body);
    }
};

TARVO_APP_TEST(TestAccounts)
#include "test_accounts.moc"
