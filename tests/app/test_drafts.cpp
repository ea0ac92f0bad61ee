// Drafts and sent copies: a draft saved, reopened and sent goes out as the message would have
// without it; closing with unsent changes asks; the autosave draft outlives a crash; every
// message sent is kept byte for byte.
#include "app/dialogs/progress_window.h"
#include "app/store/drafts.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// What differs between two sends of one message: the date, the id and the boundary.
QString WithoutSendMarks(const std::string& Text) {
    QString text = QString::fromStdString(Text);
    text.replace(QRegularExpression(QStringLiteral("Date: [^\r]*")), QStringLiteral("Date: D"));
    text.replace(QRegularExpression(QStringLiteral("Message-ID: <[^>]*>")),
                 QStringLiteral("Message-ID: <M>"));
    const QRegularExpressionMatch boundary =
        QRegularExpression(QStringLiteral("boundary=\"?(=_[0-9A-Za-z]+)")).match(text);
    if (boundary.hasMatch())
        text.replace(boundary.captured(1), QStringLiteral("B"));
    return text;
}

QStringList EmlFiles(const QString& Folder) {
    return QDir(Folder).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

// The drafts saved, without the windows' autosave drafts.
QStringList SavedDrafts(const QString& Folder) {
    QStringList saved = EmlFiles(Folder);
    saved.removeIf([](const QString& Name) { return Name.startsWith(QStringLiteral("autosave")); });
    return saved;
}

std::unique_ptr<TMessageFields> DraftFields(const QString& Path) {
    auto fields = std::make_unique<TMessageFields>();
    ReadDraft(ReadFileBytes(Path.toStdString()), {}, *fields);
    return fields;
}

// A compose window with its drafts and sent copies in a folder of its own, aimed at Port.
struct TDraftFixture {
    TempDir Dir;
    ScopedEnv Data{"XDG_DATA_HOME", Dir.Path().c_str()};
};

class TWindow {
public:
    explicit TWindow(uint16_t Port = 0) {
        Compose.Show();
        TMainForm& form = Form();
        form.SetIndicatorForm(&Indicator);
        form.FSettings.SmtpHost = "127.0.0.1";
        form.FSettings.SmtpPort = Port;
        form.FSettings.Email = "me@here.test";
        form.FSettings.SenderName = "Me";
        form.FSettings.Organization.clear();
        form.FSettings.AttachEncoding = 0;
    }
    TMainForm& Form() { return *Compose.Form; }

    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
};

void FillMessage(TMainForm& Form, const std::string& Attachment) {
    Form.eTo->setText(QStringLiteral("to@there.test, second@there.test"));
    Form.eCc->setText(QStringLiteral("cc@there.test"));
    Form.eBcc->setText(QStringLiteral("hidden@there.test"));
    Form.eSubject->setText(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                             "e, the plan"));
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words << QStringLiteral("word%1").arg(i);
    Form.mmoMain->setPlainText(words.join(QLatin1Char(' ')) +
                               QString::fromUtf8("\n\n\tna\xc3\xafve\n.dot\n\n"));
    Form.cbAttach->AddPaths({QString::fromStdString(Attachment)});
    Form.mnHigh->trigger();
}

QString DraftsIn(const TempDir& Dir) {
    return QString::fromStdString(Dir.Path()) + QStringLiteral("/tarvo/drafts");
}

} // namespace

class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    // Saved as a draft and sent: the window begins a new message and the draft is gone. The
    // draft opened again sends the same message, never a line of the draft's own, and each
    // message went into the sent folder byte for byte after one line of its blind copies.
    void draftReopenedSendsTheSameMessage() {
        TDraftFixture data;
        TCaptureServer server;
        TWindow window(server.Port());
        TMainForm& form = window.Form();
        FillMessage(form, data.Dir.Write("plan.pdf", std::string("%PDF-1.4\n\x01\x02\xff", 12)));
        form.mnSaveDraft->trigger();
        const QString draft = form.DraftFile();
        QCOMPARE(QFileInfo(draft).absolutePath(), DraftsIn(data.Dir));
        const std::string draftText = ReadFileBytes(draft.toStdString());
        form.btnSend->click();
        QTRY_COMPARE(server.Messages().size(), std::size_t{1});
        QVERIFY(QRegularExpression(QStringLiteral("^Sent to 4 recipients at \\d\\d:\\d\\d\\.$"))
                    .match(form.sbMain->currentMessage())
                    .hasMatch());
        // A new message, and the draft that was sent has done its work.
        QVERIFY(!form.Modified());
        QCOMPARE(form.eTo->text(), QString());
        QCOMPARE(form.eBcc->text(), QString());
        QCOMPARE(form.mmoMain->toPlainText(), QString());
        QCOMPARE(form.cbAttach->count(), 0);
        QVERIFY(form.mnNormal->isChecked());
        QCOMPARE(form.DraftFile(), QString());
        QVERIFY(!QFileInfo::exists(draft));

        data.Dir.Write("again.eml", draftText);
        form.odDraft = [&](QWidget*, const QString&) {
            return QString::fromStdString(data.Dir.File("again.eml"));
        };
        form.mnOpen->trigger();
        QCOMPARE(form.eBcc->text(), QStringLiteral("hidden@there.test"));
        QVERIFY(form.mnHigh->isChecked());
        QVERIFY(!form.Modified());
        form.btnSend->click();
        QTRY_COMPARE(server.Messages().size(), std::size_t{2});

        const auto messages = server.Messages();
        QCOMPARE(WithoutSendMarks(messages[1].Data), WithoutSendMarks(messages[0].Data));
        QCOMPARE(messages[1].Envelope, messages[0].Envelope);
        QVERIFY(messages[0].Envelope.find("hidden@there.test") != std::string::npos);
        for (const auto& message : messages) {
            QVERIFY(message.Data.find("hidden@there.test") == std::string::npos);
            QVERIFY(message.Data.find("X-Tarvo") == std::string::npos);
        }

        const QString sent = QString::fromStdString(data.Dir.Path()) + "/tarvo/sent";
        std::vector<std::string> copies;
        for (const QString& name : EmlFiles(sent))
            copies.push_back(ReadFileBytes((sent + "/" + name).toStdString()));
        std::vector<std::string> taken;
        for (const auto& message : messages)
            taken.push_back("Bcc: hidden@there.test\r\n" + message.Data);
        std::sort(copies.begin(), copies.end());
        std::sort(taken.begin(), taken.end());
        QVERIFY(copies == taken);
    }

    // Whatever the fields hold comes back from a draft as it was typed, in every address form
    // the address reader knows and in forms no send would take; a line break in a field never
    // becomes a line of the file.
    void draftKeepsTheFieldsAsTyped_data() {
        QTest::addColumn<QString>("typed");
        const char* const rows[][2] = {
            {"quoted comma", "\"Doe, Jane\" <jane@example.org>"},
            {"quoted-pairs",
             "\"Jane \\\"JJ\\\" Doe\" <jane@example.org>, \"back\\\\slash\" <b@x.test>"},
            {"comments", "jane@example.org (Jane Doe), Jane <jane@example.org> (work)"},
            {"group", "Team: a@x.test, \"Lee, Ann\" <b@y.test>;, c@z.test"},
            {"empty group", "Undisclosed recipients:;"},
            {"semicolons", "a@x.test; b@y.test;"},
            {"international",
             "J\xc3\xbcrgen Gro\xc3\x9f <j\xc3\xbcrgen@b\xc3\xbc"
             "cher.example>, "
             "\xe7\x94\xa8\xe6\x88\xb7@\xe4\xbe\x8b\xe5\xad\x90.\xe5\xb9\xbf\xe5\x91\x8a"},
            {"encoded-word look-alike", "=?UTF-8?B?SmFuZQ==?= <jane@example.org>"},
            {"unfinished name", "carol"},
            {"unfinished quote", "\"Doe, Jane <jane@"},
            {"unclosed bracket", "a@x.test, <b@y.test"},
            {"unclosed comment", "a@x.test (work"},
            {"trailing comma", "a@x.test,"},
            {"blanks at the ends", "  a@x.test  "},
            {"line break", "a@x.test\r\nBcc: evil@x.test"},
            {"long list", nullptr},
        };
        for (const auto& [name, text] : rows) {
            QString typed = QString::fromUtf8(text ? text : "");
            if (!text)
                for (int i = 0; i < 40; ++i)
                    typed += QStringLiteral("\"Person %1, Team\" <p%1@example.org>, ").arg(i);
            QTest::newRow(name) << typed;
        }
    }
    void draftKeepsTheFieldsAsTyped() {
        QFETCH(QString, typed);
        TDraftFixture data;
        TWindow window;
        TMainForm& form = window.Form();
        const std::string attached = data.Dir.Write("a b \xc3\xa9.txt", "kept\r\n");
        const std::string vanished = data.Dir.File("vanished.pdf");
        form.eTo->setText(typed);
        form.eCc->setText(QStringLiteral("cc: ") + typed);
        form.eBcc->setText(typed + QStringLiteral(", bcc"));
        form.eSubject->setText(typed);
        form.mmoMain->setPlainText(QStringLiteral("Body"));
        form.AttachFiles({QString::fromStdString(attached)});
        form.cbAttach->AddPaths({QString::fromStdString(vanished)});
        form.mnLow->trigger();
        form.mnSaveDraft->trigger();
        const QString draft = form.DraftFile();
        QVERIFY(!draft.isEmpty());
        form.AutosaveTimer();
        const std::string text = ReadFileBytes(draft.toStdString());
        QVERIFY(text.find("\nBcc: evil") == std::string::npos);
        // However long a field, the file's lines stay within what mail allows.
        for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n")))
            QVERIFY2(line.size() <= 998, qPrintable(line.left(40)));

        form.mnNew->trigger();
        QCOMPARE(form.eTo->text(), QString());
        form.odDraft = [&](QWidget*, const QString&) { return draft; };
        form.mnOpen->trigger();
        QCOMPARE(form.eTo->text(), typed);
        QCOMPARE(form.eCc->text(), QStringLiteral("cc: ") + typed);
        QCOMPARE(form.eBcc->text(), typed + QStringLiteral(", bcc"));
        QCOMPARE(form.eSubject->text(), typed);
        QCOMPARE(form.mmoMain->toPlainText(), QStringLiteral("Body"));
        QVERIFY(form.mnLow->isChecked());
        const QStringList paths = form.cbAttach->Paths();
        QCOMPARE(paths.size(), 2);
        QVERIFY(paths.contains(QString::fromStdString(vanished)));
        const QString copy = paths[0] == QString::fromStdString(vanished) ? paths[1] : paths[0];
        QCOMPARE(QFileInfo(copy).fileName(), QString::fromUtf8("a b \xc3\xa9.txt"));
        QCOMPARE(ReadFileBytes(copy.toStdString()), std::string("kept\r\n"));
        QVERIFY(!form.Modified());
    }

    // Another program reads a draft's own lines of what parses: a name with a comma keeps its
    // quotes there too, and a message from elsewhere opens with its names quoted as needed.
    void foreignMessageOpensWithNamesQuoted() {
        TDraftFixture data;
        TMessageFields fields;
        ReadDraft("To: \"Doe, Jane\" <jane@example.org>, plain@x.test\r\n"
                  "Cc: =?UTF-8?B?R3Jvw58sIErDvHJnZW4=?= <j@x.test>\r\nSubject: s\r\n\r\nbody\r\n",
                  {}, fields);
        QCOMPARE(fields.To, std::string("\"Doe, Jane\" <jane@example.org>, plain@x.test"));
        QCOMPARE(QString::fromStdString(fields.Cc),
                 QString::fromUtf8("\"Gro\xc3\x9f, J\xc3\xbcrgen\" <j@x.test>"));
    }

    // To a server that takes binary parts, the attachment goes as its bytes, and the sent copy
    // is those bytes, as sent.
    void sentCopyOfABinarySendIsWhatWent() {
        TDraftFixture data;
        ScriptedPeer peer("S: 220 ready\nC: EHLO " + ClientHelloName() +
                          "\nS: 250-hi\nS: 250-CHUNKING\nS: 250 BINARYMIME\n"
                          "C: MAIL FROM:<me@here.test> BODY=BINARYMIME\nS: 250 ok\n"
                          "C: RCPT TO:<to@there.test>\nS: 250 ok\nD\nS: 250 queued\n"
                          "C: QUIT\nS: 221 bye\n");
        TWindow window(peer.Port());
        TMainForm& form = window.Form();
        const std::string bytes = std::string("\0\r\n.\n\xff\rend", 10);
        form.cbAttach->AddPaths(
            {QString::fromStdString(window.Compose.Dir.Write("raw.bin", bytes))});
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.eSubject->setText(QStringLiteral("Raw"));
        form.mmoMain->setPlainText(QString::fromUtf8("K\xc3\xa4ytt\xc3\xa4j\xc3\xa4"));
        form.btnSend->click();
        QVERIFY2(peer.WaitFinished() && peer.Failures().empty(), peer.Transcript().c_str());
        const std::string received = peer.Received();
        const std::size_t command = received.find("BDAT ");
        QVERIFY(command != std::string::npos);
        const std::size_t start = received.find("\r\n", command) + 2;
        const std::size_t size = std::stoul(received.substr(command + 5));
        const std::string sentBytes = received.substr(start, size);
        QVERIFY(sentBytes.find("Content-Transfer-Encoding: binary\r\n") != std::string::npos);
        QVERIFY(sentBytes.find("\r\n\r\n" + bytes + "\r\n--=_") != std::string::npos);
        const QString sent = QString::fromStdString(data.Dir.Path()) + "/tarvo/sent";
        QTRY_COMPARE(EmlFiles(sent).size(), 1);
        QCOMPARE(ReadFileBytes((sent + "/" + EmlFiles(sent).front()).toStdString()), sentBytes);
    }

    // With the setting off, nothing is kept.
    void sentCopiesCanBeTurnedOff() {
        TDraftFixture data;
        TCaptureServer server;
        TWindow window(server.Port());
        TMainForm& form = window.Form();
        form.FSettings.KeepSentCopies = 0;
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.eSubject->setText(QStringLiteral("Not kept"));
        form.mmoMain->setPlainText(QStringLiteral("Body"));
        form.btnSend->click();
        QTRY_COMPARE(server.Messages().size(), std::size_t{1});
        QCOMPARE(EmlFiles(QString::fromStdString(data.Dir.Path()) + "/tarvo/sent"), QStringList());
        QVERIFY(
            form.sbMain->currentMessage().startsWith(QStringLiteral("Sent to 1 recipient at ")));
        // The menu opens the folder in the file manager.
        form.mnOpenSent->trigger();
        QCOMPARE(window.Compose.Opened.back(),
                 QUrl::fromLocalFile(QString::fromStdString(data.Dir.Path()) + "/tarvo/sent"));
    }

    // A draft from another program: its attachment is written out under a safe name.
    void openedAttachmentsStayInTheDataFolder() {
        TDraftFixture data;
        const std::string text =
            "To: a@b.test\r\nSubject: x\r\nMime-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=\"zz\"\r\n\r\n--zz\r\n"
            "Content-Type: text/plain\r\n\r\nhello\r\n--zz\r\n"
            "Content-Type: application/octet-stream; name=\"../../evil.sh\"\r\n"
            "Content-Transfer-Encoding: base64\r\n\r\naGk=\r\n--zz--\r\n";
        TMessageFields fields;
        const QString folder = QString::fromStdString(data.Dir.Path()) + "/attachments";
        ReadDraft(text, folder, fields);
        QCOMPARE(fields.Attachments.size(), std::size_t{1});
        const QFileInfo file(QString::fromStdString(fields.Attachments[0]));
        QCOMPARE(file.fileName(), QStringLiteral("evil.sh"));
        QVERIFY(file.absoluteFilePath().startsWith(folder + "/"));
        QCOMPARE(ReadFileBytes(fields.Attachments[0]), std::string("hi"));
        QCOMPARE(QString::fromStdString(std::string(fields.Body[0])), QStringLiteral("hello"));
    }

    // The files an opened draft's attachments were written into go once no field refers to
    // them: when another draft or a new message takes the fields, and when the window closes.
    void openedAttachmentFoldersGoWhenNoLongerAttached() {
        TDraftFixture data;
        const std::string text = "To: a@b.test\r\nSubject: x\r\nMime-Version: 1.0\r\n"
                                 "Content-Type: multipart/mixed; boundary=\"zz\"\r\n\r\n--zz\r\n"
                                 "Content-Type: text/plain\r\n\r\nhello\r\n--zz\r\n"
                                 "Content-Type: application/octet-stream; name=\"a.bin\"\r\n"
                                 "Content-Transfer-Encoding: base64\r\n\r\naGk=\r\n--zz--\r\n";
        const std::string draft = data.Dir.Write("other.eml", text);
        const QString attachments = DraftsIn(data.Dir) + QStringLiteral("/attachments");
        const auto folders = [&] {
            return QDir(attachments).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        };
        TWindow window;
        TMainForm& form = window.Form();
        form.odDraft = [&](QWidget*, const QString&) { return QString::fromStdString(draft); };

        form.mnOpen->trigger();
        QCOMPARE(folders().size(), 1);
        form.mnOpen->trigger();
        QCOMPARE(folders().size(), 1);
        QCOMPARE(form.cbAttach->count(), 1);
        QCOMPARE(ReadFileBytes(form.cbAttach->Path(0).toStdString()), std::string("hi"));

        form.mnNew->trigger();
        QCOMPARE(folders(), QStringList());
        form.mnOpen->trigger();
        QCOMPARE(folders().size(), 1);
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(folders(), QStringList());
    }

    // Closing with unsent changes: Save draft keeps it and closes, Discard closes and keeps
    // nothing, Cancel stays open. Without changes nothing is asked.
    void closePromptAnswers_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("drafts");
        QTest::newRow("save draft") << "&Save draft" << true << 1;
        QTest::newRow("discard") << "&Discard" << true << 0;
        QTest::newRow("cancel") << "&Cancel" << false << 0;
    }
    void closePromptAnswers() {
        QFETCH(QString, press);
        QFETCH(bool, closes);
        QFETCH(int, drafts);
        TDraftFixture data;
        TWindow window;
        TMainForm& form = window.Form();
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.mmoMain->setPlainText(QStringLiteral("Unsent words"));
        TBoxSeen seen;
        AnswerNextBox(seen, press);
        form.close();
        QVERIFY(seen.Shown);
        seen.Buttons.sort();
        QCOMPARE(seen.Buttons, (QStringList{"&Cancel", "&Discard", "&Save draft"}));
        QCOMPARE(form.isVisible(), !closes);
        // The autosave draft is gone unless the window is still open with its changes.
        QCOMPARE(QFileInfo::exists(form.AutosaveFileName()), !closes);
        const QStringList saved = SavedDrafts(DraftsIn(data.Dir));
        QCOMPARE(saved.size(), drafts);
        if (drafts == 1)
            QCOMPARE(DraftFields(DraftsIn(data.Dir) + "/" + saved[0])->To,
                     std::string("to@there.test"));

        if (!closes) {
            form.mnSaveDraft->trigger();
            form.close();
            QVERIFY(!form.isVisible());
        }
    }

    // New asks as closing does; Cancel keeps the fields.
    void newAsksFirst() {
        TDraftFixture data;
        TWindow window;
        TMainForm& form = window.Form();
        form.eSubject->setText(QStringLiteral("Kept"));
        TBoxSeen seen;
        AnswerNextBox(seen, QStringLiteral("&Cancel"));
        form.mnNew->trigger();
        QVERIFY(seen.Shown);
        QCOMPARE(form.eSubject->text(), QStringLiteral("Kept"));
        AnswerNextBox(seen, QStringLiteral("&Discard"));
        form.mnNew->trigger();
        QCOMPARE(form.eSubject->text(), QString());
        QVERIFY(!form.Modified());
    }

    // A stop signal or the session's end leaves no one to ask: the message is kept for the
    // next start.
    void shutdownKeepsTheMessage() {
        TDraftFixture data;
        TWindow window;
        window.Form().mmoMain->setPlainText(QStringLiteral("Typed before the end"));
        window.Form().CancelForShutdown();
        const auto fields = DraftFields(window.Form().AutosaveFileName());
        QCOMPARE(QString::fromStdString(std::string(fields->Body[0])),
                 QStringLiteral("Typed before the end"));
    }

    // A second window of the program, beside a running one, keeps an autosave draft of its
    // own, and neither offers the first one's as left behind nor writes over it.
    void everyWindowKeepsItsOwnAutosave() {
        TDraftFixture data;
        TWindow first;
        first.Form().eTo->setText(QStringLiteral("first@there.test"));
        first.Form().AutosaveTimer();
        // A box that came up would be closed here and noted; the watch ends with the test, so
        // it cannot reach the next one however slow the machine.
        bool offered = false;
        QTimer boxWatch;
        connect(&boxWatch, &QTimer::timeout, [&offered] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                offered = true;
                modal->close();
            }
        });
        boxWatch.start(10);
        TWindow second;
        second.Form().eTo->setText(QStringLiteral("second@there.test"));
        second.Form().AutosaveTimer();
        QVERIFY(first.Form().AutosaveFileName() != second.Form().AutosaveFileName());
        QCOMPARE(DraftFields(first.Form().AutosaveFileName())->To, std::string("first@there.test"));
        QCOMPARE(DraftFields(second.Form().AutosaveFileName())->To,
                 std::string("second@there.test"));
        QTest::qWait(500); // time for an offer to come up, were it to
        boxWatch.stop();
        QVERIFY(!offered);
    }

    // Two windows that both ended without closing: the next start offers each in a box of its
    // own, newest first, naming what it holds; the first one opened is the window's message,
    // and the boxes after it offer no opening. Nothing is lost but what is deleted.
    void everyDraftLeftBehindIsOffered_data() {
        QTest::addColumn<QStringList>("presses"); // for Newer, then Older
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("kept"); // among the drafts
        const QString open = QStringLiteral("&Open"), keep = QStringLiteral("&Keep among drafts"),
                      remove = QStringLiteral("&Delete");
        QTest::newRow("open the newest")
            << QStringList{open, keep} << "Newer" << QStringList{QStringLiteral("Older")};
        QTest::newRow("keep one, open the next")
            << QStringList{keep, open} << "Older" << QStringList{QStringLiteral("Newer")};
        QTest::newRow("delete one, keep the other")
            << QStringList{remove, keep} << "" << QStringList{QStringLiteral("Older")};
    }
    void everyDraftLeftBehindIsOffered() {
        QFETCH(QStringList, presses);
        QFETCH(QString, opened);
        QFETCH(QStringList, kept);
        TDraftFixture data;
        {
            TWindow older;
            older.Form().eSubject->setText(QStringLiteral("Older"));
            older.Form().eCc->setText(QStringLiteral("carol"));
            older.Form().AutosaveTimer();
            QTest::qWait(1100); // a later time on the file, for "newest"
            TWindow newer;
            newer.Form().eSubject->setText(QStringLiteral("Newer"));
            newer.Form().eTo->setText(QStringLiteral("\"Doe, Jane\" <jane@example.org>"));
            newer.Form().AutosaveTimer();
        }
        std::vector<TBoxSeen> seen;
        AnswerBoxes(seen, presses, 10000);
        TWindow next;
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 2 && seen[1].Shown, 10000);
        QVERIFY(seen[0].Text.contains(QStringLiteral("(1 of 2)")));
        QVERIFY(seen[0].Text.contains(QStringLiteral("Subject: Newer\n")));
        QVERIFY(
            seen[0].Text.contains(QStringLiteral("Recipients: \"Doe, Jane\" <jane@example.org>")));
        QVERIFY(seen[1].Text.contains(QStringLiteral("(2 of 2)")));
        QVERIFY(seen[1].Text.contains(QStringLiteral("Subject: Older\nRecipients: carol\n")));
        QVERIFY(seen[0].Buttons.contains(QStringLiteral("&Open")));
        QCOMPARE(seen[1].Buttons.contains(QStringLiteral("&Open")),
                 presses[0] != QStringLiteral("&Open"));
        QCOMPARE(next.Form().eSubject->text(), opened);
        QCOMPARE(next.Form().Modified(), !opened.isEmpty());
        QStringList keptSubjects;
        for (const QString& name : SavedDrafts(DraftsIn(data.Dir)))
            keptSubjects << QString::fromStdString(
                DraftFields(DraftsIn(data.Dir) + "/" + name)->Subject);
        QCOMPARE(keptSubjects, kept);
        if (!opened.isEmpty()) {
            // The opened one is now the window's own autosave draft, and the only one.
            QCOMPARE(EmlFiles(DraftsIn(data.Dir)).size(), kept.size() + 1);
            QCOMPARE(DraftFields(next.Form().AutosaveFileName())->Subject, opened.toStdString());
            TBoxSeen discard;
            AnswerNextBox(discard, QStringLiteral("&Discard"));
            next.Form().mnNewClick();
        }
    }

    // The autosave draft of a window that never closed is offered at the next start: Yes
    // opens it with its changes still unsaved, Keep keeps it among the drafts.
    void crashRecovery() {
        TDraftFixture data;
        for (const bool open : {true, false}) {
            {
                TWindow crashed;
                crashed.Form().eTo->setText(QStringLiteral("to@there.test"));
                crashed.Form().mmoMain->setPlainText(QStringLiteral("Half written"));
                crashed.Form().AutosaveTimer();
                QVERIFY(QFileInfo::exists(crashed.Form().AutosaveFileName()));
                // Destroyed without a close, as a crash or a kill leaves it.
            }
            TBoxSeen seen;
            // The question comes once the event loop runs, which a loaded machine may delay.
            AnswerNextBox(
                seen, open ? QStringLiteral("&Open") : QStringLiteral("&Keep among drafts"), 10000);
            TWindow next;
            QTRY_VERIFY_WITH_TIMEOUT(seen.Shown, 10000);
            QVERIFY(seen.Text.startsWith(
                QStringLiteral("Tarvo ended before this message was sent or saved.")));
            QVERIFY(seen.Text.contains(QStringLiteral("Recipients: to@there.test")));
            QCOMPARE(next.Form().mmoMain->toPlainText(),
                     open ? QStringLiteral("Half written") : QString());
            QCOMPARE(next.Form().Modified(), open);
            if (open) {
                AnswerNextBox(seen, QStringLiteral("&Discard"));
                next.Form().mnNewClick();
            } else {
                QCOMPARE(SavedDrafts(DraftsIn(data.Dir)).size(), 1);
                QCOMPARE(EmlFiles(DraftsIn(data.Dir)).size(), 1);
            }
        }
    }
};

TARVO_APP_TEST(TestDrafts)
#include "test_drafts.moc"
