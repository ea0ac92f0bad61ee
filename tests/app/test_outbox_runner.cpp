// The outbox's tries while the program runs, on a clock the test moves: the pauses between
// tries, a scheduled message, the network coming back, and the counts the status line shows.
#include "app/store/outbox_runner.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "support/scripted_peer.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

const QDateTime Start(QDate(2025, 7, 1), QTime(9, 0), Qt::UTC);

TOutgoing Letter(const QDateTime& NextTry = {}) {
    TOutgoing message;
    message.Text = "Subject: s\r\nMessage-ID: <1@here.test>\r\n\r\nbody\r\n";
    message.Entry.Sender = "me@here.test";
    message.Entry.Recipients = {"a@x.test"};
    message.Entry.NextTry = NextTry;
    return message;
}

// A runner over an outbox of its own whose tries go to Port, on the clock Now.
struct TRunnerFixture {
    explicit TRunnerFixture(uint16_t Port = UnusedPort())
        : Outbox(QString::fromStdString(Dir.Path())),
          Runner(
              Outbox,
              [this, Port](const std::string& Id, const QDateTime& At, bool Force) {
                  ++Tries;
                  const TOutboxAim aim = [Port](TmsSMTPClient& Client, const TOutboxEntry&) {
                      Client.SetHost("127.0.0.1");
                      Client.SetPort(Port);
                      Client.SetHeloName("client.test");
                      Client.SetTimeOut(2);
                  };
                  return TryEntry(
                      Outbox, Id, aim, [](TmsSMTPClient& C) { C.Send(); }, At, Force);
              },
              [this] { return Now; }) {}

    TOutboxEntry Entry(const std::string& Id) const { return Outbox.Read(Id); }

    TmsWinsockScope Winsock;
    TempDir Dir;
    TOutbox Outbox;
    QDateTime Now = Start;
    int Tries = 0;
    TOutboxRunner Runner;
};

} // namespace

class TestOutboxRunner : public QObject {
    Q_OBJECT

private slots:
    // Each pass tries what is due and nothing else; the runner wakes when the next try is due,
    // after 1, 2, 5, 10 and 30 minutes, then hourly; after five days the message has failed and
    // nothing wakes the runner any more.
    void backoffOnAFakeClock() {
        TRunnerFixture fixture;
        const std::string id = Keep(fixture.Outbox, Letter(), Start);
        QCOMPARE(CountEntries(fixture.Outbox.List()).Waiting, 1);
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, 1);
        const int pauses[] = {1, 2, 5, 10, 30, 60, 60};
        for (const int minutes : pauses) {
            const TOutboxEntry entry = fixture.Entry(id);
            QCOMPARE(fixture.Now.secsTo(entry.NextTry), 60LL * minutes);
            QCOMPARE(fixture.Runner.NextWake(), entry.NextTry);
            // Just before it is due: no try.
            const int tries = fixture.Tries;
            fixture.Now = entry.NextTry.addSecs(-1);
            fixture.Runner.Pass();
            QCOMPARE(fixture.Tries, tries);
            fixture.Now = entry.NextTry;
            fixture.Runner.Pass();
            QCOMPARE(fixture.Tries, tries + 1);
        }
        QCOMPARE(fixture.Entry(id).Tries, 8);
        QVERIFY(QString::fromStdString(fixture.Entry(id).LastError).contains("refused"));

        fixture.Now = Start.addDays(5);
        fixture.Runner.Pass();
        const TOutboxEntry failed = fixture.Entry(id);
        QCOMPARE(failed.State, TOutboxState::Failed);
        QVERIFY(QString::fromStdString(failed.LastError).contains("refused"));
        QVERIFY(!fixture.Runner.NextWake().isValid());
        const TOutboxCounts counts = CountEntries(fixture.Outbox.List());
        QCOMPARE(counts.Waiting, 0);
        QCOMPARE(counts.Attention, 1);
        const int tries = fixture.Tries;
        fixture.Now = Start.addDays(9);
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, tries);
    }

    // A message kept to go in a week waits for its time, and its five days of tries begin with
    // its first try, not with the day it was kept.
    void aScheduledMessageWaitsForItsTime() {
        TRunnerFixture fixture;
        const QDateTime then = Start.addDays(7);
        const std::string id = Keep(fixture.Outbox, Letter(then), Start);
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, 0);
        QCOMPARE(fixture.Runner.NextWake(), then);
        fixture.Now = then;
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, 1);
        const TOutboxEntry entry = fixture.Entry(id);
        QCOMPARE(entry.State, TOutboxState::Waiting);
        QCOMPARE(entry.NextTry, then.addSecs(60));
    }

    // The network back: every waiting message is tried at once, due or not; one that needs
    // checking is not. While a try cannot start (a box is up), the pass comes when it can.
    void theNetworkComingBackTriesAtOnce() {
        TRunnerFixture fixture;
        const std::string waiting = Keep(fixture.Outbox, Letter(Start.addSecs(600)), Start);
        const std::string checking = Keep(fixture.Outbox, Letter(), Start);
        TOutboxEntry kept = fixture.Entry(checking);
        kept.State = TOutboxState::NeedsChecking;
        fixture.Outbox.Save(kept);
        int watched = 0;
        fixture.Runner.SetNetworkWatch([&](TOutboxRunner&) {
            ++watched;
            return true;
        });
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, 0);
        QCOMPARE(watched, 1); // watched once something waits, not before

        fixture.Runner.NetworkReachable(false);
        QCOMPARE(fixture.Tries, 0);
        bool ready = false;
        fixture.Runner.SetReady([&] { return ready; });
        fixture.Runner.NetworkReachable(true);
        QCOMPARE(fixture.Tries, 0);
        ready = true;
        fixture.Runner.Pass();
        QCOMPARE(fixture.Tries, 1);
        QCOMPARE(fixture.Entry(waiting).Tries, 1);
        QCOMPARE(fixture.Entry(checking).Tries, 0);
        QCOMPARE(fixture.Entry(checking).State, TOutboxState::NeedsChecking);
        // Online again while online: nothing more.
        fixture.Runner.NetworkReachable(true);
        QCOMPARE(fixture.Tries, 1);
        QCOMPARE(watched, 1);
    }

    // Another runner (tarvo-cli, the timer) holds the message: it stays due, and is tried
    // again once free, never twice at once.
    void aMessageHeldByAnotherRunnerWaits() {
        ScriptedPeer peer("S: 220 ready\nC: EHLO client.test\nS: 250 hi\nC: MAIL "
                          "FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\nS: 250 ok\nC: "
                          "DATA\nS: 354 go\nL: .\nS: 250 queued\nC: QUIT\nS: 221 bye\n");
        TRunnerFixture fixture(peer.Port());
        const std::string id = Keep(fixture.Outbox, Letter(), Start);
        {
            const std::optional<TOutboxLock> other = fixture.Outbox.TryLock(id);
            QVERIFY(other);
            fixture.Runner.Pass();
            QVERIFY(fixture.Outbox.Has(id));
            QCOMPARE(fixture.Runner.NextWake(), Start);
        }
        fixture.Runner.Pass();
        QVERIFY(peer.WaitFinished());
        QVERIFY2(peer.Failures().empty(), peer.Transcript().c_str());
        QVERIFY(!fixture.Outbox.Has(id));
        QVERIFY(!fixture.Runner.NextWake().isValid());
    }

    // A runner that died while the end of the data went left its mark: the next pass sets the
    // message apart to be checked, and never sends it.
    void aSendingMarkLeftBehindNeedsChecking() {
        TRunnerFixture fixture;
        const std::string id = Keep(fixture.Outbox, Letter(Start.addDays(1)), Start);
        TOutboxEntry entry = fixture.Entry(id);
        entry.State = TOutboxState::Sending;
        fixture.Outbox.Save(entry);
        fixture.Runner.Pass();
        QCOMPARE(fixture.Entry(id).State, TOutboxState::NeedsChecking);
        QVERIFY(QString::fromStdString(fixture.Entry(id).LastError).contains("may have been"));
        QCOMPARE(fixture.Entry(id).Tries, 0);
    }

    void countsByWhatTheyWaitFor() {
        TRunnerFixture fixture;
        Keep(fixture.Outbox, Letter(), Start);
        const std::string failed = Keep(fixture.Outbox, Letter(), Start);
        TOutboxEntry entry = fixture.Entry(failed);
        entry.State = TOutboxState::Failed;
        fixture.Outbox.Save(entry);
        QVERIFY(QDir().mkdir(fixture.Outbox.Folder() + QStringLiteral("/20250701-090000-dead")));
        const TOutboxCounts counts = CountEntries(fixture.Outbox.List());
        QCOMPARE(counts.Waiting, 1);
        QCOMPARE(counts.Attention, 2); // the failed one and the damaged one
    }
};

TARVO_APP_TEST(TestOutboxRunner)
#include "test_outbox_runner.moc"
