// The settings: the file read when the compose window first shows and written when it closes,
// and the settings dialog.
#include "app/settings/settings_dialog.h"
#include "app/settings/settings_file.h"
#include "apptest.h"
#include "mail/message/address_lists.h"
#include "mail/net/socket_binding.h"
#include "platform/exceptions.h"
#include "securetest.h"

#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Puts the section header in front of the given lines. Each line in the argument must bring its
// own CRLF; an empty argument gives a section with no keys, so a reader falls back on its
// defaults.
std::string Ini(const std::string& lines) {
    return "[settings]\r\n" + lines;
}

// Seven of the settings, gathered so that one QCOMPARE covers them together through the defaulted
// operator==. KeepSentCopies, MaxMessage and CAFile are not among them, so equal TFields say
// nothing about those three.
struct TFields {
    std::string Host;
    int32_t Port;
    std::string Name, Org, Email;
    int32_t Tabs, Encoding;
    bool operator==(const TFields&) const = default;
};

// Copies the values, so a result taken before the dialog opens stays as it was while the form's
// settings change. The braces fill TFields by position: the order here must follow the
// declaration, since swapping two strings would still compile.
TFields FieldsOf(const TMainForm& form) {
    const TAppSettings& s = form.FSettings;
    return {s.SmtpHost, s.SmtpPort,  s.SenderName,    s.Organization,
            s.Email,    s.AllowTabs, s.AttachEncoding};
}

} // namespace

// Qt Test runs the private slots one by one and feeds a slot from the rows of the slot of the same
// name ending in _data. The tests share no members; each builds the folder, window or fixture it
// needs. Many checks sit in lambdas handed to InSettingsDialog: a check that fails there leaves
// only the lambda, and the code after the call still runs.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // The login name at this host's full name when the resolver knows one: a sender a
    // receiver can check. Without one the short name stands in.
    void defaultSenderIsAMailboxAtTheFullHostName() {
        const std::string email = DefaultAppSettings().Email;
        QVERIFY2(IsMailbox(email), email.c_str());
        const std::string fullName = FullyQualifiedHostName();
        if (!fullName.empty())
            QCOMPARE(email.substr(email.rfind('@') + 1), fullName);
        else
            QVERIFY(email.find('@') + 1 < email.size());
    }

    // The default sender is looked up (the host's full name may ask the name servers) only
    // for a file that holds no address.
    void defaultSenderIsLookedUpOnlyWithoutAnAddress() {
        TempDir dir;
        int lookups = 0;
        // Counts by reference, so the total stays right even if the reader copies the callable.
        // The address it returns appears in none of the files, which tells a looked-up sender from
        // one that was read.
        const auto lookUp = [&lookups] {
            ++lookups;
            return std::string("looked@up.test");
        };
        const std::string with = dir.Write("with.ini", Ini("email=me@here.test\r\n"));
        QCOMPARE(ReadAppSettings(with, lookUp).Email, std::string("me@here.test"));
        QCOMPARE(lookups, 0);
        // The file exists and has a section but no email key, so this is the first lookup.
        const std::string without = dir.Write("without.ini", Ini("port=26\r\n"));
        QCOMPARE(ReadAppSettings(without, lookUp).Email, std::string("looked@up.test"));
        // This file was never written: a missing file takes the lookup too and brings the count to
        // two.
        QCOMPARE(ReadAppSettings(dir.File("none.ini"), lookUp).Email,
                 std::string("looked@up.test"));
        QCOMPARE(lookups, 2);
    }

    // The sender's name a first start proposes: the account's full name.
    void fullNameFromGecos_data() {
        QTest::addColumn<QString>("gecos");
        QTest::addColumn<QString>("name");
        // The name ends at the first comma; the room and phone parts after it are dropped.
        QTest::newRow("name and rooms") << "Jan Kowalski,Room 1,555-1234,"
                                        << "Jan Kowalski";
        QTest::newRow("name only") << "  Ann Lee "
                                   << "Ann Lee";
        // The ampersand stands for the login name with a capital first letter: the test passes
        // "jan", so "& Smith" becomes "Jan Smith".
        QTest::newRow("ampersand") << "& Smith,,"
                                   << "Jan Smith";
        QTest::newRow("empty") << ",,,"
                               << "";
        // The names are spelled as UTF-8 bytes. A hex escape runs on as long as hex digits follow,
        // and it ends correctly here because "r" and "l" are not hex digits; a letter from a to f
        // in that place would be swallowed.
        QTest::newRow("international") << QString::fromUtf8("J\xc3\xb6rg M\xc3\xbcller,,,")
                                       << QString::fromUtf8("J\xc3\xb6rg M\xc3\xbcller");
    }
    void fullNameFromGecos() {
        QFETCH(QString, gecos);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(FullNameFromGecos(gecos.toStdString(), "jan")), name);
    }

    // The first start writes the default text (comments included) into a new folder.
    void firstStartCreatesTheDefaultFile() {
        TempDir dir;
        // Neither "config" nor "tarvo" exists yet, so the start has to make both folders before it
        // can write the file.
        const std::string path = dir.File("config/tarvo/tarvo.ini");
        TMainForm form(path);
        form.show();
        // The file is made when the window first shows, not by the constructor, so it can be read
        // only after this point.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const std::string text = ReadFileBytes(path);
        QVERIFY(text.starts_with("; Tarvo\r\n; Just for sending e-mail\r\n;"));
        // The text is checked in pieces because the address after "email=" differs from one
        // machine and account to the next. The check of FSettings.Email below closes that gap by
        // looking for the same address in the file.
        QVERIFY(text.find("\r\n\r\n[settings]\r\nsmtp=localhost\r\nport=25\r\nsendername=Tarvo\r\n"
                          "org=\r\nemail=") != std::string::npos);
        QVERIFY(text.ends_with("\r\nwtabs=1\r\nencoding=0\r\n"));
        QCOMPARE(form.FSettings.SmtpHost, std::string("localhost"));
        QCOMPARE(form.FSettings.SmtpPort, 25);
        QCOMPARE(form.FSettings.SenderName, std::string("Tarvo"));
        QCOMPARE(form.FSettings.Organization, std::string());
        QVERIFY(form.FSettings.Email.find('@') != std::string::npos);
        QVERIFY(text.find("email=" + form.FSettings.Email + "\r\n") != std::string::npos);
        QCOMPARE(form.FSettings.AllowTabs, 1);
        QCOMPARE(form.FSettings.AttachEncoding, 0);
        // With wtabs=1 the Tab key types a tab in the body, so it must not move the focus.
        QVERIFY(!form.mmoMain->tabChangesFocus());
    }

    // The user's own file when it is there (readable or not), else the first system folder
    // that holds one, else the user's (missing: the defaults).
    void settingsFileToRead_data() {
        // "present" lists the folders that get a tarvo/tarvo.ini, and "read" names the folder
        // whose file must be chosen.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("read");
        QTest::newRow("own over the system's") << QStringList{"home", "sys2"} << "home";
        // sys1 comes first in the search list but holds no file, so the search must go on to sys2
        // and not stop at the first folder.
        QTest::newRow("no own: the system's") << QStringList{"sys2"} << "sys2";
        QTest::newRow("the first system folder") << QStringList{"sys1", "sys2"} << "sys1";
        QTest::newRow("none: the own, missing") << QStringList{} << "home";
    }
    void settingsFileToRead() {
        QFETCH(QStringList, present);
        QFETCH(QString, read);
        TempDir dir;
        for (const QString& folder : present) {
            QDir().mkpath(QString::fromStdString(dir.File(folder.toStdString() + "/tarvo")));
            dir.Write(folder.toStdString() + "/tarvo/tarvo.ini", Ini("smtp=x\r\n"));
        }
        const ScopedEnv home("XDG_CONFIG_HOME", dir.File("home").c_str());
        // The list is separated by colons and searched from left to right, so sys1 goes before
        // sys2. Both variables must be set before the lookups below.
        const ScopedEnv system("XDG_CONFIG_DIRS",
                               (dir.File("sys1") + ":" + dir.File("sys2")).c_str());
        QCOMPARE(ConfigFileToRead(), dir.File(read.toStdString() + "/tarvo/tarvo.ini"));
        // The user's own name does not depend on which file is read: even when a system file is
        // chosen, the default name stays in the home folder.
        QCOMPARE(DefaultConfigFileName(), dir.File("home/tarvo/tarvo.ini"));
    }

    // A user without settings starts from the administrator's: the first start copies the
    // system-wide file, which itself stays as it was.
    void firstStartCopiesTheSystemWideFile() {
        TempDir dir;
        QDir().mkpath(QString::fromStdString(dir.File("sys/tarvo")));
        // The text has a comment of its own and only two keys. A start that wrote the default
        // text, or filled in the missing keys, would therefore differ from it in the byte
        // comparison below.
        const std::string systemText =
            "; set by the administrator\r\n" + Ini("smtp=mail.corp.test\r\nport=587\r\n");
        const std::string system = dir.Write("sys/tarvo/tarvo.ini", systemText);
        // Has to be set before the window shows, because that is when the system-wide file is
        // looked for.
        const ScopedEnv folders("XDG_CONFIG_DIRS", dir.File("sys").c_str());
        const std::string path = dir.File("home/tarvo/tarvo.ini");
        TMainForm form(path);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(ReadFileBytes(path), systemText);
        QCOMPARE(ReadFileBytes(system), systemText);
        QCOMPARE(form.FSettings.SmtpHost, std::string("mail.corp.test"));
        QCOMPARE(form.FSettings.SmtpPort, 587);
    }

    // A file that cannot be created is reported; the window still opens with empty fields.
    void uncreatableFileIsReported() {
        TempDir dir;
        // Write returns the path of a plain file, which is then used as if it were a folder.
        // Nothing can be created below a plain file, not even by root, so the failure does not
        // depend on who runs the test.
        const std::string path = dir.Write("plain-file", "x") + "/tarvo.ini";
        TMainForm form(path);
        TBoxSeen seen;
        // Must be set up before show(): the box comes up while show() is running, and seen.Shown
        // is checked as soon as it returns.
        AnswerNextBox(seen);
        form.show();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, QString::fromStdString("Cannot create file " + path + "."));
        QVERIFY(form.isVisible());
        // The fields are empty and the port is 0, not the default 25. An unusable port in a file
        // that can be read leaves the defaults instead, as badPortIsReportedAndTheFileKept shows.
        QCOMPARE(FieldsOf(form), (TFields{"", 0, "", "", "", 0, 0}));
    }

    void readingKeys_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("encoding");
        // Both hex spellings are taken: 1A is 1 * 16 + 10 = 26. Keys left out of a row must come
        // out as their defaults, 25, 1 and 0.
        QTest::newRow("hex 0x") << "port=0x1A\r\n" << 26 << 1 << 0;
        QTest::newRow("hex $") << "port=$1A\r\n" << 26 << 1 << 0;
        QTest::newRow("empty") << "port=\r\n" << 25 << 1 << 0;
        // Numbers other than 0 and 1 are kept as read and not brought into range; the dialog
        // decides later how to show them.
        QTest::newRow("wtabs=2, encoding=5") << "wtabs=2\r\nencoding=5\r\n" << 25 << 2 << 5;
    }
    void readingKeys() {
        QFETCH(QString, file);
        QFETCH(int, port);
        QFETCH(int, tabs);
        QFETCH(int, encoding);
        const std::string text = Ini(file.toStdString());
        TComposeFixture compose(&text);
        compose.Show();
        QCOMPARE(compose.Form->FSettings.SmtpPort, port);
        QCOMPARE(compose.Form->FSettings.AllowTabs, tabs);
        QCOMPARE(compose.Form->FSettings.AttachEncoding, encoding);
        QCOMPARE(compose.Form->FSettings.SmtpHost, std::string("localhost"));
    }

    // maxmessage: a size, K, M or G after it, the default of 1 GiB when missing or empty; it
    // is written only once it differs from the default or is in the file already. Any other
    // text is an error naming the key and the file.
    void maxMessageKey_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("size");
        // The casts are needed because a value streamed into a row must have exactly the type of
        // its column. 1 << 30 is 1073741824 bytes.
        QTest::newRow("missing") << "" << (qint64(1) << 30);
        QTest::newRow("empty") << "maxmessage=\r\n" << (qint64(1) << 30);
        QTest::newRow("bytes") << "maxmessage=65536\r\n" << qint64(65536);
        // Blanks around the equals sign and after the value are ignored, and M multiplies by 1 <<
        // 20: 512M is 536870912 bytes.
        QTest::newRow("suffix, blanks") << "maxmessage = 512M \r\n" << (qint64(512) << 20);
        // In this column -1 is no expected size but the mark of a row that must raise the error.
        QTest::newRow("negative") << "maxmessage=-1\r\n" << qint64(-1);
        QTest::newRow("words") << "maxmessage=lots\r\n" << qint64(-1);
    }
    void maxMessageKey() {
        QFETCH(QString, file);
        QFETCH(qint64, size);
        TempDir dir;
        const std::string name = dir.Write("tarvo.ini", Ini(file.toStdString()));
        const auto sender = [] { return std::string("a@b.test"); };
        if (size < 0) {
            // Cuts the value out of the row for the expected message: 11 characters of
            // "maxmessage=" in front and 2 of CRLF behind make 13. "maxmessage=lots" with its CRLF
            // has 17, which leaves the 4 of "lots". A failing row must therefore have no blanks
            // around the equals sign.
            const std::string value = file.toStdString().substr(11, file.size() - 13);
            try {
                ReadAppSettings(name, sender);
                QFAIL("no error");
            } catch (const Exception& e) {
                QCOMPARE(e.Message(), "maxmessage in " + name +
                                          " must be a size in bytes (K, M or G may follow), "
                                          "not '" +
                                          value + "'");
            }
            return;
        }
        TAppSettings settings = ReadAppSettings(name, sender);
        // qint64 and int64_t may be different types of the same width, and QCOMPARE wants one type
        // on both sides.
        QCOMPARE(settings.MaxMessage, int64_t{size});
        SaveAppSettings(name, settings);
        // Saved unchanged, the key may be in the file only if the row put it there. The "missing"
        // row stays without it, while the "empty" row keeps it although its value is the default.
        QCOMPARE(ReadFileBytes(name).find("maxmessage") != std::string::npos, !file.isEmpty());
        // 3145728 bytes differs from the default, so now the key must be written in every row that
        // gets here, the "missing" one included.
        settings.MaxMessage = 3 << 20;
        SaveAppSettings(name, settings);
        QCOMPARE(ReadAppSettings(name).MaxMessage, int64_t{3} << 20);
    }

    // A port that is no number from 1 to 65535 is reported with its key and file, never
    // wrapped into 16 bits or put back to 25; the window goes on with the defaults and never
    // writes them over the file.
    void badPortIsReportedAndTheFileKept_data() {
        QTest::addColumn<QString>("port");
        // Some of these would look usable after wrapping into 16 bits: -65535 would become 1.
        // "11O" ends in the letter O, not a zero, and the last one does not fit into 32 bits
        // either.
        for (const char* port : {"-1", "0", "65536", "-65535", "abc", "11O", "99999999999"})
            QTest::newRow(port) << port;
    }
    void badPortIsReportedAndTheFileKept() {
        QFETCH(QString, port);
        // The server differs from the default "localhost", so defaults written over the file would
        // show in the comparison at the end.
        const std::string text = Ini("smtp=mine.example\r\nport=" + port.toStdString() + "\r\n");
        TComposeFixture compose(&text);
        TBoxSeen seen;
        AnswerNextBox(seen);
        compose.Show();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Text, QString::fromStdString("port in " + compose.ConfigFile() +
                                                   " must be a number from 1 to 65535, not '" +
                                                   port.toStdString() + "'"));
        QCOMPARE(compose.Form->FSettings.SmtpPort, uint16_t(25));
        // Calls the close handler directly, the point at which the settings would be saved; after
        // the failed read it must leave every byte as it was.
        compose.Form->FormClose();
        QCOMPARE(ReadFileBytes(compose.ConfigFile()), text);
    }

    // A file holding only the section gets all seven keys at the close.
    void closeWritesEveryKey() {
        const std::string text = "[settings]\r\n";
        TComposeFixture compose(&text);
        compose.Show();
        // Taken from the form because the file holds no address: the default one depends on the
        // machine and has to be put into the expected text.
        const std::string email = compose.Form->FSettings.Email;
        compose.Form->Exit1->trigger();
        QVERIFY(!compose.Form->isVisible());
        // The window's place follows in a section of its own.
        const std::string written = ReadFileBytes(compose.ConfigFile());
        // The seven keys come in this order, and the blank line and [window] follow at once, so no
        // optional key such as maxmessage slips in at its default. Only the start is compared,
        // since the window's place varies.
        QVERIFY(written.starts_with("[settings]\r\nsmtp=localhost\r\nport=25\r\nsendername="
                                    "Tarvo\r\norg=\r\nemail=" +
                                    email + "\r\nwtabs=1\r\nencoding=0\r\n\r\n[window]\r\n"));
    }

    // wtabs=2: the check box is off and Tab leaves the body; wtabs=1: Tab is typed.
    void tabsInTheBody() {
        // The first pair spells out its type so that the second can be given in bare braces.
        for (const auto& [tabs, typed] : {std::pair{"2", false}, {"1", true}}) {
            const std::string text = Ini(std::string("wtabs=") + tabs + "\r\n");
            TComposeFixture compose(&text);
            compose.Show();
            TMainForm& form = *compose.Form;
            InSettingsDialog(form, [&](TSettingsForm& dialog) {
                QCOMPARE(dialog.cbxWTabs->isChecked(), typed);
            });
            // The dialog has taken the activation away. A widget has the focus only in the active
            // window, so without this wait hasFocus() below could be false for the wrong reason.
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.mmoMain->setFocus();
            QTest::keyClick(form.mmoMain, Qt::Key_Tab);
            // The two checks belong together: either the tab is in the text and the body keeps the
            // focus, or the text stays empty and the focus has moved on.
            QCOMPARE(form.mmoMain->toPlainText(), typed ? QStringLiteral("\t") : QString());
            QCOMPARE(form.mmoMain->hasFocus(), typed);
        }
    }

    // Each key has a value that can be told from its default where possible, so a control that was
    // never filled shows up. The file has no key for keeping sent copies, so the last check sees
    // the default, which is on.
    void dialogShowsTheFields() {
        const std::string text = Ini("smtp=mail.example\r\nport=2525\r\nsendername=Ann\r\n"
                                     "org=\r\nemail=ann@example.org\r\nwtabs=1\r\nencoding=1\r\n");
        TComposeFixture compose(&text);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
            QCOMPARE(dialog.pcSettings->currentWidget(), dialog.tsServer);
            QCOMPARE(dialog.eSMTP->text(), QStringLiteral("mail.example"));
            QCOMPARE(dialog.ePort->text(), QStringLiteral("2525"));
            QCOMPARE(dialog.eName->text(), QStringLiteral("Ann"));
            QCOMPARE(dialog.eOrg->text(), QString());
            QCOMPARE(dialog.eReply->text(), QStringLiteral("ann@example.org"));
            QVERIFY(dialog.rbUUCode->isChecked());
            QVERIFY(dialog.cbxWTabs->isChecked());
            QVERIFY(dialog.btnOK->isDefault());
            QVERIFY(dialog.cbxKeepSent->isChecked());
        });
    }

    // The radio group shows the encoding index and OK stores the shown choice.
    void encodingChoice_data() {
        // "stored" is the number in the file; "selected" is the index the dialog shows, and also
        // what must be stored after OK.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("MIME") << 0 << 0;
        QTest::newRow("UU") << 1 << 1;
        // A number above 1 shows as UU, so OK turns 5 into 1.
        QTest::newRow("5 shows UU") << 5 << 1;
        QTest::newRow("-1 shows none") << -1 << -1;
        // Negative numbers select neither button. The index is then -1, and OK stores that: -7
        // becomes -1 although the user chose nothing.
        QTest::newRow("-7 shows none") << -7 << -1;
    }
    void encodingChoice() {
        QFETCH(int, stored);
        QFETCH(int, selected);
        const std::string text = Ini("encoding=" + std::to_string(stored) + "\r\n");
        TComposeFixture compose(&text);
        compose.Show();
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            QCOMPARE(dialog.EncodingIndex(), selected);
            QCOMPARE(dialog.rbMIME->isChecked(), selected == 0);
            QCOMPARE(dialog.rbUUCode->isChecked(), selected == 1);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(compose.Form->FSettings.AttachEncoding, selected);
    }

    // OK trims every text; the port takes blanks around it.
    void okTakesTrimmedValues() {
        TComposeFixture compose;
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            dialog.eSMTP->setText(QStringLiteral("  smtp.example \t"));
            dialog.ePort->setText(QStringLiteral(" 110 "));
            dialog.eName->setText(QStringLiteral(" Ann "));
            dialog.eOrg->setText(QString());
            dialog.eReply->setText(QStringLiteral(" ann@example.org"));
            dialog.rbMIME->setChecked(true);
            dialog.cbxWTabs->setChecked(false);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        // The unchecked box is stored as 0, although a file may also hold 2 for the same
        // behaviour. The emptied organization is taken as an empty text and not replaced by a
        // default.
        QCOMPARE(FieldsOf(*compose.Form),
                 (TFields{"smtp.example", 110, "Ann", "", "ann@example.org", 0, 0}));
    }

    // "11O" is reported by the error box; the dialog stays open with the server taken over.
    void badPortKeepsTheDialogOpen() {
        TComposeFixture compose;
        compose.Show();
        const TFields before = FieldsOf(*compose.Form);
        TBoxSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            // The three edits show the order in which OK works: the server is taken before the
            // port is read, the name only after it. The port error therefore leaves the server
            // changed and the name as it was.
            dialog.eSMTP->setText(QStringLiteral("other.example"));
            dialog.ePort->setText(QStringLiteral("11O"));
            dialog.eName->setText(QStringLiteral("Changed"));
            AnswerNextBox(seen);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            QVERIFY(seen.Shown);
            QVERIFY(dialog.isVisible());
            // Called directly, the handler lets the exception out. After a real click the same
            // exception ends in the error box, which the click above has checked.
            QVERIFY_THROWS_EXCEPTION(EConvertError, dialog.btnOKClick());
        });
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, QStringLiteral("'11O' is not a valid integer value\nThe Port field "
                                           "(Mail Server page) takes a number from 1 to 65535."));
        TFields expected = before;
        expected.Host = "other.example";
        QCOMPARE(FieldsOf(*compose.Form), expected);
    }

    // Ports outside 1..65535 are refused with the field named; the dialog stays open.
    void portOutOfRangeIsRefused() {
        TComposeFixture compose;
        compose.Show();
        // 65561 - 65536 = 25, so wrapping it into 16 bits would give the port already in force,
        // and the check of SmtpPort alone would not notice. The text in the box is what proves the
        // refusal.
        for (const char* port : {"0", "65536", "-25", "65561"}) {
            TBoxSeen seen;
            InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
                dialog.ePort->setText(QString::fromLatin1(port));
                AnswerNextBox(seen);
                QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
                QVERIFY(dialog.isVisible());
            });
            // These texts are valid integers, so the first line differs from the one for "11O";
            // the second line, which names the field, is the same.
            QCOMPARE(seen.Text, QStringLiteral("'%1' is not a port number\nThe Port field (Mail "
                                               "Server page) takes a number from 1 to 65535.")
                                    .arg(QLatin1String(port)));
            QCOMPARE(compose.Form->FSettings.SmtpPort, 25);
        }
    }

    // OK writes the file at once, and Enter in a field presses OK.
    void okWritesTheFileAtOnce() {
        const std::string text = Ini("port=25\r\n");
        TComposeFixture compose(&text);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            dialog.ePort->setText(QStringLiteral("2525"));
            dialog.cbxKeepSent->setChecked(false);
            // The name field is on another page than the one the dialog opens with, and a hidden
            // widget cannot take the focus.
            dialog.pcSettings->setCurrentWidget(dialog.tsUser);
            dialog.eName->setFocus();
            QTest::keyClick(dialog.eName, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        // The main window is still open, so what is in the file now was written by OK and not by
        // the close.
        QVERIFY(compose.Form->isVisible());
        const TAppSettings written = ReadAppSettings(compose.ConfigFile());
        QCOMPARE(written.SmtpPort, 2525);
        QCOMPARE(written.KeepSentCopies, 0);
    }

    // Esc on every page closes the dialog and takes nothing over.
    void escapeChangesNothing() {
        TComposeFixture compose;
        compose.Show();
        const TFields before = FieldsOf(*compose.Form);
        // Covers page indexes 0 to 3; the count has to follow when a page is added. Each round
        // opens the dialog afresh, so edits from one page cannot carry over to the next.
        for (int page = 0; page < 4; ++page) {
            InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
                dialog.eSMTP->setText(QStringLiteral("changed.example"));
                // A valid port on purpose: if Esc did take the values over, the port check would
                // not stop it and the comparison would catch the change.
                dialog.ePort->setText(QStringLiteral("1"));
                dialog.eName->setText(QStringLiteral("Changed"));
                dialog.rbUUCode->setChecked(true);
                // Flips whatever is set, so the box differs from the stored setting whichever that
                // is.
                dialog.cbxWTabs->setChecked(!dialog.cbxWTabs->isChecked());
                dialog.pcSettings->setCurrentIndex(page);
                // value(0) gives a null pointer for a page without children, where an index would
                // run past the end of the list; the check after it catches that.
                QWidget* field =
                    dialog.pcSettings->currentWidget()->findChildren<QWidget*>().value(0);
                QVERIFY(field);
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Escape);
                QVERIFY(!dialog.isVisible());
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
            });
            QCOMPARE(FieldsOf(*compose.Form), before);
        }
    }

    // A changed port lives on through a restart; comments and unknown keys are kept.
    void savedSettingsSurviveARestart() {
        const std::string text = "; my own note\r\n[settings]\r\nunknown=kept\r\nport=25\r\n"
                                 "\r\n[other]\r\nx=1\r\n";
        TComposeFixture compose(&text);
        compose.Show();
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            dialog.ePort->setText(QStringLiteral("2525"));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        compose.Form->close();
        const std::string saved = ReadFileBytes(compose.ConfigFile());
        // The port is changed on its own line, so the note, the unknown key and their order stay.
        // Keys the file did not have may only follow after these lines.
        QVERIFY(saved.starts_with("; my own note\r\n[settings]\r\nunknown=kept\r\nport=2525\r\n"));
        // Added keys must go into [settings], above the blank line, and not to the end of the
        // file, where they would fall into [other].
        QVERIFY(saved.find("\r\n\r\n[other]\r\nx=1\r\n") != std::string::npos);

        // A second window on the same file stands for the restart: it shares nothing with the
        // first but what was saved.
        TMainForm restarted(compose.ConfigFile());
        restarted.show();
        QVERIFY(QTest::qWaitForWindowExposed(&restarted));
        QCOMPARE(restarted.FSettings.SmtpPort, 2525);
    }

    // A settings file that is there but cannot be read is reported; the window goes on with
    // the defaults and never writes them over the file. Root reads any file, so a folder in
    // the file's place stands in for it there.
    void unreadableFileIsReportedAndKept() {
        TempDir dir;
        const std::string path = dir.File("tarvo.ini");
        const bool root = ::geteuid() == 0;
        if (root) {
            std::filesystem::create_directory(path);
        } else {
            dir.Write("tarvo.ini", "[settings]\r\nsmtp=mine.example\r\n");
            ::chmod(path.c_str(), 0);
        }
        TMainForm form(path);
        TBoxSeen seen;
        AnswerNextBox(seen);
        form.show();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Text, QString::fromStdString(
                                (root ? "Cannot create file " : "Cannot open file ") + path + "."));
        form.FormClose(); // would raise "Unable to write to" had it tried
        if (root) {
            QVERIFY(std::filesystem::is_directory(path));
        } else {
            ::chmod(path.c_str(), 0600);
            // The permissions were given back just before, since the test itself could not read
            // the file otherwise.
            QCOMPARE(ReadFileBytes(path), std::string("[settings]\r\nsmtp=mine.example\r\n"));
        }
    }

    void checkAppSettings_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // Two rules are tested: the sender name and organization refuse control characters such as
        // escape and bell, but take a tab; the server, address and CA file refuse line breaks and
        // zero bytes. An empty error in a row means the value is accepted.
        const QString controls = QStringLiteral("The %1 cannot hold control characters");
        const QString breaks = QStringLiteral("The %1 cannot hold a line break or a zero byte");
        QTest::newRow("escape in the name") << "name"
                                            << "Ann\x1b[31m" << controls.arg("sender name");
        QTest::newRow("bell in the organization") << "org"
                                                  << "Org\a" << controls.arg("organization");
        // In a mail header a line break inside the name could begin a header line of its own, here
        // a Bcc.
        QTest::newRow("line feed in the name") << "name"
                                               << "Ann\nBcc: x@y" << controls.arg("sender name");
        // The settings file has one key to a line, so a break in the server name would make
        // "port=1" look like a key of its own.
        QTest::newRow("line feed in the server") << "host"
                                                 << "smtp\nport=1" << breaks.arg("server name");
        QTest::newRow("return in the address") << "email"
                                               << "a@b\r" << breaks.arg("sender address");
        QTest::newRow("line feed in the CA file") << "ca"
                                                  << "/x\ny" << breaks.arg("CA file");
        QTest::newRow("tab in the organization") << "org"
                                                 << "A\tB"
                                                 << "";
        QTest::newRow("UTF-8 name") << "name"
                                    << "J\u00f6rg"
                                    << "";
    }
    void checkAppSettings() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, error);
        TAppSettings settings = DefaultAppSettings();
        // Starting from the defaults, only the one chosen field is changed, so an error can only
        // come from it. A name not listed falls through to CAFile; a row for another field needs
        // its own branch before that.
        std::string* target = field == "name"    ? &settings.SenderName
                              : field == "org"   ? &settings.Organization
                              : field == "host"  ? &settings.SmtpHost
                              : field == "email" ? &settings.Email
                                                 : &settings.CAFile;
        *target = value.toStdString();
        // Stays empty when nothing is thrown, which is what the rows with an empty error expect.
        QString seen;
        try {
            CheckAppSettings(settings);
        } catch (const Exception& e) {
            seen = QString::fromStdString(e.Message());
        }
        QCOMPARE(seen, error);
    }

    // The dialog's OK refuses a control character and keeps what was there.
    void controlCharacterKeepsTheDialogOpen() {
        TComposeFixture compose;
        compose.Show();
        const TFields before = FieldsOf(*compose.Form);
        TBoxSeen seen;
        InSettingsDialog(*compose.Form, [&](TSettingsForm& dialog) {
            dialog.eOrg->setText(QStringLiteral("Org\x1b[2J"));
            AnswerNextBox(seen);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            QVERIFY(seen.Shown);
            QVERIFY(dialog.isVisible());
            // The refused OK has left the dialog open, so it is closed here without taking
            // anything over.
            dialog.reject();
        });
        // The box ends the message with a full stop that the exception's own text, compared in
        // checkAppSettings, does not have.
        QCOMPARE(seen.Text, QStringLiteral("The organization cannot hold control characters."));
        QCOMPARE(FieldsOf(*compose.Form).Org, before.Org);
    }

    // A file that cannot be written is reported, and the window closes all the same.
    void failedSaveIsReportedAndTheWindowCloses() {
        TempDir dir;
        const std::string folder = dir.File("sub");
        std::filesystem::create_directory(folder);
        TMainForm form(folder + "/tarvo.ini");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Done only after the window has opened, so that the first read and write succeed. With a
        // plain file under the folder's name the path cannot be made again, not even by root, and
        // the save at the close must fail.
        std::filesystem::remove_all(folder);
        dir.Write("sub", "now a plain file");
        TBoxSeen seen;
        AnswerNextBox(seen);
        // close() returns true only if the window accepted the close, so the failed save must not
        // hold it back.
        QVERIFY(form.close());
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, QString::fromStdString("Unable to write to " + folder + "/tarvo.ini."));
        QVERIFY(!form.isVisible());
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included here, after the class it refers to.
TARVO_APP_TEST(TestSettings)
#include "test_settings.moc"
