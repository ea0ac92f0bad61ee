// The send command: the checks, the message built from the fields, the progress window and its
// phases, Cancel, and every way a send ends, against a scripted SMTP peer on 127.0.0.1.
#include "app/dialogs/progress_window.h"
#include "app/store/message_store.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "support/scripted_peer.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

using namespace tarvo;
using namespace tarvo::test;

// The peer's script ran to its end and the client said just what it expects.
#define VERIFY_FOLLOWED(peer)                                                                      \
    QVERIFY2(                                                                                      \
        (peer).WaitFinished() && (peer).Failures().empty(),                                        \
        ((peer).Failures().empty() ? (peer).Transcript() : (peer).Failures().front()).c_str())

namespace {

const QString Host = QStringLiteral("127.0.0.1");

std::string Rcpt(const std::string& Address, const std::string& Reply = "250 ok") {
    return "C: RCPT TO:<" + Address + ">\nS: " + Reply + "\n";
}

// Greeting, EHLO with the local name, MAIL FROM with the sender of the settings.
std::string Opening() {
    return "S: 220 ready\nC: EHLO " + ClientHelloName() +
           "\nS: 250 hi\nC: MAIL FROM:<me@here.test>\nS: 250 ok\n";
}

const std::string DataAndQuit = "C: DATA\nS: 354 go\nL: .\nS: 250 queued\nC: QUIT\nS: 221 bye\n";

// A whole accepted send to these recipients.
std::string Delivery(const std::vector<std::string>& Recipients) {
    std::string script = Opening();
    for (const std::string& address : Recipients)
        script += Rcpt(address);
    return script + DataAndQuit;
}

// The body lines of a single-part message text.
QStringList BodyLines(const std::string& Text) {
    const std::size_t start = Text.find("\r\n\r\n");
    if (start == std::string::npos)
        return {};
    QString body = QString::fromStdString(Text.substr(start + 4));
    body.chop(2);
    return body.split(QStringLiteral("\r\n"));
}

// The body lines of a message text as a reader decodes them.
QStringList DecodedBodyLines(const std::string& Text) {
    TMemoryStream stream;
    stream.WriteString(Text);
    TmsMessage message;
    message.LoadFromStream(stream);
    QStringList lines;
    for (std::string_view line : message.Body())
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}

bool HasLine(const std::string& Text, const std::string& Line) {
    return ("\r\n" + Text).find("\r\n" + Line + "\r\n") != std::string::npos;
}

// The lines of the header block that begin with Prefix.
QStringList HeaderLines(const std::string& Text, const std::string& Prefix) {
    QStringList lines;
    const std::string head = Text.substr(0, Text.find("\r\n\r\n"));
    for (const QString& line : QString::fromStdString(head).split(QStringLiteral("\r\n")))
        if (line.startsWith(QString::fromStdString(Prefix)))
            lines << line;
    return lines;
}

// Counts the times a window is shown and notes what it showed then.
class TShowWatch : public QObject {
public:
    explicit TShowWatch(TIndicatorForm& Form) : FForm(Form) { Form.installEventFilter(this); }
    int Shows = 0;
    QString ShownWith;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == &FForm && Event->type() == QEvent::Show) {
            ++Shows;
            ShownWith = QStringLiteral("'%1' %2")
                            .arg(FForm.lblAction->text())
                            .arg(FForm.ggIndicator->value());
        }
        return false;
    }

private:
    TIndicatorForm& FForm;
};

// A compose window aimed at 127.0.0.1 with the progress window beside it, recording what the
// progress window shows after each of the client's events.
class TSendFixture {
public:
    TSendFixture() {
        Compose.Show();
        TMainForm& form = Form();
        form.SetIndicatorForm(&Indicator);
        form.FSettings.SmtpHost = Host.toStdString();
        form.FSettings.Email = "me@here.test";
        form.FSettings.SenderName = "Me";
        form.FSettings.Organization.clear();
        form.FSettings.AttachEncoding = 0;
        Write();
        Record();
    }
    // The message of every send here; a send that went through leaves a new, empty one.
    void Write() {
        TMainForm& form = Form();
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.eSubject->setText(QStringLiteral("Hello"));
        form.mmoMain->setPlainText(QStringLiteral("Body text"));
    }

    TMainForm& Form() { return *Compose.Form; }
    void Aim(const ScriptedPeer& Peer) { Form().FSettings.SmtpPort = Peer.Port(); }
    // Presses Send; returns when the command has ended, its boxes answered.
    void Send() { Form().btnSend->click(); }

    // What the progress window showed after the events: the line, "gauge N", or "hidden".
    QStringList Phases;
    // Whether the compose window and its menu took input while the message was sent.
    bool EnabledWhileSending = true;

    // Drafts and sent copies of its own: an autosave left by one send never reaches the next.
    TempDir Data;
    ScopedEnv DataHome{"XDG_DATA_HOME", Data.Path().c_str()};
    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
    TShowWatch Watch{Indicator};

private:
    // A change of what shows: an event that repeats the line (the client reports its
    // connection twice) changes nothing on the screen.
    void Note() {
        const QString shown =
            Indicator.isVisible() ? Indicator.lblAction->text() : QStringLiteral("hidden");
        if (Phases.isEmpty() || Phases.back() != shown)
            Phases << shown;
    }
    void Record() {
        TmsSMTPClient& client = Form().smtpMain;
        for (TNotifyEvent* event : {&client.OnConnecting, &client.OnConnected, &client.OnPreparing,
                                    &client.OnDataSent, &client.OnSent, &client.OnDisconnected}) {
            *event = [this, bound = *event](TComponent* sender) {
                bound(sender);
                Note();
            };
        }
        client.OnSending = [this, bound = client.OnSending](TComponent* sender) {
            bound(sender);
            Note();
            EnabledWhileSending =
                Form().isEnabled() || Form().menuBar()->isEnabled() || Form().btnSend->isEnabled();
        };
        client.OnTransferProgress = [this, bound = client.OnTransferProgress](
                                        TComponent* sender, int perc, int64_t bytes, int lines) {
            bound(sender, perc, bytes, lines);
            Phases << QStringLiteral("gauge %1").arg(Indicator.ggIndicator->value());
        };
    }
};

// Runs Action once the progress window shows Line, polling every 10 ms for at most 3 seconds.
void WhenShowing(TIndicatorForm& Form, const QString& Line, std::function<void()> Action) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [=, &Form] {
        const bool showing = Form.isVisible() && Form.lblAction->text().startsWith(Line);
        if (!showing && ++*tries < 300)
            return;
        poll->stop();
        poll->deleteLater();
        if (showing)
            Action();
        else
            qWarning("the progress window never showed the line");
    });
    poll->start();
}

QString Boxes(const std::vector<TBoxSeen>& Seen) {
    QStringList texts;
    for (const TBoxSeen& box : Seen)
        texts << (box.Shown ? box.Caption + QStringLiteral(": ") + box.Text
                            : QStringLiteral("(none)"));
    return texts.join(QStringLiteral(" | "));
}

} // namespace

class TestSend : public QObject {
    Q_OBJECT

private slots:
    // The phases in their order, a gauge that climbs over the chunks of a larger message, the
    // window disabled while sending and back in front afterwards, no box on success.
    void successShowsEveryPhaseAndClosesTheProgressWindow() {
        TSendFixture send;
        // About 137 KB once in Base64: five chunks of the transfer.
        const std::string file = send.Compose.Dir.Write("big.bin", std::string(100000, 'x'));
        send.Form().cbAttach->AddPaths({QString::fromStdString(file)});
        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Aim(peer);
        send.Send();
        VERIFY_FOLLOWED(peer);

        QCOMPARE(send.Watch.Shows, 1);
        QCOMPARE(send.Watch.ShownWith, QStringLiteral("'' 0"));
        QStringList gauge;
        QStringList lines;
        for (const QString& phase : send.Phases)
            (phase.startsWith(QStringLiteral("gauge ")) ? gauge : lines) << phase;
        const QStringList expected = {
            "Connecting to 127.0.0.1\u2026",
            "Connected to 127.0.0.1",
            "Preparing the message; a large one may take a few minutes\u2026",
            "Sending the message\u2026",
            "Waiting for the server to accept the message\u2026",
            "The message was sent.",
            "hidden",
        };
        QCOMPARE(lines.join(" / "), expected.join(" / "));
        // One step per chunk, all while "Sending message(s)" shows.
        QCOMPARE(send.Phases.indexOf(gauge.front()), 4);
        QVERIFY2(gauge.size() >= 4, qPrintable(gauge.join(", ")));
        for (qsizetype i = 1; i < gauge.size(); ++i)
            QVERIFY2(gauge[i].mid(6).toInt() > gauge[i - 1].mid(6).toInt(),
                     qPrintable(gauge.join(", ")));
        QCOMPARE(gauge.back(), QStringLiteral("gauge 100"));
        QVERIFY(!send.EnabledWhileSending);

        QVERIFY(send.Indicator.isHidden());
        QVERIFY(send.Form().isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&send.Form()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // A new message begins, and the status bar says what became of the last one.
        QCOMPARE(send.Form().eTo->text(), QString());
        QCOMPARE(send.Form().cbAttach->count(), 0);
        QCOMPARE(send.Form().mmoMain->toPlainText(), QString());
        QVERIFY(!send.Form().Modified());
        QVERIFY(send.Form().sbMain->currentMessage().startsWith(
            QStringLiteral("Sent to 1 recipient at ")));
    }

    // A refused recipient: QUIT goes out, the server's reply reaches the "Tarvo" box with its
    // full stop, and the window comes back with every field. A reply that never ends stops the
    // send at its bound the same way (the window keeps that connection until the next send,
    // so the flood ends when the peer's read limit runs out).
    void refusalShowsTheServersReply_data() {
        QTest::addColumn<QString>("dialogue"); // after the envelope's first recipient
        QTest::addColumn<int>("readLimitMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("recipient refused")
            << QString::fromStdString(
                   Rcpt("to@there.test") +
                   Rcpt("nobody@there.test", "550 <nobody@there.test>: no such user") +
                   "C: QUIT\nS: 221 bye\n")
            << 5000
            // Whole, the address in angle brackets included.
            << "550 <nobody@there.test>: no such user.";
        QTest::newRow("reply never ends")
            << "C: RCPT TO:<to@there.test>\nT: 100000000 0 250-ok\n"
            << 1000 << "The server's reply is too long (more than 1,000 lines)";
    }
    void refusalShowsTheServersReply() {
        QFETCH(QString, dialogue);
        QFETCH(int, readLimitMs);
        QFETCH(QString, text);
        TSendFixture send;
        // A send that went through first: its word must not outlive the refusal.
        ScriptedPeer first(Delivery({"to@there.test"}));
        send.Aim(first);
        send.Send();
        VERIFY_FOLLOWED(first);
        QVERIFY(send.Form().sbMain->currentMessage().startsWith(QStringLiteral("Sent to ")));
        send.Write();
        send.Form().eCc->setText(QStringLiteral("nobody@there.test"));
        ScriptedPeer peer(Opening() + dialogue.toStdString(), readLimitMs);
        send.Aim(peer);
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        VERIFY_FOLLOWED(peer);
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, text);
        QCOMPARE(seen.Format, Qt::PlainText);
        QCOMPARE(seen.Icon, int(QMessageBox::Critical));
        QVERIFY(send.Indicator.isHidden());
        QVERIFY(send.Form().isEnabled());
        QCOMPARE(send.Form().eCc->text(), QStringLiteral("nobody@there.test"));
        QCOMPARE(send.Form().sbMain->currentMessage(), QStringLiteral("Not sent."));
    }

    // After the whole message: a server that closes before its answer may have taken it, and
    // the box says what to check; one that accepts it and then refuses QUIT has it, so a word
    // is all that is said.
    void endsAfterTheWholeMessage_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text"); // how the box's text begins
        // Kept apart in the outbox, never sent again by itself.
        QTest::newRow("closed before the answer")
            << "X\n"
            << "Information"
            << "The server did not confirm the message; it may have been delivered. It is kept "
               "in the outbox as \"needs checking\"";
        QTest::newRow("QUIT refused after acceptance")
            << "S: 250 queued\nC: QUIT\nS: 500 what\n"
            << "Information"
            << "The server accepted the message, but did not end the session cleanly: 500 what.";
    }
    void endsAfterTheWholeMessage() {
        QFETCH(QString, end);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        TSendFixture send;
        ScriptedPeer peer(Opening() + Rcpt("to@there.test") + "C: DATA\nS: 354 go\nL: .\n" +
                          end.toStdString());
        send.Aim(peer);
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        VERIFY_FOLLOWED(peer);
        QCOMPARE(seen.Caption, caption);
        QVERIFY2(seen.Text.startsWith(text), qPrintable(seen.Text));
        QVERIFY(send.Indicator.isHidden());
        QVERIFY(send.Form().isEnabled());
    }

    // Cancel while the client waits for the server: the progress window goes at once, the
    // information box follows, the fields stay, and the next send goes through.
    void cancelWhileWaitingForTheServer() {
        TSendFixture send;
        ScriptedPeer silent("S: 220 ready\nH: 5000\n");
        send.Aim(silent);
        bool hiddenAtOnce = false;
        bool disabledAfterCancel = false;
        WhenShowing(send.Indicator, QStringLiteral("Connected to"), [&] {
            send.Indicator.btnCancel->click();
            hiddenAtOnce = send.Indicator.isHidden();
            disabledAfterCancel = !send.Form().isEnabled();
        });
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        QVERIFY(hiddenAtOnce);
        QVERIFY(disabledAfterCancel);
        QCOMPARE(seen.Caption, QStringLiteral("Information"));
        QCOMPARE(seen.Text, QStringLiteral("The send was canceled. Nothing was sent."));
        QCOMPARE(seen.Icon, int(QMessageBox::Information));
        QVERIFY(silent.WaitFinished());
        QVERIFY(send.Form().isEnabled());
        QCOMPARE(send.Form().eTo->text(), QStringLiteral("to@there.test"));
        QCOMPARE(send.Form().eSubject->text(), QStringLiteral("Hello"));
        QCOMPARE(send.Form().mmoMain->toPlainText(), QStringLiteral("Body text"));
        QCOMPARE(send.Form().sbMain->currentMessage(),
                 QStringLiteral("Not sent: the send was canceled."));

        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Aim(peer);
        send.Send();
        VERIFY_FOLLOWED(peer);
    }

    // While a send runs, a timer or a queued command reaching the window inside the send's
    // event loop changes nothing: no autosave draft is written, no field, attachment or
    // priority changes, no second send starts; the changes made before are kept after it.
    void commandsWaitForTheSend() {
        TSendFixture send;
        TMainForm& form = send.Form();
        form.AttachFiles({QString::fromStdString(send.Compose.Dir.Write("a.txt", "a\r\n"))});
        ScriptedPeer slow(Opening() + Rcpt("to@there.test") +
                          "C: DATA\nS: 354 go\nL: .\n"
                          "W: 300\nS: 250 ok\nC: QUIT\nS: 221 bye\n");
        send.Aim(slow);
        bool held = false;
        WhenShowing(send.Indicator, QStringLiteral("Waiting for the server"), [&] {
            QVERIFY(form.Sending());
            form.AutosaveTimer();
            for (QAction* command : {form.mnNew, form.mnDelAllFiles, form.mnHigh, form.mnOpen})
                command->trigger();
            form.btnSendClick();
            held = !QFileInfo::exists(form.AutosaveFileName()) && form.cbAttach->count() == 1 &&
                   form.mnNormal->isChecked() &&
                   form.eTo->text() == QStringLiteral("to@there.test");
        });
        form.odDraft = [](QWidget*, const QString&) -> QString {
            qWarning("a draft was asked for during the send");
            return {};
        };
        send.Send();
        VERIFY_FOLLOWED(slow);
        QVERIFY(held);
        QVERIFY(!form.Sending());
    }

    // Cancel while the server's name is looked up: the event loop runs meanwhile, so the
    // progress window shows and Cancel gets through long before the lookup would end.
    void cancelWhileTheNameIsLookedUp() {
        TSendFixture send;
        const auto released = std::make_shared<std::atomic<bool>>(false);
        send.Form().FSettings.SmtpHost = "stalled.test";
        send.Form().smtpMain.SetResolver(
            [released](const std::string&, uint16_t) -> TmsSocketAddresses {
                for (int i = 0; i < 1000 && !*released; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                throw EWinsockError(11002);
            });
        WhenShowing(send.Indicator, QStringLiteral("Connecting to"),
                    [&] { send.Indicator.btnCancel->click(); });
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        *released = true;
        QCOMPARE(seen.Text, QStringLiteral("The send was canceled. Nothing was sent."));
        QVERIFY(send.Form().isEnabled());
    }

    // A kill or the end of the desktop session while the client waits: the send is canceled
    // as Cancel would, but no box asks anybody to read it.
    void shutdownCancelsTheSendWithoutABox() {
        TSendFixture send;
        ScriptedPeer silent("S: 220 ready\nH: 5000\n");
        send.Aim(silent);
        WhenShowing(send.Indicator, QStringLiteral("Connected to"),
                    [&] { send.Form().CancelForShutdown(); });
        bool boxShown = false;
        QTimer boxWatch;
        connect(&boxWatch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                boxShown = true;
                modal->close();
            }
        });
        boxWatch.start(10);
        send.Send();
        boxWatch.stop();
        QVERIFY(!boxShown);
        QVERIFY(send.Indicator.isHidden());
        QVERIFY(silent.WaitFinished());
        QCOMPARE(send.Form().eSubject->text(), QStringLiteral("Hello"));
    }

    // The program itself: SIGTERM and SIGHUP end it with the status a shell reports.
    void stopSignalsEndTheProgram_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void stopSignalsEndTheProgram() {
        QFETCH(int, signal);
        TempDir dir;
        const QString config = QString::fromStdString(dir.File("tarvo.ini"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(dir.Path()));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TARVO_PROGRAM), {QStringLiteral("--config"), config});
        QVERIFY(program.waitForStarted(10000));
        // The settings file appears once the window has shown, the handlers long installed.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(config), 10000);
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 128 + signal);
    }

    // The envelope follows the fields cut at commas; the second send is built from scratch.
    void secondSendStartsFromScratch() {
        TSendFixture send;
        TMainForm& form = send.Form();
        form.eTo->setText(QStringLiteral(",,a@x.test,,b@y.test"));
        form.eCc->setText(QStringLiteral("c@z.test, d@w.test"));
        form.eBcc->setText(QStringLiteral("e@v.test"));
        form.FSettings.Organization = "Acme";
        form.mnHighClick();
        form.cbAttach->AddPaths(
            {QString::fromStdString(send.Compose.Dir.Write("first.txt", "first\r\n"))});
        ScriptedPeer first(Delivery({"a@x.test", "b@y.test", "c@z.test", "d@w.test", "e@v.test"}));
        send.Aim(first);
        send.Send();
        VERIFY_FOLLOWED(first);
        const std::string firstText = SentText(first);
        QVERIFY(HasLine(firstText, "X-Organization: Acme"));
        QVERIFY(HasLine(firstText, "X-Priority: 1"));
        QVERIFY(firstText.find("first.txt") != std::string::npos);

        // The send left a new message: nothing of the first is in it.
        for (const QLineEdit* field : {form.eTo, form.eCc, form.eBcc, form.eSubject})
            QCOMPARE(field->text(), QString());
        QCOMPARE(form.cbAttach->count(), 0);
        QVERIFY(form.mnNormal->isChecked());
        form.eTo->setText(QStringLiteral("f@u.test"));
        form.eSubject->setText(QStringLiteral("Hello"));
        form.mmoMain->setPlainText(QStringLiteral("Body text"));
        form.FSettings.Organization.clear();
        ScriptedPeer second(Delivery({"f@u.test"}));
        send.Aim(second);
        send.Send();
        VERIFY_FOLLOWED(second);
        const std::string text = SentText(second);
        QVERIFY(text.find("X-Organization") == std::string::npos);
        QVERIFY(text.find("X-Priority") == std::string::npos);
        QVERIFY(text.find("first.txt") == std::string::npos);
        QVERIFY(text.find("c@z.test") == std::string::npos);
        QVERIFY(HasLine(text, "X-Mailer: Tarvo " TARVO_PROJECT_VERSION));
        QCOMPARE(BodyLines(text), QStringList{QStringLiteral("Body text")});

        // Each send dates itself and gets an id of its own in the sender's domain.
        for (const std::string* sent : {&firstText, &text}) {
            QCOMPARE(HeaderLines(*sent, "Date: ").size(), 1);
            const QStringList ids = HeaderLines(*sent, "Message-ID: ");
            QCOMPARE(ids.size(), 1);
            QVERIFY(ids[0].endsWith(QStringLiteral("@here.test>")));
        }
        QVERIFY(HeaderLines(firstText, "Message-ID: ") != HeaderLines(text, "Message-ID: "));
    }

    // The port reaches the client as it is, above 32767 too (the peer's port is one of the
    // system's ephemeral ports, 32768 and up on Linux).
    void portReachesTheClientAsItIs() {
        TSendFixture send;
        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Form().FSettings.SmtpPort = peer.Port();
        send.Send();
        VERIFY_FOLLOWED(peer);
        QCOMPARE(send.Form().smtpMain.Port(), peer.Port());
        send.Form().FSettings.SmtpHost.clear();
        send.Write();
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        // The window says it in its own words; the component's text stays tarvo-cli's.
        QCOMPARE(seen.Text, QStringLiteral("No SMTP server is set."));
    }

    // 1 is UU; 0 and every other value MIME.
    void attachmentEncodingFromTheSetting_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("uu");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("7") << 7 << false;
    }
    void attachmentEncodingFromTheSetting() {
        QFETCH(int, setting);
        QFETCH(bool, uu);
        TSendFixture send;
        send.Form().FSettings.AttachEncoding = setting;
        send.Form().cbAttach->AddPaths(
            {QString::fromStdString(send.Compose.Dir.Write("a.bin", std::string(100, '\1')))});
        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Aim(peer);
        send.Send();
        VERIFY_FOLLOWED(peer);
        const std::string text = SentText(peer);
        QCOMPARE(text.find("\r\nbegin ") != std::string::npos, uu);
        QCOMPARE(text.find("Content-Type: multipart/mixed") != std::string::npos, !uu);
    }

    void longSubjectIsSentWhole() {
        TSendFixture send;
        const QString subject = QString(255, QLatin1Char('s')) + QString(45, QLatin1Char('t'));
        send.Form().eSubject->setText(subject);
        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Aim(peer);
        send.Send();
        VERIFY_FOLLOWED(peer);
        const std::string text = SentText(peer);
        QVERIFY(text.find(std::string(255, 's') + std::string(45, 't')) != std::string::npos);
    }

    // A paste that the editor wraps on screen goes out as it was typed, one line per line
    // ended with Enter or Shift+Enter, whatever the window's width. Tabs and an empty line stay.
    void pasteWrappedOnScreenArrivesAsTyped() {
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString paragraph = words.join(QLatin1Char(' '));
        const QStringList typed = {paragraph, paragraph, QString(), QStringLiteral("a\tb"),
                                   QStringLiteral("c")};
        for (int wider : {0, 600}) {
            TSendFixture send;
            send.Form().resize(send.Form().size() + QSize(wider, 0));
            send.Form().mmoMain->clear();
            QGuiApplication::clipboard()->setText(typed.mid(0, 4).join(QLatin1Char('\n')));
            send.Form().mmoMain->paste();
            send.Form().mmoMain->insertPlainText(QString(QChar::LineSeparator) + typed.back());
            // On screen the long lines take several rows.
            QVERIFY(send.Form().mmoMain->LineFromChar(paragraph.size()) > 0);
            ScriptedPeer peer(Delivery({"to@there.test"}));
            send.Aim(peer);
            send.Send();
            VERIFY_FOLLOWED(peer);
            QCOMPARE(DecodedBodyLines(SentText(peer)), typed);
        }
    }

    // A body that speaks of an attachment with none attached asks first: No stops before
    // anything is sent, Yes sends.
    void missingAttachmentAsksFirst() {
        TSendFixture send;
        send.Form().mmoMain->setPlainText(QStringLiteral("The plan is attached."));
        TBoxSeen seen;
        AnswerNextBox(seen, QStringLiteral("&No"));
        send.Send();
        QCOMPARE(seen.Caption, QStringLiteral("Confirm"));
        QCOMPARE(seen.Text, QStringLiteral("The message text mentions an attachment, but no file "
                                           "is attached.\nSend the message anyway?"));
        QCOMPARE(send.Watch.Shows, 0);
        QCOMPARE(send.Form().focusWidget(), send.Form().btnAttach);

        ScriptedPeer peer(Delivery({"to@there.test"}));
        send.Aim(peer);
        AnswerNextBox(seen, QStringLiteral("&Yes"));
        send.Send();
        VERIFY_FOLLOWED(peer);
    }

    // The three checks: the boxes, what No does to the focus, and that everything else goes on.
    void checksBeforeSending_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("focus"); // empty: the message is sent
        const QString noTo = QStringLiteral(
            "Error: The To field is empty. Enter the address of at least one recipient.");
        const QString noSubject = QStringLiteral(
            "Confirm: The Subject field is empty. Send the message without a subject?");
        const QString noBody =
            QStringLiteral("Confirm: The message text is empty. Send the message without text?");
        const QString badTo = QStringLiteral(
            "Error: The To field holds something that is not a valid e-mail address: \"carol\".\n"
            "Correct it and send again.");
        const auto row = [](const char* name, const QString& to, const QString& subject,
                            const QString& body, const QStringList& presses, const QString& boxes,
                            const QString& focus) {
            QTest::newRow(name) << to << subject << body << presses << boxes << focus;
        };
        const QString to = QStringLiteral("to@there.test");
        const QString both = noSubject + " | " + noBody;
        row("blank To", " \t ", "s", "b", {"OK"}, noTo, "eTo");
        row("blank subject, No", to, "  ", "b", {"&No"}, noSubject, "eSubject");
        row("blank subject, Yes", to, "  ", "b", {"&Yes"}, noSubject, "");
        row("empty body, No", to, "s", "", {"&No"}, noBody, "mmoMain");
        row("empty body, Yes", to, "s", "", {"&Yes"}, noBody, "");
        row("both, Yes and No", to, "", "", {"&Yes", "&No"}, both, "mmoMain");
        row("both, Yes and Yes", to, "", "", {"&Yes", "&Yes"}, both, "");
        row("one empty line is a body", to, "s", "\n", {}, "", "");
        // The addresses come first: no question is answered in vain before a wrong one.
        row("wrong address, blank subject", "carol", "", "b", {"OK"}, badTo, "eTo");
    }
    void checksBeforeSending() {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QStringList, presses);
        QFETCH(QString, boxes);
        QFETCH(QString, focus);
        TSendFixture send;
        TMainForm& form = send.Form();
        form.eTo->setText(to);
        form.eSubject->setText(subject);
        form.mmoMain->setPlainText(body);
        form.btnSend->setFocus();
        std::optional<ScriptedPeer> peer;
        if (focus.isEmpty()) {
            peer.emplace(Delivery({"to@there.test"}));
            send.Aim(*peer);
        }
        std::vector<TBoxSeen> seen;
        AnswerBoxes(seen, presses);
        send.Send();
        QCOMPARE(Boxes(seen), boxes);
        if (peer) {
            VERIFY_FOLLOWED(*peer);
            QCOMPARE(QString::fromStdString(form.msgMain.Subject()), subject);
        } else {
            QCOMPARE(send.Watch.Shows, 0);
            QCOMPARE(form.focusWidget()->objectName(), focus);
        }
    }

    // A NUL pasted into the body stays in the editor with everything after it; the send is
    // refused with the line that holds it before anything goes out, and so is a draft.
    void nulInTheBodyIsRefusedWithItsLineAndKept() {
        TSendFixture send;
        const QString pasted =
            QStringLiteral("one\ntwo ") + QChar(0) + QStringLiteral(" three\nfour");
        send.Form().mmoMain->clear();
        QGuiApplication::clipboard()->setText(pasted);
        send.Form().mmoMain->paste();
        QCOMPARE(send.Form().mmoMain->toPlainText(), pasted);
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        QCOMPARE(seen.Text,
                 QStringLiteral("The body's line 2 holds a NUL byte: attach the file instead."));
        QCOMPARE(send.Watch.Shows, 0);
        QVERIFY(send.Form().isEnabled());
        QCOMPARE(send.Form().mmoMain->toPlainText(), pasted);
        TBoxSeen draft;
        AnswerNextBox(draft);
        send.Form().mnSaveDraft->trigger();
        QCOMPARE(draft.Text, seen.Text);
        QVERIFY(QDir(DraftsFolder()).entryList({QStringLiteral("*.eml")}, QDir::Files).isEmpty());
    }

    // An attachment gone since it was listed stops the send before the progress window shows.
    void attachmentThatCannotBeOpened() {
        TSendFixture send;
        const QString gone = QString::fromStdString(send.Compose.Dir.File("gone.txt"));
        send.Form().cbAttach->AddPaths({gone});
        TBoxSeen seen;
        AnswerNextBox(seen);
        send.Send();
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, QStringLiteral("Cannot open file ") + gone + QStringLiteral("."));
        QCOMPARE(send.Watch.Shows, 0);
        QVERIFY(send.Form().isEnabled());
        QCOMPARE(send.Form().cbAttach->count(), 1);
    }

    // -1 leaves the gauge where it is; values outside 0..100 show as the nearer end.
    void gaugeFollowsProgress() {
        TSendFixture send;
        TMainForm& form = send.Form();
        const std::pair<int, int> steps[] = {{40, 40}, {-1, 40}, {150, 100}, {-5, 0}};
        for (const auto& [perc, shown] : steps) {
            form.smtpMainTransferProgress(&form.smtpMain, perc, 0, -1);
            QCOMPARE(send.Indicator.ggIndicator->value(), shown);
        }
    }
};

TARVO_APP_TEST(TestSend)
#include "test_send.moc"
