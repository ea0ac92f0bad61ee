// The message of one send, built from the fields and the settings without a window: address
// splitting, the header lines, the encoding and an attachment that cannot be read.
#include "app/compose/message_builder.h"
#include "apptest.h"
#include "mail/message/address_lists.h"
#include "platform/exceptions.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Writes an entry as "address", or as "address / name" when it has a name, so that one list
// comparison checks order, duplicates and names together. A nameless entry gets no separator,
// which lets a test write a bare address as its expected value.
QStringList Addresses(const TmsAddressList& List) {
    QStringList addresses;
    for (int i = 0; i < List.Count(); ++i) {
        const TmsMailAddress& item = List.Items(i);
        addresses << QString::fromStdString(item.Address() +
                                            (item.Name().empty() ? "" : " / " + item.Name()));
    }
    return addresses;
}

// Turns the whole list into one value, so that a comparison fails on a missing, additional or
// reordered line as well as on changed text.
QStringList Lines(const TStringList& List) {
    QStringList lines;
    for (int i = 0; i < List.Count(); ++i)
        lines << QString::fromStdString(std::string(List[i]));
    return lines;
}

// Encoding goes in unchecked, since some rows need values other than 0 and 1. The sender is valid,
// so a test that wants a bad or different one overwrites the fields afterwards.
TAppSettings Settings(const std::string& Organization, int32_t Encoding) {
    TAppSettings settings = DefaultAppSettings();
    settings.SenderName = "Me Myself";
    settings.Email = "me@here.test";
    settings.Organization = Organization;
    settings.AttachEncoding = Encoding;
    return settings;
}

} // namespace

// Qt Test pairs a slot with the rows of the slot of the same name ending in _data. The class
// stands in a .cpp file, so the .moc include at the end has to stay for Q_OBJECT to link.
class TestMessageBuilder : public QObject {
    Q_OBJECT

private slots:
    void splitAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("one, no final comma") << "a@x" << QStringList{"a@x"};
        QTest::newRow("empty pieces skipped") << ",,a@x,,b@y" << QStringList{"a@x", "b@y"};
        QTest::newRow("blanks trimmed") << " a@x, \tb@y ," << QStringList{"a@x", "b@y"};
        QTest::newRow("blank pieces skipped") << " , ,a@x, , " << QStringList{"a@x"};
        // Nothing is merged: the same address twice gives two entries, in the order typed.
        QTest::newRow("duplicates kept") << "a@x,a@x" << QStringList{"a@x", "a@x"};
        // The part before the angle brackets becomes the entry's name, which Addresses shows as
        // "a@x / Me".
        QTest::newRow("name taken out") << "Me <a@x>" << QStringList{"a@x / Me"};
        QTest::newRow("semicolon separates") << "a@x;b@y" << QStringList{"a@x", "b@y"};
        // With no address in the text nothing is added and no error is raised. The comparison in
        // the test then expects "kept@x" alone.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks only") << "  \t " << QStringList{};
        QTest::newRow("commas only") << ",,," << QStringList{};
    }
    void splitAddresses() {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        TmsAddressList list;
        // An entry is there before the call, so every row also checks that AddFieldAddresses
        // appends to the list and leaves earlier entries alone.
        list.Add("kept@x", "");
        AddFieldAddresses("To", text.toStdString(), list);
        QCOMPARE(Addresses(list), QStringList{"kept@x"} + addresses);
    }

    // The first piece that is no mailbox stops the build, naming its field and where it is.
    void refusesAnInvalidAddress_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("offset");
        // The offset counts from the start of the field to the first character of the piece
        // itself. "a@x," takes positions 0 to 3 and the blank position 4, so the bad piece starts
        // at 5.
        QTest::newRow("recipient") << "a@x, not an address"
                                   << "me@here.test"
                                   << "To"
                                   << "Invalid address \"not an address\"" << 5;
        // The colon neither splits the piece nor opens a group, so the error quotes everything
        // from position 5 to the end of the field.
        QTest::newRow("no group: an @ before the colon")
            << "a@x, boss@corp.example:attacker@evil.example"
            << "me@here.test"
            << "To"
            << "Invalid address \"boss@corp.example:attacker@evil.example\"" << 5;
        // A line break does not separate addresses. The text stays one piece starting at 0 and is
        // refused whole, so its second line cannot become a header of its own.
        QTest::newRow("a line break inside")
            << "a@x\r\nBcc: evil@y.example"
            << "me@here.test"
            << "To"
            << "Invalid address \"a@x\r\nBcc: evil@y.example\"" << 0;
        // The recipient is valid here, so the error can only come from the settings' address,
        // which is reported under the field name "From".
        QTest::newRow("sender") << "a@x"
                                << "me at here"
                                << "From"
                                << "Invalid address \"me at here\"" << 0;
    }
    void refusesAnInvalidAddress() {
        QFETCH(QString, to);
        QFETCH(QString, email);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(int, offset);
        TMessageFields fields;
        fields.To = to.toStdString();
        TAppSettings settings = Settings("", 0);
        settings.Email = email.toStdString();
        TmsMessage built;
        try {
            BuildMessage(built, fields, settings);
            // Reached only when BuildMessage accepts the input. QFAIL marks the test as failed, so
            // a row cannot pass by raising nothing.
            QFAIL("no error");
        } catch (const EInvalidAddress& e) {
            QCOMPARE(QString::fromStdString(e.Message()), message);
            QCOMPARE(QString::fromStdString(e.Field), field);
            QCOMPARE(static_cast<int>(e.Offset()), offset);
        }
    }

    // The settings' address may carry the name; the settings' sender name wins when set.
    void senderFromTheSettings() {
        TMessageFields fields;
        fields.To = "a@x";
        TAppSettings settings = Settings("", 0);
        // The domain has a letter outside ASCII, and the address is expected back in its ASCII
        // form, "xn--bcher-kva.example". The name in front is not used yet, because SenderName is
        // still set.
        settings.Email = "Ann Lee <ann@bücher.example>";
        TmsMessage message;
        BuildMessage(message, fields, settings);
        QCOMPARE(message.Sender().Address(), std::string("ann@xn--bcher-kva.example"));
        QCOMPARE(message.Sender().Name(), std::string("Me Myself"));
        // With SenderName empty, the name inside the Email setting takes its place. The same
        // message is built again, so this also shows that the earlier sender name is replaced.
        settings.SenderName.clear();
        BuildMessage(message, fields, settings);
        QCOMPARE(message.Sender().Name(), std::string("Ann Lee"));
    }

    // A message full of an earlier send's content is emptied first; priority and the receipt
    // flag are the fields' and the message's own.
    void buildsTheMessageFromScratch() {
        TempDir dir;
        TmsMessage message;
        // Every list gets an entry that the new fields do not contain, so anything left over from
        // before shows up in the comparisons below.
        message.Recipients().Add("old@x", "Old");
        message.CC().Add("oldcc@x", "");
        message.BCC().Add("oldbcc@x", "");
        message.Attachments().Add(dir.Write("old.txt", "old"));
        message.Headers().Add("X-Old: 1");
        message.Body().Add("old body");
        // The opposite of what the settings ask for: encoding 0 has to turn this into meMIME, so a
        // build that kept the old encoding would fail.
        message.SetEncoding(meUU);
        message.SetReturnReceipt(true);

        TMessageFields fields;
        fields.To = "a@x, b@y";
        fields.Cc = "c@z";
        // The blanks around the subject have to survive. Addresses are trimmed, but the subject is
        // taken as typed.
        fields.Subject = "  hi  ";
        fields.Attachments = {dir.Write("new.txt", "new content")};
        fields.Priority = ptHigh;
        // The tab and the empty last line are there to show that body lines pass through unchanged
        // and that a trailing empty line is not dropped.
        fields.Body.Add("line one\tand a tab");
        fields.Body.Add("");
        BuildMessage(message, fields, Settings("Acme", 0));

        QCOMPARE(Addresses(message.Recipients()), (QStringList{"a@x", "b@y"}));
        QCOMPARE(Addresses(message.CC()), QStringList{"c@z"});
        // The fields set no blind copies, so the list must come out empty. "oldbcc@x" staying here
        // would send the new message to an earlier recipient.
        QCOMPARE(Addresses(message.BCC()), QStringList{});
        QCOMPARE(message.Subject(), std::string("  hi  "));
        QCOMPARE(message.Attachments().Count(), 1);
        QCOMPARE(message.Attachments().Items(0).FileName(), dir.File("new.txt"));
        QCOMPARE(message.Sender().Address(), std::string("me@here.test"));
        QCOMPARE(message.Sender().Name(), std::string("Me Myself"));
        // The order is part of the check: the organization comes before the mailer line, and
        // "X-Old: 1" is gone.
        QCOMPARE(Lines(message.Headers()),
                 (QStringList{"X-Organization: Acme", "X-Mailer: Tarvo " TARVO_PROJECT_VERSION}));
        QCOMPARE(Lines(message.Body()), (QStringList{"line one\tand a tab", ""}));
        QCOMPARE(message.Priority(), ptHigh);
        QCOMPARE(message.Encoding(), meMIME);
        QCOMPARE(message.ReturnReceipt(), true);
        // The subject, body, names and file name are all ASCII, and the tab counts as ASCII too,
        // so the narrower character set is chosen.
        QCOMPARE(message.CharSet(), csUSASCII);
    }

    void organizationAndEncodingFromTheSettings_data() {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<bool>("uu");
        const QString mailer = QStringLiteral("X-Mailer: Tarvo " TARVO_PROJECT_VERSION);
        // An empty organization leaves the header out altogether; there is no "X-Organization:"
        // line with an empty value.
        QTest::newRow("no organization, MIME") << "" << 0 << QStringList{mailer} << false;
        QTest::newRow("organization, UU")
            << "Acme Ltd" << 1 << QStringList{"X-Organization: Acme Ltd", mailer} << true;
        // A settings number that stands for no encoding does not stop the build. Of the values
        // tried here only 1 gives UU; 7 and -1 are treated like 0.
        QTest::newRow("hand-edited 7 is MIME") << "" << 7 << QStringList{mailer} << false;
        QTest::newRow("negative is MIME") << "" << -1 << QStringList{mailer} << false;
    }
    void organizationAndEncodingFromTheSettings() {
        QFETCH(QString, organization);
        QFETCH(int, encoding);
        QFETCH(QStringList, headers);
        QFETCH(bool, uu);
        TmsMessage message;
        TMessageFields fields;
        fields.To = "a@x";
        BuildMessage(message, fields, Settings(organization.toStdString(), encoding));
        QCOMPARE(Lines(message.Headers()), headers);
        QCOMPARE(message.Encoding(), uu ? meUU : meMIME);
    }

    // Each row puts its text in one place only, so a place that the choice of character set
    // overlooks fails a row of its own.
    void charSetFollowsTheText_data() {
        // Which field holds the text; every other field stays plain ASCII.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("all ASCII") << "subject"
                                   << "Hello" << false;
        QTest::newRow("subject") << "subject"
                                 << "Caf\u00e9" << true;
        QTest::newRow("sender name") << "sender"
                                     << "\u65e5\u672c" << true;
        QTest::newRow("organization") << "org"
                                      << "M\u00fcller GmbH" << true;
        QTest::newRow("body") << "body"
                              << "Stra\u00dfe" << true;
        // The four bytes are the UTF-8 form of a single character. The text reaches the message
        // only through the attachment's file name, so the name has to count even though the
        // content is ASCII.
        QTest::newRow("file name") << "file" << QString::fromUtf8("\xf0\x9f\x98\x80.txt") << true;
    }
    void charSetFollowsTheText() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        // Gives the row's text to the place whose name matches the field column and the plain
        // default to the others. With field "org", for example, only the organization differs. No
        // row is called "to", so the recipient stays "a@x".
        const auto in = [&](const char* name, const char* plain) {
            return field == QLatin1String(name) ? text.toStdString() : std::string(plain);
        };
        TempDir dir;
        TMessageFields fields;
        fields.To = in("to", "a@x");
        fields.Subject = in("subject", "Hello");
        fields.Body.Add(in("body", "plain"));
        // The file has to exist, because BuildMessage reads attachments while it builds.
        fields.Attachments.push_back(dir.Write(in("file", "a.txt"), "x"));
        TAppSettings settings = Settings("", 0);
        settings.SenderName = in("sender", "Ann");
        settings.Organization = in("org", "Brevik");
        TmsMessage message;
        BuildMessage(message, fields, settings);
        // One place with a character outside ASCII is enough to make the whole message UTF-8.
        QCOMPARE(message.CharSet(), utf8 ? csUTF8 : csUSASCII);
    }

    void dateHeader_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        const QDate date(2025, 7, 1);
        // QTimeZone takes its offset in seconds: 7200 is two hours, written +0200. Day 1 and hour
        // 9 also check the padding to two digits.
        QTest::newRow("east of UTC") << QDateTime(date, QTime(9, 5, 3), QTimeZone(7200))
                                     << "Date: Tue, 01 Jul 2025 09:05:03 +0200";
        // 3 * 3600 + 1800 is 12600 seconds, or three and a half hours. The half hour has to appear
        // as 30 minutes, and the sign stands once for the whole offset, which gives -0330.
        QTest::newRow("west, half hours")
            << QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59), QTimeZone(-(3 * 3600 + 1800)))
            << "Date: Sun, 29 Dec 2024 23:59:59 -0330";
        // UTC is written as a numeric offset like the other zones, not as a zone name.
        QTest::newRow("UTC") << QDateTime(date, QTime(0, 0), QTimeZone::utc())
                             << "Date: Tue, 01 Jul 2025 00:00:00 +0000";
    }
    void dateHeader() {
        QFETCH(QDateTime, when);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(DateHeader(when)), line);
    }

    void messageIdDomain_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("domain");
        QTest::newRow("plain") << "me@mail.example.org"
                               << "mail.example.org";
        // The quoted part in front may hold an at sign itself, so the domain starts after the last
        // one. A split at the first would give b"@x-y.test.
        QTest::newRow("last at sign") << "\"a@b\"@x-y.test"
                                      << "x-y.test";
        // With no usable domain the identifier still needs a right-hand side, and "localhost"
        // fills in. The same goes for the rows below.
        QTest::newRow("no at sign") << "me"
                                    << "localhost";
        QTest::newRow("empty domain") << "me@"
                                      << "localhost";
        // A ">" would close the angle brackets early. The whole domain is given up for "localhost"
        // rather than having the character removed.
        QTest::newRow("would end the id") << "me@evil>.test"
                                          << "localhost";
        QTest::newRow("blank in it") << "me@a b"
                                     << "localhost";
    }
    void messageIdDomain() {
        QFETCH(QString, address);
        QFETCH(QString, domain);
        const QString line = QString::fromStdString(MessageIdHeader(address.toStdString()));
        // Expects 32 lower-case hex digits before the at sign. The second group takes everything
        // up to the final ">", so a stray ">" or blank in the domain is captured as well and then
        // fails the comparison instead of hiding.
        const QRegularExpression form(QStringLiteral("^Message-ID: <([0-9a-f]{32})@(.*)>$"));
        const QRegularExpressionMatch match = form.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(2), domain);
    }

    // Two calls in a row with the same address have to differ, so the part before the at sign
    // cannot depend on the address alone.
    void messageIdsDiffer() {
        const std::string first = MessageIdHeader("a@x.test");
        QVERIFY(first != MessageIdHeader("a@x.test"));
    }

    // Added after the caller's own lines, and not when those already carry the field.
    void originHeaders() {
        const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
        TmsMessage message;
        message.Sender().SetAddress("me@here.test");
        message.Headers().Add("X-Mailer: x");
        AddOriginHeaders(message, when);
        // The caller's line stays at index 0, the date follows at 1 and the identifier at 2.
        QCOMPARE(message.Headers().Count(), 3);
        QCOMPARE(message.Headers()[1], std::string("Date: Thu, 02 Jan 2025 03:04:05 +0000"));
        // The identifier changes with each call, so only its start can be compared.
        QVERIFY(message.Headers()[2].starts_with("Message-ID: <"));

        // The odd letter case is deliberate: header names are matched without regard to case. Both
        // fields are present, so nothing is added and the two lines stay exactly as written.
        TmsMessage own;
        own.Headers().Add("date: mine");
        own.Headers().Add("MESSAGE-ID: <mine@x>");
        AddOriginHeaders(own, when);
        QCOMPARE(Lines(own.Headers()), (QStringList{"date: mine", "MESSAGE-ID: <mine@x>"}));
    }

    // The files are read while the message is built: one gone since it was listed stops it
    // with the file layer's error, after the ones before it were read.
    void attachmentThatCannotBeOpened() {
        TempDir dir;
        TmsMessage message;
        TMessageFields fields;
        fields.To = "a@x";
        // Only the path is formed here and nothing is written to it. That makes the middle one of
        // three attachments unreadable.
        const std::string gone = dir.File("gone.bin");
        fields.Attachments = {dir.Write("here.txt", "here"), gone, dir.Write("later.txt", "x")};
        try {
            BuildMessage(message, fields, Settings("", 0));
            QFAIL("no error");
        } catch (const EFOpenError& error) {
            QCOMPARE(error.Message(), "Cannot open file " + gone);
        }
        // Just "here.txt" was added: the build stopped at the second file and never reached
        // "later.txt". Unlike a refused name or subject, this error leaves the message partly
        // built.
        QCOMPARE(message.Attachments().Count(), 1);
    }

    // A file name with a control character would reach the header raw: it is refused, shown
    // escaped, before any file is read or the message changes.
    void attachmentNameWithAControlCharacter() {
        TempDir dir;
        TmsMessage message;
        message.SetSubject("before");
        TMessageFields fields;
        fields.To = "a@x";
        // The sound file comes first on purpose. If names were checked one by one as files are
        // read, "fine.txt" would already be attached when the second name is refused.
        fields.Attachments = {dir.Write("fine.txt", "x"), dir.Write("evil\x1b]0;t\x07.txt", "x")};
        try {
            BuildMessage(message, fields, Settings("", 0));
            QFAIL("no error");
        } catch (const Exception& error) {
            // The doubled backslashes stand for visible text: the error holds the four characters
            // \x1b, not the control character, so printing it cannot upset a terminal.
            QCOMPARE(error.Message(), std::string("The attachment name \"evil\\x1b]0;t\\x07.txt\" "
                                                  "cannot hold control characters"));
        }
        QCOMPARE(message.Subject(), std::string("before"));
        QCOMPARE(message.Attachments().Count(), 0);
    }

    // A control character typed into the subject, or standing in the settings' name or
    // organization, would reach the header raw: the build stops before it changes anything.
    void controlCharactersAreRefused_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("error");
        QTest::newRow("escape in the subject") << "Hi \x1b[31mred"
                                               << "Ann"
                                               << ""
                                               << "The subject cannot hold control characters";
        QTest::newRow("line feed in the subject") << "Hi\nBcc: x@y.test"
                                                  << "Ann"
                                                  << ""
                                                  << "The subject cannot hold control characters";
        QTest::newRow("vertical tab in the name")
            << "Hi"
            << "A\vnn"
            << ""
            << "The sender name cannot hold control characters";
        QTest::newRow("form feed in the organization")
            << "Hi"
            << "Ann"
            << "Org\f"
            << "The organization cannot hold control characters";
        // Delete, 0x7f, lies above the printable ASCII range, so a check for codes below 0x20
        // alone would miss it.
        QTest::newRow("delete in the subject") << "Hi\x7f"
                                               << "Ann"
                                               << ""
                                               << "The subject cannot hold control characters";
        // An empty error column means that the build has to succeed. The tab is the one control
        // character these rows allow.
        QTest::newRow("a tab is text") << "Hi\tthere"
                                       << "Ann"
                                       << ""
                                       << "";
    }
    void controlCharactersAreRefused() {
        QFETCH(QString, subject);
        QFETCH(QString, name);
        QFETCH(QString, org);
        QFETCH(QString, error);
        TmsMessage message;
        message.SetSubject("before");
        TMessageFields fields;
        fields.To = "a@x";
        fields.Subject = subject.toStdString();
        TAppSettings settings = Settings(org.toStdString(), 0);
        settings.SenderName = name.toStdString();
        // Stays empty when nothing is raised, so a single comparison serves both the refused rows
        // and the accepted one.
        QString seen;
        try {
            BuildMessage(message, fields, settings);
        } catch (const Exception& e) {
            seen = QString::fromStdString(e.Message());
        }
        QCOMPARE(seen, error);
        // A refused build leaves the old subject in place. The accepted row has to carry the new
        // one, with its tab intact.
        QCOMPARE(message.Subject(), error.isEmpty() ? fields.Subject : std::string("before"));
    }
};

TARVO_APP_TEST(TestMessageBuilder)
#include "test_messagebuilder.moc"
