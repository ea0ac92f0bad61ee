// The address fields as a user fills them: typed key by key, sent to the capture server with
// the names in the header and the mailboxes alone in the envelope; an invalid piece selected
// in its field; completion from the addresses of earlier sends.
#include "app/compose/address_completion.h"
#include "app/dialogs/progress_window.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "support/capture_server.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// A compose window aimed at Port on 127.0.0.1, its fields empty, its book in Dir.
struct TAddressFixture {
    explicit TAddressFixture(uint16_t Port) {
        Compose.Show();
        TMainForm& form = *Compose.Form;
        form.SetIndicatorForm(&Indicator);
        form.FSettings.SmtpHost = "127.0.0.1";
        form.FSettings.SmtpPort = Port;
        form.FSettings.Email = "Me Myself <me@here.test>";
        form.FSettings.SenderName.clear();
        form.FSettings.Organization.clear();
        form.FSettings.AttachEncoding = 0;
        form.mmoMain->setPlainText(QStringLiteral("Body text"));
    }
    TMainForm& Form() { return *Compose.Form; }

    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
};

// One key press for each character; those beyond ASCII come as a key event's text, as an
// input method gives them.
void Type(QLineEdit* Field, const QString& Text) {
    Field->setFocus();
    for (const QChar c : Text)
        QTest::sendKeyEvent(QTest::Click, Field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The lines of a header field, unfolded.
QString Field(const std::string& Data, const QString& Name) {
    const QString head =
        QString::fromStdString(Data.substr(0, Data.find("\r\n\r\n"))).replace("\r\n ", " ");
    for (const QString& line : head.split(QStringLiteral("\r\n")))
        if (line.startsWith(Name + QLatin1Char(':')))
            return line;
    return {};
}

} // namespace

class TestAddresses : public QObject {
    Q_OBJECT

private slots:
    void typedFieldsGoOutAsNamesAndMailboxes() {
        TCaptureServer server;
        TAddressFixture fixture(server.Port());
        TMainForm& form = fixture.Form();
        Type(form.eTo, QStringLiteral("Hans Müller <hans@bücher.example>; \"Doe, Jane\" "
                                      "<jane@example.org>"));
        Type(form.eCc, QStringLiteral("Team: ann@example.org (Ann Lee), bob@example.net;"));
        Type(form.eBcc, QStringLiteral("hidden@example.org"));
        QString subject;
        for (int i = 0; i < 200; ++i)
            subject += QChar(0xFC); // ü
        Type(form.eSubject, subject);
        form.btnSend->click();

        const std::vector<TCaptureServer::TMessage> messages = server.Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        const TCaptureServer::TMessage& sent = messages.front();
        QCOMPARE(QString::fromStdString(sent.Envelope),
                 QStringLiteral("MAIL FROM:<me@here.test>\n"
                                "RCPT TO:<hans@xn--bcher-kva.example>\n"
                                "RCPT TO:<jane@example.org>\n"
                                "RCPT TO:<ann@example.org>\n"
                                "RCPT TO:<bob@example.net>\n"
                                "RCPT TO:<hidden@example.org>\n"));
        // Each address on a line of its own, the later ones after ten blanks.
        QCOMPARE(Field(sent.Data, "To"),
                 "To:       Hans =?utf-8?Q?M=C3=BCller?= <hans@xn--bcher-kva.example>," +
                     QString(10, ' ') + "\"Doe, Jane\" <jane@example.org>");
        QCOMPARE(Field(sent.Data, "CC"),
                 "CC:       Ann Lee <ann@example.org>," + QString(11, ' ') + "<bob@example.net>");
        QCOMPARE(Field(sent.Data, "From"), QStringLiteral("From:     Me Myself <me@here.test>"));
        QVERIFY(Field(sent.Data, "Bcc").isEmpty());
        // The subject went out whole, in words that keep every line short.
        QVERIFY(Field(sent.Data, "Subject").startsWith("Subject: =?utf-8?B?"));
        const std::string head = sent.Data.substr(0, sent.Data.find("\r\n\r\n"));
        for (const QString& line : QString::fromStdString(head).split(QStringLiteral("\r\n")))
            QVERIFY2(line.size() <= 78, qPrintable(line));

        // The recipients are remembered for completion, newest first, each once.
        QFile book(TAddressBook::DefaultFileName());
        QVERIFY(book.open(QIODevice::ReadOnly));
        const QStringList entries = QString::fromUtf8(book.readAll()).split('\n');
        QCOMPARE(entries.mid(0, 5),
                 (QStringList{"Hans Müller <hans@xn--bcher-kva.example>",
                              "\"Doe, Jane\" <jane@example.org>", "Ann Lee <ann@example.org>",
                              "bob@example.net", "hidden@example.org"}));
    }

    void invalidPieceIsSelectedAndNothingIsSent() {
        TCaptureServer server;
        TAddressFixture fixture(server.Port());
        TMainForm& form = fixture.Form();
        form.eSubject->setText(QStringLiteral("Hi"));
        Type(form.eTo, QStringLiteral("ok@example.org"));
        Type(form.eCc, QStringLiteral("Zoë <zoe@example.org>, not an address"));
        TBoxSeen box;
        AnswerNextBox(box);
        form.btnSend->click();
        QVERIFY(box.Shown);
        // The box names the field the address is in.
        QCOMPARE(box.Caption, QStringLiteral("Error"));
        QCOMPARE(box.Text, QStringLiteral("The Cc field holds something that is not a valid "
                                          "e-mail address: \"not an address\".\n"
                                          "Correct it and send again."));
        QCOMPARE(form.focusWidget(), form.eCc);
        QCOMPARE(form.eCc->selectedText(), QStringLiteral("not an address"));
        QVERIFY(server.Messages().empty());
    }

    void completionFillsThePieceUnderTheCursor() {
        TCaptureServer server;
        TAddressFixture fixture(server.Port());
        TMainForm& form = fixture.Form();
        form.eSubject->setText(QStringLiteral("Hi"));
        Type(form.eTo, QStringLiteral("\"Lee, Ann\" <ann@example.org>"));
        form.btnSend->click();
        QCOMPARE(server.Messages().size(), std::size_t(1));

        form.eTo->clear();
        Type(form.eTo, QStringLiteral("bob@example.net; le"));
        auto* completer = form.eTo->findChild<QCompleter*>();
        QVERIFY(completer != nullptr);
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->currentCompletion(), QStringLiteral("\"Lee, Ann\" <ann@example.org>"));
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(form.eTo->text(),
                 QStringLiteral("bob@example.net; \"Lee, Ann\" <ann@example.org>"));
        // Choosing sent nothing.
        QCOMPARE(server.Messages().size(), std::size_t(1));
    }

    void pieceUnderTheCursorEndsAtSeparatorsOutsideQuotes() {
        const QString text = QStringLiteral("\"Lee, Ann\" <a@x>, bo; c");
        QCOMPARE(PieceAt(text, 3).Start, 0);
        QCOMPARE(PieceAt(text, 3).End, 16);
        QCOMPARE(PieceAt(text, 20).Start, 18);
        QCOMPARE(PieceAt(text, 20).End, 20);
        QCOMPARE(PieceAt(text, text.size()).Start, 22);
    }
};

TARVO_APP_TEST(TestAddresses)
#include "test_addresses.moc"
