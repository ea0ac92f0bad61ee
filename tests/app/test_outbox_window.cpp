// The compose window's outbox: Send later keeping the bytes a send would send, Send at…, the
// box after a failure that may pass and its three answers, the status line, the outbox window
// (its list, Send now, Edit, Remove) and the word on quitting, on a clock the test sets.
#include "app/compose/outbox_panel.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/outbox_window.h"
#include "app/dialogs/progress_window.h"
#include "app/store/message_store.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "platform/inifile.h"
#include "support/scripted_peer.h"

#include <QDir>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

using namespace tarvo;
using namespace tarvo::test;

#define VERIFY_PEER(peer)                                                                          \
    QVERIFY2((peer).WaitFinished() && (peer).Failures().empty(), (peer).Transcript().c_str())

namespace {

const QDateTime Start(QDate(2025, 7, 1), QTime(9, 0), Qt::UTC);

// The session a kept message goes in, to these recipients.
std::string Delivery(const std::vector<std::string>& Recipients) {
    std::string script = "S: 220 ready\nC: EHLO " + ClientHelloName() +
                         "\nS: 250 hi\nC: MAIL FROM:<me@here.test>\nS: 250 ok\n";
    for (const std::string& address : Recipients)
        script += "C: RCPT TO:<" + address + ">\nS: 250 ok\n";
    return script + "C: DATA\nS: 354 go\nL: .\nS: 250 queued\nC: QUIT\nS: 221 bye\n";
}

// A compose window with an outbox and settings of its own, on the clock Now.
struct TOutboxFixture {
    TOutboxFixture() {
        Compose.Show();
        TMainForm& form = Form();
        form.SetIndicatorForm(&Indicator);
        form.FSettings.SmtpHost = "127.0.0.1";
        form.FSettings.SmtpPort = UnusedPort();
        form.FSettings.Email = "me@here.test";
        form.FSettings.SenderName = "Me";
        form.FSettings.Organization.clear();
        form.Outbox().SetClock([this] { return Now; });
        form.Outbox().Runner().SetNetworkWatch({});
        Write();
    }
    TMainForm& Form() { return *Compose.Form; }
    TOutboxPanel& Panel() { return Form().Outbox(); }
    const TOutbox& Outbox() { return Panel().Runner().Outbox(); }
    // The settings file the later tries read, aimed at Port.
    void Aim(uint16_t Port) {
        Form().FSettings.SmtpPort = Port;
        Form().WriteSettings();
    }
    void Write() {
        Form().eTo->setText(QStringLiteral("to@there.test"));
        Form().eBcc->setText(QStringLiteral("hidden@there.test"));
        Form().eSubject->setText(QStringLiteral("Hello"));
        Form().mmoMain->setPlainText(QStringLiteral("Body text"));
    }
    std::vector<TOutboxEntry> Entries() {
        std::vector<TOutboxEntry> entries;
        for (const TOutbox::TListed& item : Outbox().List())
            if (item.Entry)
                entries.push_back(*item.Entry);
        return entries;
    }

    QDateTime Now = Start;
    TempDir Data;
    ScopedEnv DataHome{"XDG_DATA_HOME", Data.Path().c_str()};
    ScopedEnv ConfigHome{"XDG_CONFIG_HOME", (Data.Path() + "/config").c_str()};
    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
};

} // namespace

class TestOutboxWindow : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+Shift+Enter keeps the message as composed now: the later try sends those very
    // bytes to every recipient, Bcc included, and keeps its sent copy; the window has begun a
    // new message.
    void sendLaterKeepsTheBytesASendWouldSend() {
        TOutboxFixture fixture;
        ScriptedPeer peer(Delivery({"to@there.test", "hidden@there.test"}));
        fixture.Aim(peer.Port());
        QTest::keyClick(fixture.Form().mmoMain, Qt::Key_Return,
                        Qt::ControlModifier | Qt::ShiftModifier);
        const std::vector<TOutboxEntry> entries = fixture.Entries();
        QCOMPARE(entries.size(), std::size_t(1));
        const TOutboxEntry& entry = entries.front();
        QCOMPARE(entry.Recipients,
                 (std::vector<std::string>{"to@there.test", "hidden@there.test"}));
        QCOMPARE(entry.Sender, std::string("me@here.test"));
        QCOMPARE(entry.Subject, std::string("Hello"));
        QCOMPARE(entry.Account, fixture.Compose.ConfigFile());
        QCOMPARE(entry.Tries, 0);
        QCOMPARE(entry.NextTry, Start);
        QVERIFY(!entry.DateAtSending);
        const std::string kept = fixture.Outbox().Message(entry.Id);
        // What a send of the window composes: the same message as built for Send.
        QCOMPARE(kept, fixture.Form().msgMain.ComposedText());
        QVERIFY(kept.find("\r\nTo:        <to@there.test>\r\n") != std::string::npos);
        QVERIFY(kept.find("Bcc") == std::string::npos);
        QVERIFY(kept.find("\r\nMessage-ID: <") != std::string::npos);
        QCOMPARE(fixture.Form().eTo->text(), QString());
        QVERIFY(fixture.Form().sbMain->currentMessage().startsWith(
            QStringLiteral("Kept in the outbox at ")));
        QCOMPARE(fixture.Panel().StatusButton()->text(), QStringLiteral("Outbox: 1 waiting"));
        QVERIFY(fixture.Panel().StatusButton()->isVisible());

        fixture.Panel().Runner().Pass();
        QVERIFY(peer.WaitFinished());
        QVERIFY2(peer.Failures().empty(), peer.Transcript().c_str());
        QCOMPARE(SentText(peer), kept);
        QVERIFY(fixture.Entries().empty());
        // Its copy in the sent folder, as a send's: the blind copy in a line of its own.
        const QDir sent(SentFolder());
        const QStringList copies = sent.entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ReadWholeFile(sent.filePath(copies.front())), "Bcc: hidden@there.test\r\n" + kept);
        QVERIFY(!fixture.Panel().StatusButton()->isVisible());
    }

    // A message kept from another account's identity names that account, so every later try,
    // the window's or tarvo-cli's, goes through it; the default account's names none.
    void aKeptMessageNamesTheAccountItsFromChose() {
        TOutboxFixture fixture;
        TMainForm& form = fixture.Form();
        form.WriteSettings();
        TIniFile ini(fixture.Compose.ConfigFile());
        ini.WriteString("account Work", "smtp", "127.0.0.1");
        ini.WriteString("account Work", "email", "me@work.test");
        form.ReadAccountsAgain();
        QCOMPARE(form.cbFrom->count(), 2);
        form.cbFrom->setCurrentIndex(1);
        emit form.cbFrom->activated(1);
        QTest::keyClick(form.mmoMain, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        fixture.Write();
        QTest::keyClick(form.mmoMain, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        std::vector<TOutboxEntry> entries = fixture.Entries();
        QCOMPARE(entries.size(), std::size_t(2));
        std::sort(entries.begin(), entries.end(),
                  [](const TOutboxEntry& a, const TOutboxEntry& b) { return a.Sender > b.Sender; });
        QCOMPARE(entries[0].Sender, std::string("me@work.test"));
        QCOMPARE(entries[0].Connection, (std::vector<std::string>{"--account", "Work"}));
        QCOMPARE(entries[1].Sender, std::string("me@here.test"));
        QVERIFY(entries[1].Connection.empty());
    }

    // A try pumps events while it waits for the server: a command that comes then waits until
    // the try is over, rather than running inside it.
    void commandsWaitForATry() {
        TOutboxFixture fixture;
        ScriptedPeer peer("H: 300\n" + Delivery({"to@there.test", "hidden@there.test"}));
        fixture.Aim(peer.Port());
        fixture.Form().Outbox().SendLaterAction()->trigger();
        fixture.Form().eSubject->setText(QStringLiteral("Next one"));
        bool heldBack = false;
        QTimer::singleShot(100, &fixture.Form(), [&] {
            fixture.Form().mnSaveDraft->trigger();
            heldBack = fixture.Panel().Runner().Busy() && fixture.Form().DraftFile().isEmpty();
        });
        fixture.Panel().Runner().Pass();
        VERIFY_PEER(peer);
        QVERIFY(heldBack);
        QTRY_VERIFY(!fixture.Form().DraftFile().isEmpty());
        QVERIFY(QFile::exists(fixture.Form().DraftFile()));
    }

    // The system's network information, where this machine has a backend for it: its signal
    // that the network is back tries a waiting message at once, though it is not due.
    void theNetworksReturnTriesAtOnce() {
        TOutboxFixture fixture;
        TOutgoing message;
        message.Text = "Subject: s\r\n\r\nbody\r\n";
        message.Entry.Sender = "me@here.test";
        message.Entry.Recipients = {"a@x.test"};
        message.Entry.NextTry = Start.addSecs(600);
        fixture.Form().WriteSettings();
        const std::string id = Keep(fixture.Outbox(), message, Start);
        if (!WatchSystemNetwork(fixture.Panel().Runner()))
            QSKIP("no network information backend on this machine");
        QNetworkInformation* network = QNetworkInformation::instance();
        emit network->reachabilityChanged(QNetworkInformation::Reachability::Disconnected);
        QCOMPARE(fixture.Outbox().Read(id).Tries, 0);
        emit network->reachabilityChanged(QNetworkInformation::Reachability::Online);
        QCOMPARE(fixture.Outbox().Read(id).Tries, 1); // refused, as nothing listens
    }

    // Send at…: kept to go then, its Date line set when it goes; a time past means now.
    void sendAtKeepsItForItsTime_data() {
        QTest::addColumn<int>("secondsFromNow");
        QTest::addColumn<int>("dueInSeconds");
        QTest::newRow("tomorrow") << 86400 << 86400;
        QTest::newRow("an hour ago") << -3600 << 0;
    }
    void sendAtKeepsItForItsTime() {
        QFETCH(int, secondsFromNow);
        QFETCH(int, dueInSeconds);
        TOutboxFixture fixture;
        fixture.Panel().ChooseSendingTime = [&](QWidget*) {
            return std::optional<QDateTime>(Start.addSecs(secondsFromNow));
        };
        fixture.Form().Outbox().SendAtAction()->trigger();
        const std::vector<TOutboxEntry> entries = fixture.Entries();
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries.front().NextTry, Start.addSecs(dueInSeconds));
        QVERIFY(entries.front().DateAtSending);
        QCOMPARE(fixture.Form().eSubject->text(), QString());

        // Canceled: nothing kept, the message stays.
        fixture.Write();
        fixture.Panel().ChooseSendingTime = [](QWidget*) { return std::optional<QDateTime>(); };
        fixture.Form().Outbox().SendAtAction()->trigger();
        QCOMPARE(fixture.Entries().size(), std::size_t(1));
        QCOMPARE(fixture.Form().eSubject->text(), QStringLiteral("Hello"));
    }

    // A send that cannot connect asks; Enter keeps the message (Keep is the default), Edit and
    // Cancel leave it in the window and keep nothing.
    void failureThatMayPassOffersTheOutbox_data() {
        QTest::addColumn<QString>("press"); // empty: Enter
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("focus");
        QTest::newRow("keep") << QString() << true << "Kept in the outbox; the next try is at "
                              << "eTo";
        QTest::newRow("edit") << "&Edit" << false
                              << "Not sent: change the message or the settings, then send again."
                              << "mmoMain";
        QTest::newRow("cancel") << "&Cancel" << false << "Not sent." << QString();
    }
    void failureThatMayPassOffersTheOutbox() {
        QFETCH(QString, press);
        QFETCH(bool, kept);
        QFETCH(QString, status);
        QFETCH(QString, focus);
        TOutboxFixture fixture;
        TBoxSeen seen;
        WhenModal([&](QWidget* Modal) {
            auto* box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(box);
            seen.Shown = true;
            seen.Caption = box->windowTitle();
            seen.Text = box->text();
            for (QAbstractButton* button : box->buttons())
                seen.Buttons << button->text();
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Keep in the outbox"));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    button->click();
            if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Return);
        });
        fixture.Form().btnSend->click();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Not sent"));
        QVERIFY2(seen.Text.contains(QStringLiteral("refused")), qPrintable(seen.Text));
        seen.Buttons.sort();
        QCOMPARE(seen.Buttons, (QStringList{"&Cancel", "&Edit", "&Keep in the outbox"}));
        QVERIFY2(fixture.Form().sbMain->currentMessage().startsWith(status),
                 qPrintable(fixture.Form().sbMain->currentMessage()));
        const std::vector<TOutboxEntry> entries = fixture.Entries();
        QCOMPARE(entries.size(), std::size_t(kept ? 1 : 0));
        QCOMPARE(fixture.Form().eTo->text().isEmpty(), kept);
        if (!focus.isEmpty())
            QCOMPARE(fixture.Form().focusWidget()->objectName(), focus);
        if (!kept)
            return;
        const TOutboxEntry& entry = entries.front();
        QCOMPARE(entry.Tries, 1);
        QCOMPARE(entry.NextTry, Start.addSecs(60));
        QVERIFY(QString::fromStdString(entry.LastError).contains(QStringLiteral("refused")));
        QCOMPARE(entry.Recipients.size(), std::size_t(2));
    }

    // Every state as the list shows it; Remove asks first, Send now sends even a message that
    // needs checking, and Edit brings a message back into the window, its blind copies too.
    void theOutboxWindowListsAndActs() {
        TOutboxFixture fixture;
        QTest::keyClick(fixture.Form().mmoMain, Qt::Key_Return,
                        Qt::ControlModifier | Qt::ShiftModifier);
        const std::string waiting = fixture.Entries().front().Id;
        fixture.Panel().Runner().Pass(); // refused: one try, the next in a minute
        fixture.Write();
        fixture.Form().eSubject->setText(QStringLiteral("Second"));
        QTest::keyClick(fixture.Form().mmoMain, Qt::Key_Return,
                        Qt::ControlModifier | Qt::ShiftModifier);
        std::string checking;
        for (TOutboxEntry entry : fixture.Entries()) {
            if (entry.Id == waiting)
                continue;
            checking = entry.Id;
            entry.State = TOutboxState::NeedsChecking;
            entry.Tries = 1;
            entry.LastError = "it may have been delivered";
            fixture.Outbox().Save(entry);
        }
        QVERIFY(QDir().mkdir(fixture.Outbox().Folder() + QStringLiteral("/20250701-090000-dead")));
        fixture.Panel().Runner().Reschedule();
        QCOMPARE(fixture.Panel().StatusText(), QStringLiteral("Outbox: 1 waiting, 2 to check"));

        TOutboxForm& window = fixture.Panel().ShowOutbox();
        QTreeWidget& list = *window.List();
        QCOMPARE(list.topLevelItemCount(), 3);
        QStringList states;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            states << list.topLevelItem(i)->text(TOutboxForm::clState);
        states.sort();
        QCOMPARE(states, (QStringList{"damaged", "needs checking", "waiting"}));
        window.Choose(waiting);
        const QTreeWidgetItem& row = *list.currentItem();
        QCOMPARE(row.text(TOutboxForm::clRecipients),
                 QStringLiteral("to@there.test, hidden@there.test"));
        QCOMPARE(row.text(TOutboxForm::clSubject), QStringLiteral("Hello"));
        QCOMPARE(row.text(TOutboxForm::clTries), QStringLiteral("1"));
        QVERIFY(row.text(TOutboxForm::clLastError).contains(QStringLiteral("refused")));
        QCOMPARE(row.text(TOutboxForm::clNextTry),
                 QLocale().toString(Start.addSecs(60).toLocalTime(), QLocale::ShortFormat));
        window.Choose(checking);
        QCOMPARE(list.currentItem()->text(TOutboxForm::clNextTry), QStringLiteral("\u2013"));

        // Remove: No keeps it, Yes removes it.
        window.Choose("20250701-090000-dead");
        TBoxSeen no;
        AnswerNextBox(no, QStringLiteral("&No"));
        window.RemoveClick();
        QVERIFY(no.Shown);
        QVERIFY(fixture.Outbox().Has("20250701-090000-dead"));
        TBoxSeen yes;
        AnswerNextBox(yes, QStringLiteral("&Yes"));
        window.RemoveClick();
        QVERIFY(!fixture.Outbox().Has("20250701-090000-dead"));
        QCOMPARE(list.topLevelItemCount(), 2);

        // Send now: the message that needs checking goes once more, by the user's choice.
        ScriptedPeer peer(Delivery({"to@there.test", "hidden@there.test"}));
        fixture.Aim(peer.Port());
        window.Choose(checking);
        window.SendNowClick();
        QVERIFY(peer.WaitFinished());
        QVERIFY2(peer.Failures().empty(), peer.Transcript().c_str());
        QCOMPARE(window.Outcome()->text(), QStringLiteral("Sent."));
        QVERIFY(!fixture.Outbox().Has(checking));
        QCOMPARE(list.topLevelItemCount(), 1);

        // Edit: the message is back in the window, and no longer in the outbox.
        fixture.Form().ShowFields({});
        window.Choose(waiting);
        window.EditClick();
        QVERIFY(!fixture.Outbox().Has(waiting));
        QCOMPARE(fixture.Form().eTo->text(), QStringLiteral("to@there.test"));
        QCOMPARE(fixture.Form().eBcc->text(), QStringLiteral("hidden@there.test"));
        QCOMPARE(fixture.Form().eSubject->text(), QStringLiteral("Hello"));
        QCOMPARE(fixture.Form().mmoMain->toPlainText(), QStringLiteral("Body text"));
        QVERIFY(fixture.Form().Modified());
        QCOMPARE(list.topLevelItemCount(), 0);
        QVERIFY(!fixture.Panel().StatusButton()->isVisible());
    }

    // The count in the languages carried, each with its plural forms.
    void theStatusLineCountsInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("two");
        QTest::newRow("en") << "en"
                            << "Outbox: 1 waiting"
                            << "Outbox: 2 waiting";
        QTest::newRow("de") << "de"
                            << "Postausgang: 1 wartet"
                            << "Postausgang: 2 warten";
    }
    void theStatusLineCountsInTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, one);
        QFETCH(QString, two);
        const TTranslations translations = InstallTranslations(UiLocale(language));
        TOutboxFixture fixture;
        fixture.Form().Outbox().SendLaterAction()->trigger();
        QCOMPARE(fixture.Panel().StatusText(), one);
        fixture.Write();
        fixture.Form().Outbox().SendLaterAction()->trigger();
        QCOMPARE(fixture.Panel().StatusText(), two);
    }

    // Quitting with a message waiting says how many and what becomes of them; No stays.
    void quittingWithMessagesWaitingSaysSo_data() {
        QTest::addColumn<bool>("timerOn");
        QTest::addColumn<QString>("says");
        QTest::newRow("timer off") << false << "They go when Tarvo starts next";
        QTest::newRow("timer on") << true << "The outbox timer sends them while Tarvo is closed.";
    }
    void quittingWithMessagesWaitingSaysSo() {
        QFETCH(bool, timerOn);
        QFETCH(QString, says);
        TOutboxFixture fixture;
        if (timerOn) {
            const QString wants = QString::fromStdString(fixture.Data.Path()) +
                                  QStringLiteral("/config/systemd/user/timers.target.wants");
            QVERIFY(QDir().mkpath(wants));
            QVERIFY(QFile::link(QStringLiteral("/usr/lib/systemd/user/tarvo-outbox.timer"),
                                wants + QStringLiteral("/tarvo-outbox.timer")));
        }
        QCOMPARE(OutboxTimerEnabled(), timerOn);
        fixture.Form().Outbox().SendLaterAction()->trigger();
        QCOMPARE(fixture.Entries().size(), std::size_t(1));
        TBoxSeen stay;
        AnswerNextBox(stay, QStringLiteral("&No"));
        fixture.Form().close();
        QVERIFY(stay.Shown);
        QVERIFY2(stay.Text.startsWith(QStringLiteral("Messages waiting in the outbox: 1.\n")),
                 qPrintable(stay.Text));
        QVERIFY2(stay.Text.contains(says), qPrintable(stay.Text));
        QVERIFY(fixture.Form().isVisible());

        // Nothing waits: no word.
        for (const TOutboxEntry& entry : fixture.Entries())
            fixture.Outbox().Remove(entry.Id);
        TBoxSeen none;
        AnswerNextBox(none, QString(), 300);
        fixture.Form().close();
        QTest::qWait(400); // the watch for a box ends within this test
        QVERIFY(!none.Shown);
        QVERIFY(!fixture.Form().isVisible());
    }
};

TARVO_APP_TEST(TestOutboxWindow)
#include "test_outbox_window.moc"
