// The outbox from tarvo-cli, run as a program against scripted peers and the capture server on
// 127.0.0.1: which failures keep a message and which end as before, a message kept while the
// server is down going once when it is up, two runners at once, a runner killed on the way, a
// full disk, a damaged entry, and scheduled sending.
#include "cli_process.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

const std::string Greeting = "S: 220 ready\nC: EHLO client.test\nS: 250 hi\n";
const std::string Envelope =
    "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\nS: 250 ok\n";
const std::string Data = "C: DATA\nS: 354 go\nL: .\n";
const std::string Accepted = "S: 250 queued\nC: QUIT\nS: 221 bye\n";
// A kept message from sendmail greets with this host's own name.
std::string HostGreeting() {
    return "S: 220 ready\nC: EHLO " + ClientHelloName() + "\nS: 250 hi\n";
}

class CliOutbox : public ::testing::Test {
protected:
    std::vector<std::string> SendTo(uint16_t Port, std::initializer_list<std::string> Extra = {}) {
        std::vector<std::string> args = {
            "send",      "--outbox",    "--host", "127.0.0.1",    "--port", std::to_string(Port),
            "--helo",    "client.test", "--from", "me@here.test", "--to",   "a@x.test",
            "--subject", "Kept"};
        args.insert(args.end(), Extra.begin(), Extra.end());
        return args;
    }

    // The entry file of the only message in the outbox, read as JSON.
    QJsonObject OnlyEntry() {
        const std::vector<std::string> ids = cli.OutboxEntries();
        EXPECT_EQ(ids.size(), 1u);
        if (ids.size() != 1)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(ReadFileBytes(EntryFile(ids[0]))))
            .object();
    }
    std::string EntryFile(const std::string& Id) const {
        return cli.OutboxFolder() + "/" + Id + "/entry";
    }
    std::string State() { return OnlyEntry().value("state").toString().toStdString(); }
    // A message kept without a try, to go through the server at Port.
    std::string KeepFor(uint16_t Port, const std::string& Body = "body\n") {
        const std::string settings = cli.Settings("smtp=127.0.0.1\r\nport=" + std::to_string(Port) +
                                                  "\r\nemail=me@here.test\r\n");
        const std::vector<std::string> before = cli.OutboxEntries();
        const TCliResult kept =
            cli.Run({"sendmail", "-C", settings, "-odq", "a@x.test"}, "Subject: s\n\n" + Body);
        EXPECT_EQ(kept.ExitCode, 0) << kept.Err;
        EXPECT_TRUE(kept.Err.starts_with("tarvo-cli sendmail: queued: ")) << kept.Err;
        for (const std::string& id : cli.OutboxEntries()) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                return id;
        }
        return {};
    }

    TCliRun cli;
};

} // namespace

// The table of outcomes: what may pass is kept, what the server may have is kept apart, the
// rest ends as a plain send does and keeps nothing.
TEST_F(CliOutbox, KeepsWhatMayPassAndNothingElse) {
    const struct {
        std::string Script;
        std::vector<std::string> Extra;
        int ExitCode;
        std::string Kept; // the entry's state; "" for none
    } cases[] = {
        {"S: 421 4.3.2 shutting down\nX\n", {}, 0, "waiting"},
        {Greeting + "X\n", {}, 0, "waiting"}, // closed before the end of the data
        {Greeting + "C: MAIL FROM:<me@here.test>\nW: 3000\n", {"--timeout", "1"}, 0, "waiting"},
        {Greeting + Envelope + "C: DATA\nS: 451 4.3.0 local error\nC: QUIT\nS: 221 bye\n",
         {},
         0,
         "waiting"},
        {"S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 AUTH PLAIN\n"
         "C: AUTH PLAIN AHUAcA==\nS: 454 4.7.0 try again later\nC: QUIT\nS: 221 bye\n",
         {"--user", "u", "--allow-plain-auth"},
         0,
         "waiting"},
        {"S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 AUTH PLAIN\n"
         "C: AUTH PLAIN AHUAcA==\nS: 535 5.7.8 bad credentials\nC: QUIT\nS: 221 bye\n",
         {"--user", "u", "--allow-plain-auth"},
         1,
         ""},
        {Greeting + "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\n"
                    "S: 550 5.1.1 no such user\nC: QUIT\nS: 221 bye\n",
         {},
         1,
         ""},
        {"S: 554 go away\nX\n", {}, 1, ""},
        {Greeting + Envelope + Data + "X\n", {}, 4, "needs-checking"},
        {"", {"--priority", "urgent"}, 2, ""},
    };
    for (const auto& c : cases) {
        ScriptedPeer peer(c.Script, 3000);
        std::vector<std::string> args = SendTo(peer.Port());
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        cli.Environment["TARVO_PASSWORD"] = "p";
        const TCliResult result = cli.Run(args, "body\n");
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Script << result.Err;
        if (c.Kept.empty()) {
            EXPECT_TRUE(cli.OutboxEntries().empty()) << c.Script;
            EXPECT_EQ(result.Out, "") << c.Script;
        } else {
            EXPECT_EQ(State(), c.Kept) << c.Script;
            const std::string line = c.Kept == "waiting" ? "queued: " : "needs-checking: ";
            EXPECT_TRUE(result.Out.starts_with(line)) << result.Out;
        }
        if (!c.Script.empty()) {
            EXPECT_TRUE(peer.WaitFinished()) << c.Script;
        }
        EXPECT_TRUE(peer.Failures().empty()) << c.Script << peer.Transcript();
        std::filesystem::remove_all(cli.OutboxFolder());
    }
    const TCliResult refused = cli.Run(SendTo(UnusedPort()), "body\n");
    EXPECT_EQ(refused.ExitCode, 0) << refused.Err;
    EXPECT_TRUE(Contains(refused.Out, "Connection refused")) << refused.Out;
    EXPECT_EQ(State(), "waiting");
    EXPECT_EQ(OnlyEntry().value("tries").toInt(), 1);
}

// 452 for one recipient: the other has it, the one put off waits alone; one command at a
// time and pipelined.
TEST_F(CliOutbox, ARecipientPutOffWaitsWhileTheOthersHaveIt) {
    const std::string scripts[] = {
        Greeting +
            "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\nS: 250 ok\n"
            "C: RCPT TO:<b@x.test>\nS: 452 4.2.2 mailbox full\n" +
            Data + Accepted,
        "S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 PIPELINING\n"
        "C: MAIL FROM:<me@here.test>\nC: RCPT TO:<a@x.test>\nC: RCPT TO:<b@x.test>\nC: DATA\n"
        "S: 250 ok\nS: 250 ok\nS: 452 4.2.2 mailbox full\nS: 354 go\nL: .\n" +
            Accepted,
    };
    for (const std::string& script : scripts) {
        ScriptedPeer peer(script);
        const TCliResult result = cli.Run(SendTo(peer.Port(), {"--to", "b@x.test"}), "body\n");
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_TRUE(Contains(result.Out, "452 4.2.2 mailbox full")) << result.Out;
        ASSERT_TRUE(peer.WaitFinished());
        EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
        const QJsonObject entry = OnlyEntry();
        EXPECT_EQ(entry.value("recipients").toVariant().toStringList(), QStringList{"b@x.test"});
        EXPECT_EQ(entry.value("delivered").toVariant().toStringList(), QStringList{"a@x.test"});
        std::filesystem::remove_all(cli.OutboxFolder());
    }
}

// Down, then up: one try per runner, and the message goes once, the same bytes as kept.
TEST_F(CliOutbox, AMessageKeptWhileTheServerIsDownGoesOnceWhenItIsUp) {
    const std::string settings = cli.Settings(
        "smtp=127.0.0.1\r\nport=" + std::to_string(UnusedPort()) + "\r\nemail=me@here.test\r\n");
    const TCliResult kept = cli.Run({"send", "--outbox", "--config", settings, "--to", "a@x.test",
                                     "--subject", "Later", "--helo", "client.test"},
                                    "body\n");
    ASSERT_EQ(kept.ExitCode, 0) << kept.Err;
    ASSERT_TRUE(kept.Out.starts_with("queued: ")) << kept.Out;
    const std::string id = cli.OutboxEntries().at(0);
    const std::string bytes = ReadFileBytes(cli.OutboxFolder() + "/" + id + "/message.eml");

    // Not due yet: the first pause is a minute.
    const TCliResult early = cli.Run({"outbox", "send"});
    EXPECT_EQ(early.ExitCode, 0) << early.Err;
    EXPECT_EQ(early.Out, "");

    TCaptureServer server;
    cli.Settings("smtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) +
                 "\r\nemail=me@here.test\r\n");
    const TCliResult sent = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(sent.ExitCode, 0) << sent.Err;
    EXPECT_EQ(sent.Out, "sent: " + id + "\n");
    EXPECT_TRUE(cli.OutboxEntries().empty());
    const TCliResult again = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(again.Out, "");
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Data, bytes);
    EXPECT_EQ(messages[0].Envelope, "MAIL FROM:<me@here.test>\nRCPT TO:<a@x.test>\n");
}

// While one runner holds a message, another leaves it alone.
TEST_F(CliOutbox, TwoRunnersAtOnceSendItOnce) {
    ScriptedPeer peer(HostGreeting() + Envelope + Data + "W: 1000\n" + Accepted);
    const std::string id = KeepFor(peer.Port());
    std::optional<TCliResult> second;
    const TCliResult first = cli.Run({"outbox", "send"}, {}, [&](QProcess&) {
        if (!second && Contains(ReadFileBytes(EntryFile(id)), "\"sending\""))
            second = cli.Run({"outbox", "send", "--all"});
    });
    EXPECT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out, "sent: " + id + "\n");
    ASSERT_TRUE(second.has_value()) << "the sending mark never showed";
    EXPECT_EQ(second->ExitCode, 0) << second->Err;
    EXPECT_EQ(second->Out, "");
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    EXPECT_TRUE(cli.OutboxEntries().empty());
}

// Killed once the end of the data is on its way: the next runner never sends it again. Killed
// before: it still waits.
TEST_F(CliOutbox, ARunnerKilledOnTheWayLeavesItRightlyMarked) {
    {
        ScriptedPeer peer(HostGreeting() + "W: 5000\n");
        KeepFor(peer.Port());
        cli.Run({"outbox", "send"}, {}, [&](QProcess& Runner) {
            if (Contains(peer.Transcript(), "C: EHLO"))
                Runner.kill();
        });
        EXPECT_EQ(State(), "waiting");
        std::filesystem::remove_all(cli.OutboxFolder());
    }
    ScriptedPeer peer(HostGreeting() + Envelope + Data + "W: 5000\n");
    const std::string id = KeepFor(peer.Port());
    cli.Run({"outbox", "send"}, {}, [&](QProcess& Runner) {
        if (Contains(ReadFileBytes(EntryFile(id)), "\"sending\""))
            Runner.kill();
    });
    EXPECT_EQ(State(), "sending");
    const TCliResult next = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(next.ExitCode, 1);
    EXPECT_TRUE(next.Out.starts_with("needs-checking: " + id + ": ")) << next.Out;
    EXPECT_EQ(State(), "needs-checking");
    const TCliResult later = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(later.Out, "");
    EXPECT_TRUE(Contains(cli.Run({"outbox", "list"}).Out, id + "\tneeds-checking\t"));
    // The user checked: sent again by its id, it goes.
    TCaptureServer server;
    cli.Settings("smtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) +
                 "\r\nemail=me@here.test\r\n");
    EXPECT_EQ(cli.Run({"outbox", "send", id}).Out, "sent: " + id + "\n");
    EXPECT_EQ(server.Messages().size(), 1u);
}

// A disk that takes no more (here a file size limit) while a message is kept: an error as
// before, and nothing half-kept.
TEST_F(CliOutbox, AFullDiskKeepsNothingAndTellsTheCallerToTryLater) {
    const std::string settings = cli.Settings("smtp=127.0.0.1\r\nemail=me@here.test\r\n");
    cli.Program = "/bin/sh";
    const TCliResult result = cli.Run({"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\"",
                                       TARVO_CLI, "sendmail", "-C", settings, "-odq", "a@x.test"},
                                      "Subject: big\n\n" + std::string(64 * 1024, 'x') + "\n");
    EXPECT_EQ(result.ExitCode, 75) << result.Err;
    EXPECT_TRUE(Contains(result.Err, "cannot be kept in the outbox")) << result.Err;
    EXPECT_TRUE(FilesIn(cli.OutboxFolder()).empty()) << "a half entry was left";

    // No data folder at all: a send that fails as may pass exits as it did before.
    cli.Program = TARVO_CLI;
    cli.Environment["XDG_DATA_HOME"] = settings + "/not-a-folder";
    const TCliResult down =
        cli.Run({"sendmail", "-C",
                 cli.Settings("smtp=127.0.0.1\r\nport=" + std::to_string(UnusedPort()) +
                              "\r\nemail=me@here.test\r\n"),
                 "a@x.test"},
                "Subject: s\n\nb\n");
    EXPECT_EQ(down.ExitCode, 75) << down.Err;
    EXPECT_TRUE(down.Err.starts_with("tarvo-cli sendmail: the message cannot be kept in the "
                                     "outbox: "))
        << down.Err;
    EXPECT_TRUE(Contains(down.Err, "\ntarvo-cli sendmail: Cannot connect to 127.0.0.1 port "))
        << down.Err;
}

// A damaged entry is named and kept as it is; the others still go.
TEST_F(CliOutbox, ADamagedEntryIsReportedAndKept) {
    TCaptureServer server;
    const std::string damaged = KeepFor(server.Port());
    const std::string good = KeepFor(server.Port());
    const std::string entry = EntryFile(damaged);
    std::filesystem::resize_file(entry, 10);
    const std::string bytes = ReadFileBytes(entry);

    const TCliResult run = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(Contains(run.Err, "the entry " + damaged + " is damaged")) << run.Err;
    EXPECT_EQ(run.Out, "sent: " + good + "\n");
    EXPECT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(cli.OutboxEntries(), std::vector<std::string>{damaged});
    EXPECT_EQ(ReadFileBytes(entry), bytes);
    EXPECT_TRUE(Contains(cli.Run({"outbox", "list"}).Out, damaged + "\tdamaged\t"));
    // Removed only when asked.
    EXPECT_EQ(cli.Run({"outbox", "remove", damaged}).ExitCode, 0);
    EXPECT_TRUE(cli.OutboxEntries().empty());
    EXPECT_EQ(cli.Run({"outbox", "remove", damaged}).ExitCode, 2);
}

// send --at keeps the message until its time; it goes with that time as its Date.
TEST_F(CliOutbox, AScheduledMessageWaitsAndGoesWithTheDateItGoesAt) {
    TCaptureServer server;
    const std::string settings = cli.Settings(
        "smtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) + "\r\nemail=me@here.test\r\n");
    const std::string eml = cli.Config().Write(
        "m.eml", "Date: Tue, 1 Jul 2025 09:00:00 +0000\r\nSubject: timed\r\n\r\nbody\r\n");
    const TCliResult later = cli.Run({"send", "--config", settings, "--eml", eml, "--to",
                                      "a@x.test", "--at", "2999-01-01T08:00:00Z"});
    ASSERT_EQ(later.ExitCode, 0) << later.Err;
    EXPECT_TRUE(later.Out.starts_with("queued: ")) << later.Out;
    EXPECT_TRUE(cli.Run({"outbox", "send"}).Out.empty());
    EXPECT_TRUE(server.Messages().empty());
    const std::string list = cli.Run({"outbox", "list"}).Out;
    EXPECT_TRUE(Contains(list, "\twaiting\t0\t2999-01-01 ")) << list;
    EXPECT_TRUE(Contains(list, "\ta@x.test\ttimed\t")) << list;

    // A time past is now.
    const TCliResult now =
        cli.Run({"send", "--config", settings, "--eml", eml, "--to", "a@x.test", "--at", "00:00"});
    ASSERT_EQ(now.ExitCode, 0) << now.Err;
    EXPECT_TRUE(Contains(now.Out, "\nsent: ")) << now.Out;
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(Contains(messages[0].Data, "2025")) << messages[0].Data;
    EXPECT_TRUE(messages[0].Data.starts_with("Date: ")) << messages[0].Data;
    EXPECT_TRUE(Contains(messages[0].Data, "\r\nSubject: timed\r\n\r\nbody\r\n"));
    EXPECT_EQ(cli.OutboxEntries().size(), 1u); // the one for 2999

    EXPECT_EQ(cli.Run({"send", "--eml", eml, "--to", "a@x.test", "--at", "soon"}).ExitCode, 2);
}
