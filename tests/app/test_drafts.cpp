// Drafts and sent copies: a draft saved, reopened and sent goes out as the message would have
// without it; closing with unsent changes asks; the autosave draft outlives a crash; every
// message sent is kept byte for byte.
#include "app/dialogs/progress_window.h"
#include "app/store/drafts.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "support/capture_server.h"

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
    Form.cbAttach->addItem(QString::fromStdString(Attachment));
    Form.mnHigh->trigger();
}

QString DraftsIn(const TempDir& Dir) {
    return QString::fromStdString(Dir.Path()) + QStringLiteral("/tarvo/drafts");
}

} // namespace

class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    // Sent, saved as a draft, cleared with New, opened again and sent: both messages the
    // server took are the same, and each was kept in the sent folder byte for byte.
    void draftReopenedSendsTheSameMessage() {
        TDraftFixture data;
        TCaptureServer server;
        TWindow window(server.Port());
        TMainForm& form = window.Form();
        FillMessage(form, data.Dir.Write("plan.pdf", std::string("%PDF-1.4\n\x01\x02\xff", 12)));
        QVERIFY(form.Modified());
        form.btnSend->click();
        QTRY_COMPARE(server.Messages().size(), std::size_t{1});
        QVERIFY(!form.Modified());
        QVERIFY(QRegularExpression(QStringLiteral("^Sent to 4 recipients at \\d\\d:\\d\\d$"))
                    .match(form.sbMain->currentMessage())
                    .hasMatch());

        form.mnSaveDraft->trigger();
        const QString draft = form.DraftFile();
        QCOMPARE(QFileInfo(draft).absolutePath(), DraftsIn(data.Dir));
        form.mnNew->trigger();
        QCOMPARE(form.eTo->text(), QString());
        QCOMPARE(form.mmoMain->toPlainText(), QString());
        QCOMPARE(form.cbAttach->count(), 0);
        QVERIFY(form.mnNormal->isChecked());

        form.odDraft = [&](QWidget*, const QString& folder) {
            return folder + QLatin1Char('/') + QFileInfo(draft).fileName();
        };
        form.mnOpen->trigger();
        QCOMPARE(form.eBcc->text(), QStringLiteral("hidden@there.test"));
        QVERIFY(form.mnHigh->isChecked());
        QVERIFY(!form.Modified());
        form.btnSend->click();
        QTRY_COMPARE(server.Messages().size(), std::size_t{2});
        // A draft that was sent has done its work.
        QVERIFY(!QFileInfo::exists(draft));

        const auto messages = server.Messages();
        QCOMPARE(WithoutSendMarks(messages[1].Data), WithoutSendMarks(messages[0].Data));
        QCOMPARE(messages[1].Envelope, messages[0].Envelope);
        QVERIFY(messages[0].Envelope.find("hidden@there.test") != std::string::npos);
        QVERIFY(messages[0].Data.find("hidden@there.test") == std::string::npos);

        const QString sent = QString::fromStdString(data.Dir.Path()) + "/tarvo/sent";
        std::vector<std::string> copies;
        for (const QString& name : EmlFiles(sent))
            copies.push_back(ReadFileBytes((sent + "/" + name).toStdString()));
        std::vector<std::string> taken = {messages[0].Data, messages[1].Data};
        std::sort(copies.begin(), copies.end());
        std::sort(taken.begin(), taken.end());
        QVERIFY(copies == taken);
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
        QCOMPARE(ReadFileBytes(form.cbAttach->itemText(0).toStdString()), std::string("hi"));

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
        QCOMPARE(QFileInfo::exists(AutosaveFile()), !closes);
        QStringList saved = EmlFiles(DraftsIn(data.Dir));
        saved.removeAll(QStringLiteral("autosave.eml"));
        QCOMPARE(saved.size(), drafts);
        if (drafts == 1) {
            TMessageFields fields;
            ReadDraft(ReadFileBytes((DraftsIn(data.Dir) + "/" + saved[0]).toStdString()), {},
                      fields);
            QCOMPARE(fields.To, std::string("to@there.test"));
        }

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
        TMessageFields fields;
        ReadDraft(ReadFileBytes(AutosaveFile().toStdString()), {}, fields);
        QCOMPARE(QString::fromStdString(std::string(fields.Body[0])),
                 QStringLiteral("Typed before the end"));
    }

    // A second window of the program, beside a running one, neither offers the first one's
    // autosave draft as left behind nor writes over it.
    void secondWindowLeavesTheAutosaveAlone() {
        TDraftFixture data;
        TWindow first;
        first.Form().eTo->setText(QStringLiteral("first@there.test"));
        first.Form().AutosaveTimer();
        const std::string kept = ReadFileBytes(AutosaveFile().toStdString());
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
        QCOMPARE(ReadFileBytes(AutosaveFile().toStdString()), kept);
        QTest::qWait(500); // time for an offer to come up, were it to
        boxWatch.stop();
        QVERIFY(!offered);
    }

    // The autosave draft of a window that never closed is offered at the next start: Yes
    // opens it with its changes still unsaved, No keeps it among the drafts.
    void crashRecovery() {
        TDraftFixture data;
        for (const bool open : {true, false}) {
            {
                TWindow crashed;
                crashed.Form().eTo->setText(QStringLiteral("to@there.test"));
                crashed.Form().mmoMain->setPlainText(QStringLiteral("Half written"));
                crashed.Form().AutosaveTimer();
                QVERIFY(QFileInfo::exists(AutosaveFile()));
                // Destroyed without a close, as a crash or a kill leaves it.
            }
            TBoxSeen seen;
            // The question comes once the event loop runs, which a loaded machine may delay.
            AnswerNextBox(seen, open ? QStringLiteral("&Yes") : QStringLiteral("&No"), 10000);
            TWindow next;
            QTRY_VERIFY_WITH_TIMEOUT(seen.Shown, 10000);
            QVERIFY(seen.Text.contains(QStringLiteral("Open it again?")));
            QCOMPARE(next.Form().mmoMain->toPlainText(),
                     open ? QStringLiteral("Half written") : QString());
            QCOMPARE(next.Form().Modified(), open);
            if (open) {
                AnswerNextBox(seen, QStringLiteral("&Discard"));
                next.Form().mnNewClick();
            } else {
                QVERIFY(!QFileInfo::exists(AutosaveFile()));
                QCOMPARE(EmlFiles(DraftsIn(data.Dir)).size(), 1);
            }
        }
    }
};

TARVO_APP_TEST(TestDrafts)
#include "test_drafts.moc"
