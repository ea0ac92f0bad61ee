// The outbox store and its tries without a program around them: the verdict of each failure,
// the pauses between tries on a clock the test sets, an entry kept and read back, one runner
// at a time, a damaged entry, and the Date line a scheduled message gets.
#include "app/store/outbox_delivery.h"
#include "apptest.h"
#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "mail/net/socket_binding.h"
#include "support/scripted_peer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// The tests of tries count from this fixed UTC moment and hand each later time in themselves, so
// expected times are exact to the second and five days pass without waiting.
const QDateTime Start(QDate(2025, 7, 1), QTime(9, 0), Qt::UTC);

// The text is 47 bytes long (12 + 27 + 2 + 6, line ends included), and the BDAT line of the last
// test names that number, so change both together. NextTry stays unset, which makes a kept copy
// due at once.
TOutgoing Letter() {
    TOutgoing message;
    message.Text = "Subject: s\r\nMessage-ID: <1@here.test>\r\n\r\nbody\r\n";
    message.Entry.Sender = "me@here.test";
    message.Entry.Recipients = {"a@x.test"};
    message.Entry.Subject = "s";
    return message;
}

// The port is captured by value because the returned function outlives this call. The hello name
// must match the EHLO lines of the scripts below, and the entry is ignored since the tests aim by
// port alone.
TOutboxAim AimAt(uint16_t Port) {
    return [Port](TmsSMTPClient& Client, const TOutboxEntry&) {
        Client.SetHost("127.0.0.1");
        Client.SetPort(Port);
        Client.SetHeloName("client.test");
        Client.SetTimeOut(2);
    };
}

void SendNow(TmsSMTPClient& Client) {
    Client.Send();
}

} // namespace

// Qt Test runs each private slot as a test of its own. Those that need an outbox make it in their
// own temporary folder, so no entry passes from one test to the next.
class TestOutbox : public QObject {
    Q_OBJECT

    TmsWinsockScope Winsock;

private slots:
    // Each row throws a real exception, because the verdict is reached from a caught
    // std::exception and has to tell its actual type. Type alone is not enough: connect errors
    // part by their code, and server errors by their reply, where 421 and 454 queue, 535 and 550
    // fail, and an empty reply queues.
    void verdictOfEachFailure() {
        const struct {
            const char* Name;
            std::function<void()> Raise;
            TOutboxVerdict Verdict;
        } rows[] = {
            {"refused connection", [] { throw EmsConnectError("h", 25, EWinsockError(10061)); },
             TOutboxVerdict::Queue},
            {"no name server", [] { throw EmsConnectError("h", 25, EWinsockError(11002)); },
             TOutboxVerdict::Queue},
            {"unknown host", [] { throw EmsConnectError("h", 25, EWinsockError(11001)); },
             TOutboxVerdict::Fail},
            {"no address", [] { throw EmsConnectError("h", 25, EWinsockError(11004)); },
             TOutboxVerdict::Fail},
            {"broken connection", [] { throw EWinsockError(10054); }, TOutboxVerdict::Queue},
            {"time-out", [] { throw EmsTimedOutError(); }, TOutboxVerdict::Queue},
            {"421", [] { throw EmsServerError("421 4.3.2 shutting down"); }, TOutboxVerdict::Queue},
            {"454", [] { throw EmsServerError("454 4.7.0 try later"); }, TOutboxVerdict::Queue},
            {"closed before a reply", [] { throw EmsServerError(""); }, TOutboxVerdict::Queue},
            {"535", [] { throw EmsServerError("535 5.7.8 bad credentials"); },
             TOutboxVerdict::Fail},
            {"550", [] { throw EmsServerError("550 5.1.1 no such user"); }, TOutboxVerdict::Fail},
            {"too large for the server", [] { throw EmsError("The message is 9 MB", ekRefused); },
             TOutboxVerdict::Fail},
            {"unconfirmed", [] { throw EmsUnconfirmedError(); }, TOutboxVerdict::NeedsChecking},
            {"canceled", [] { throw EmsCanceledError(); }, TOutboxVerdict::Canceled},
            {"certificate", [] { throw EmsCertificateError("expired"); }, TOutboxVerdict::Fail},
            {"protocol", [] { throw EmsError("garbage", ekProtocol); }, TOutboxVerdict::Fail},
            {"bad input", [] { throw Exception("Cannot open file x"); }, TOutboxVerdict::Fail},
        };
        for (const auto& row : rows) {
            try {
                row.Raise();
                // Without this, a row whose function threw nothing would go by unnoticed.
                QFAIL("nothing raised");
            } catch (const std::exception& error) {
                QVERIFY2(OutboxVerdict(error) == row.Verdict, row.Name);
            }
        }
    }

    void pausesBetweenTries() {
        // Entry tries - 1 is the pause after that many tries. The second 60 shows that the pause
        // stops growing at an hour.
        const int minutes[] = {1, 2, 5, 10, 30, 60, 60};
        QDateTime now = Start;
        for (int tries = 1; tries <= 7; ++tries) {
            // Start is where the five days begin and now is the time of the failed try. From 9:00
            // the next tries fall at 9:01, 9:03, 9:08, 9:18, 9:48, 10:48 and 11:48.
            const std::optional<QDateTime> next = NextTryAfter(tries, Start, now);
            QVERIFY(next);
            QCOMPARE(now.secsTo(*next), 60LL * minutes[tries - 1]);
            now = *next;
        }
        // The limit is held against the time of the failed try, not of the next one: a second
        // short of five days still earns another try, and five days exactly do not.
        QVERIFY(NextTryAfter(90, Start, Start.addDays(5).addSecs(-1)));
        QVERIFY(!NextTryAfter(90, Start, Start.addDays(5)));
    }

    // Tries on a clock the test moves: the pauses grow, and after five days the message has
    // failed with its last error; no try ever runs before its time.
    void triesUntilItFails() {
        TempDir dir;
        const TOutbox outbox(QString::fromStdString(dir.Path()));
        // Nothing listens on this port, so each try is refused, a failure whose verdict is to
        // queue.
        const TOutboxAim aim = AimAt(UnusedPort());
        const TOutboxResult first = SendOrKeep(outbox, Letter(), aim, SendNow, Start);
        QCOMPARE(int(first.Outcome), int(TOutboxOutcome::Waiting));
        TOutboxEntry entry = outbox.Read(first.Id);
        QCOMPARE(entry.Tries, 1);
        QCOMPARE(entry.NextTry, Start.addSecs(60));
        QVERIFY(QString::fromStdString(entry.LastError).contains("Connection refused"));

        // One second early is still early. A skipped try leaves the count alone, so asking too
        // often cannot lengthen the pauses.
        const TOutboxResult early = TryEntry(outbox, first.Id, aim, SendNow, Start.addSecs(59));
        QCOMPARE(int(early.Outcome), int(TOutboxOutcome::Skipped));
        QCOMPARE(outbox.Read(first.Id).Tries, 1);

        QDateTime now = entry.NextTry;
        // The condition itself makes the try, exactly when it is due. When the loop ends, now is
        // still the time of the try that failed for good, which the bounds below rely on.
        while (TryEntry(outbox, first.Id, aim, SendNow, now).Outcome == TOutboxOutcome::Waiting) {
            entry = outbox.Read(first.Id);
            // A next try that did not move forward would keep the loop at the same moment.
            QVERIFY(entry.NextTry > now);
            QVERIFY(entry.Tries < 200); // hourly for five days is about 120 tries
            now = entry.NextTry;
        }
        entry = outbox.Read(first.Id);
        QCOMPARE(entry.State, TOutboxState::Failed);
        // The sixth try comes 48 minutes after Start and the rest follow hourly. The one at 7188
        // minutes is still short of the 7200 that make five days, so the last runs at 7248, 48
        // minutes past the limit and within the hour allowed here.
        QVERIFY(Start.secsTo(now) >= 5 * 24 * 3600);
        QVERIFY(Start.secsTo(now) < 5 * 24 * 3600 + 3600);
        QVERIFY(QString::fromStdString(entry.LastError).contains("Connection refused"));
        QCOMPARE(int(TryEntry(outbox, first.Id, aim, SendNow, now.addDays(1)).Outcome),
                 int(TOutboxOutcome::Skipped));
    }

    // Nothing of the message's own: no password for the timer, a settings file gone.
    void aTryThatCannotBeAimedWaits() {
        TempDir dir;
        const TOutbox outbox(QString::fromStdString(dir.Path()));
        const std::string id = Keep(outbox, Letter(), Start);
        // The same plain Exception thrown by a send gets the verdict Fail, as the "bad input" row
        // above shows. Thrown while aiming it must only postpone the message, so the two steps
        // cannot share one verdict. It still counts as a try and brings the usual first pause of a
        // minute.
        const TOutboxAim noPassword = [](TmsSMTPClient&, const TOutboxEntry&) {
            throw Exception("no password for u: set TARVO_PASSWORD");
        };
        const TOutboxResult result = TryEntry(outbox, id, noPassword, SendNow, Start);
        QCOMPARE(int(result.Outcome), int(TOutboxOutcome::Waiting));
        const TOutboxEntry entry = outbox.Read(id);
        QCOMPARE(entry.Tries, 1);
        QCOMPARE(entry.LastError, std::string("no password for u: set TARVO_PASSWORD"));
        QCOMPARE(entry.NextTry, Start.addSecs(60));
    }

    void keepsAnEntryWholeAndReadsItBack() {
        TempDir dir;
        const TOutbox outbox(QString::fromStdString(dir.Path()));
        TOutgoing message = Letter();
        message.Entry.Account = "/etc/tarvo.ini";
        message.Entry.Connection = {"--port", "2525"};
        message.Entry.Recipients = {"a@x.test", "b@x.test"};
        // A time already set must survive Keep, while Queued takes the moment handed to Keep. The
        // hour between them shows if the two are mixed up.
        message.Entry.NextTry = Start.addSecs(3600);
        const std::string id = Keep(outbox, message, Start);
        QCOMPARE(outbox.Message(id), message.Text);
        const TOutboxEntry entry = outbox.Read(id);
        QCOMPARE(entry.Id, id);
        QCOMPARE(entry.Account, message.Entry.Account);
        QCOMPARE(entry.Connection, message.Entry.Connection);
        QCOMPARE(entry.Recipients, message.Entry.Recipients);
        QCOMPARE(entry.Sender, message.Entry.Sender);
        QCOMPARE(entry.State, TOutboxState::Waiting);
        QCOMPARE(entry.Queued, Start);
        QCOMPARE(entry.NextTry, Start.addSecs(3600));
        // Only the entry itself is in the folder: nothing half-made is left beside it.
        QCOMPARE(
            QDir(outbox.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QString::fromStdString(id)});

        // The lock lasts as long as this object, so it needs a name: a temporary would free the
        // entry before the next line asks for it again.
        const std::optional<TOutboxLock> held = outbox.TryLock(id);
        QVERIFY(held);
        QVERIFY(!outbox.TryLock(id)); // another runner, even in this process
        // The entry is removed while its lock is still held, and the folder must then be empty,
        // hidden files included, so the lock leaves no file behind either.
        outbox.Remove(id);
        QVERIFY(!outbox.Has(id));
        QVERIFY(
            QDir(outbox.Folder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    void aDamagedEntryIsListedWithItsProblem() {
        TempDir dir;
        const TOutbox outbox(QString::fromStdString(dir.Path()));
        // Two kinds of damage beside a whole entry: one whose description has a state no entry can
        // have, and one whose message text is gone. Neither may keep the others from being listed.
        const std::string broken = Keep(outbox, Letter(), Start);
        const std::string lost = Keep(outbox, Letter(), Start);
        const std::string good = Keep(outbox, Letter(), Start);
        QFile entry(outbox.Folder() + "/" + QString::fromStdString(broken) + "/entry");
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("{\"version\": 1, \"state\": \"lost\"}");
        entry.close();
        QVERIFY(
            QFile::remove(outbox.Folder() + "/" + QString::fromStdString(lost) + "/message.eml"));
        // Counting proves that both damaged entries were listed; the checks inside the loop alone
        // would also hold for a list that left them out.
        int damaged = 0;
        for (const TOutbox::TListed& item : outbox.List()) {
            if (item.Id == good) {
                QVERIFY(item.Entry);
                continue;
            }
            ++damaged;
            QVERIFY(!item.Entry);
            QVERIFY(!item.Problem.empty());
        }
        QCOMPARE(damaged, 2);
        // Damage is raised as an error rather than returned as an outcome, and the entry stays on
        // the disk afterwards.
        QVERIFY_THROWS_EXCEPTION(EOutboxEntryError,
                                 TryEntry(outbox, broken, AimAt(UnusedPort()), SendNow, Start));
        QVERIFY(outbox.Has(broken));
        // An id becomes part of a path, so one that would climb out of the outbox folder is
        // refused with the same error.
        QVERIFY_THROWS_EXCEPTION(EOutboxEntryError, outbox.Read("../outside"));
    }

    void theDateLineOfTheTimeItGoes() {
        const QDateTime when(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC);
        // In order: a Date line is replaced where it stands and the body's is left alone; a
        // lower-case name matches and its folded lines go with it; a missing line is put first;
        // and "Dated" is not taken for "Date".
        const struct {
            const char* Text;
            const char* Expected;
        } rows[] = {
            {"Subject: s\r\nDate: Tue, 1 Jul 2025 09:00:00 +0000\r\nX: y\r\n\r\nDate: body\r\n",
             "Subject: s\r\nDate: Mon, 02 Mar 2026 08:30:00 +0000\r\nX: y\r\n\r\nDate: body\r\n"},
            {"date: Tue,\r\n 1 Jul 2025\r\n\t09:00 +0000\r\nSubject: s\r\n\r\nb\r\n",
             "Date: Mon, 02 Mar 2026 08:30:00 +0000\r\nSubject: s\r\n\r\nb\r\n"},
            {"Subject: s\r\n\r\nDate: in the body\r\n",
             "Date: Mon, 02 Mar 2026 08:30:00 +0000\r\nSubject: s\r\n\r\nDate: in the body\r\n"},
            {"Dated: no\r\n\r\n", "Date: Mon, 02 Mar 2026 08:30:00 +0000\r\nDated: no\r\n\r\n"},
        };
        for (const auto& row : rows)
            QCOMPARE(QString::fromStdString(WithDate(row.Text, when)), QString(row.Expected));
        // The name matches in any case, and a folded value comes back as one line, its line break
        // dropped and the space kept.
        QCOMPARE(QString::fromStdString(HeaderField("Subject: a\r\n b\r\n\r\n", "subject")),
                 QStringLiteral("a b"));
    }

    // The mark is on the disk before the end of the data goes; an answer that never comes
    // leaves the message apart, never tried again by itself.
    void theSendingMarkComesBeforeTheEndOfTheData() {
        const std::string envelope =
            "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\nS: 250 ok\n";
        // The two ways the data can end: a lone dot after DATA, or the last chunk where the server
        // offers CHUNKING. Neither script replies after that point, which leaves the delivery
        // unconfirmed.
        const std::string scripts[] = {
            "S: 220 ready\nC: EHLO client.test\nS: 250 hi\n" + envelope +
                "C: DATA\nS: 354 go\nL: .\nX\n",
            // The chunk is the data and its end at once.
            "S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 CHUNKING\n" + envelope +
                "C: BDAT 47 LAST\nL: body\nX\n",
        };
        for (const std::string& script : scripts) {
            TempDir dir;
            const TOutbox outbox(QString::fromStdString(dir.Path()));
            const std::string id = Keep(outbox, Letter(), Start);
            ScriptedPeer peer(script);
            // Filled from inside the send by reading the entry back from the outbox, so it shows
            // what another runner would find at that moment. It stays empty, and the comparison
            // fails, if the callback never comes.
            std::string stateAtTheEnd;
            const TOutboxSend send = [&](TmsSMTPClient& Client) {
                Client.OnDataSent = [&](TComponent*) {
                    stateAtTheEnd = StateText(outbox.Read(id).State);
                };
                Client.Send();
            };
            const TOutboxResult result = TryEntry(outbox, id, AimAt(peer.Port()), send, Start);
            QCOMPARE(int(result.Outcome), int(TOutboxOutcome::NeedsChecking));
            QCOMPARE(QString::fromStdString(stateAtTheEnd), QStringLiteral("sending"));
            QCOMPARE(outbox.Read(id).State, TOutboxState::NeedsChecking);
            // A day later no pause can be the reason for skipping. A real try at the unused port
            // would be refused and end as Waiting instead.
            QCOMPARE(
                int(TryEntry(outbox, id, AimAt(UnusedPort()), SendNow, Start.addDays(1)).Outcome),
                int(TOutboxOutcome::Skipped));
            // The peer has to finish before its failures and transcript are read, or they might
            // not be complete.
            QVERIFY(peer.WaitFinished());
            QVERIFY2(peer.Failures().empty(), peer.Transcript().c_str());
        }
    }
};

TARVO_APP_TEST(TestOutbox)
#include "test_outbox.moc"
