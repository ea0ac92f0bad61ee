// tarvo-cli send, run as a program against a real SMTP server and scripted peers on
// 127.0.0.1: what arrives, what is shown, and the exit status of each way a send can end.
#include "cli_process.h"
#include "exit_status.h"
#include "mail/core/errors.h"
#include "mail/net/socket_binding.h"
#include "send_report.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

// Where each part first shows in Text, which must be in the order given.
void ExpectInOrder(const std::string& Text, std::initializer_list<std::string_view> Parts) {
    std::size_t at = 0;
    for (std::string_view part : Parts) {
        const std::size_t found = Text.find(part, at);
        // An ASSERT leaves only this function, not the test that called it. The caller goes on
        // with its own checks after a failure here.
        ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing or out of order in:\n"
                                            << Text;
        // The search goes on behind the part just found, so two parts cannot share characters, and
        // a part given twice has to occur twice.
        at = found + part.size();
    }
}

std::string RepeatedLine(const std::string& Line, int Count) {
    std::string text;
    for (int i = 0; i < Count; ++i)
        text += Line + "\n";
    return text;
}

class CliSend : public ::testing::Test {
protected:
    // The fixed --helo name is what lets the scripted peers expect "EHLO client.test" word for
    // word on any machine. Extra comes last, so a test adds its sender, recipients and switches to
    // a command that already knows its server.
    std::vector<std::string> To(uint16_t Port, std::initializer_list<std::string> Extra) {
        std::vector<std::string> args = {
            "send", "--host", "127.0.0.1", "--port", std::to_string(Port), "--helo", "client.test"};
        args.insert(args.end(), Extra.begin(), Extra.end());
        return args;
    }

    TCliRun cli;
    TempDir files;
};

} // namespace

TEST_F(CliSend, DeliversTheBuiltMessageToEveryRecipient) {
    TCaptureServer server;
    const TCliResult result =
        cli.Run(To(server.Port(), {"--from", "me@here.test", "--to", "a@x.test, b@x.test", "--cc",
                                   "c@x.test", "--bcc", "d@x.test", "--subject", "Sent"}),
                "Hello\n.leading dot\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Standard error is no terminal: nothing is shown.
    EXPECT_EQ(result.Err, "");
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // One message with five commands in its envelope: the recipients follow in the order To, Cc,
    // Bcc, and the list in --to is split at its comma. Without encryption the blind recipient
    // needs no copy of its own.
    EXPECT_EQ(messages[0].Envelope, "MAIL FROM:<me@here.test>\nRCPT TO:<a@x.test>\n"
                                    "RCPT TO:<b@x.test>\nRCPT TO:<c@x.test>\nRCPT TO:<d@x.test>\n");
    EXPECT_TRUE(Contains(messages[0].Data, "Subject: Sent\r\n")) << messages[0].Data;
    // The input ends its lines with a bare LF, and the message must have CRLF. The line that
    // begins with a dot must come out with that one dot, neither doubled nor lost.
    EXPECT_TRUE(Contains(messages[0].Data, "\r\n\r\nHello\r\n.leading dot\r\n"));
    EXPECT_TRUE(Contains(messages[0].Data, "X-Mailer: Tarvo " TARVO_PROJECT_VERSION "\r\n"));
    EXPECT_TRUE(Contains(messages[0].Data, "\r\nDate: "));
    const std::size_t id = messages[0].Data.find("\r\nMessage-ID: <");
    ASSERT_NE(id, std::string::npos);
    // The part after the @ is taken from the sender's address. The 13 characters are "@here.test>"
    // with its 11 and the line break with 2, so the check also proves that nothing follows the
    // closing bracket.
    EXPECT_EQ(messages[0].Data.substr(messages[0].Data.find('@', id), 13), "@here.test>\r\n");
}

// The host and port come from the settings file.
TEST_F(CliSend, ConnectsWhereTheSettingsSay) {
    TCaptureServer server;
    const std::string config = cli.Settings(
        "smtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) + "\r\nemail=cfg@here.test\r\n");
    // Neither --host, --port nor --from is given. The connection and the sender in the envelope
    // can thus come only from the settings.
    const TCliResult result =
        cli.Run({"send", "--config", config, "--to", "a@x.test", "--subject", "s"}, "b\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Envelope, "MAIL FROM:<cfg@here.test>\nRCPT TO:<a@x.test>\n");
}

// A settings port that is no number from 1 to 65535 is an error naming the key and the file,
// for every command that reads the settings; nothing connects.
TEST_F(CliSend, ABadPortInTheSettingsIsAnErrorThatNamesItAndTheFile) {
    // The values on both sides of the range, a word, and "2x", which must not pass as the number
    // 2.
    for (const std::string port : {"-1", "0", "65536", "70000", "abc", "2x"}) {
        const std::string config =
            cli.Settings("smtp=127.0.0.1\r\nport=" + port + "\r\nemail=cfg@here.test\r\n");
        // compose makes no connection and still has to refuse the port. Its output lies in the
        // folder that is checked at the end, so a file written in spite of the error would be
        // found.
        const std::vector<std::string> commands[] = {
            {"send", "--config", config, "--to", "a@x.test"},
            {"compose", "--config", config, "--to", "a@x.test", "-o", files.File("out.eml")}};
        for (const std::vector<std::string>& command : commands) {
            const TCliResult result = cli.Run(command, "body\n");
            EXPECT_EQ(result.ExitCode, 2) << command[0] << " " << port << ": " << result.Err;
            EXPECT_EQ(result.Err, "tarvo-cli: port in " + config +
                                      " must be a number from 1 to 65535, not '" + port + "'\n")
                << command[0];
        }
    }
    EXPECT_TRUE(FilesIn(files.Path()).empty());
}

TEST_F(CliSend, ReadyMessageGoesAsItIs) {
    TCaptureServer server;
    // Three things here could tempt the client to change something: a To line that differs from
    // the recipients on the command line, a body line that begins with a dot, and a last line
    // without an end. The envelope must follow the command line only, and the text must arrive
    // unchanged up to its last line.
    const std::string text = "Subject: ready\r\nTo: someone@else.test\r\n\r\n.starts with a dot"
                             "\r\nlast line without an end";
    const std::string eml = files.Write("ready.eml", text);
    const TCliResult fromFile =
        cli.Run(To(server.Port(), {"--eml", eml, "--from", "env@here.test", "--to", "r1@x.test",
                                   "--bcc", "r2@x.test"}));
    ASSERT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
    const TCliResult fromInput = cli.Run(
        To(server.Port(), {"--eml", "-", "--from", "env@here.test", "--to", "r3@x.test"}), text);
    ASSERT_EQ(fromInput.ExitCode, 0) << fromInput.Err;
    // A pipe named as a file cannot be read twice (its size, then its bytes): it is held.
    const TCliResult fromPipe = cli.Run(
        To(server.Port(), {"--eml", "/dev/stdin", "--from", "env@here.test", "--to", "r4@x.test"}),
        text);
    ASSERT_EQ(fromPipe.ExitCode, 0) << fromPipe.Err;

    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].Envelope,
              "MAIL FROM:<env@here.test>\nRCPT TO:<r1@x.test>\nRCPT TO:<r2@x.test>\n");
    EXPECT_EQ(messages[1].Envelope, "MAIL FROM:<env@here.test>\nRCPT TO:<r3@x.test>\n");
    // The client ends the unfinished last line so that the end of data can follow.
    for (const auto& message : messages)
        EXPECT_EQ(message.Data, text + "\r\n");
}

// A ready text from standard input is read once the server has answered EHLO, only up to the
// limit, and no further than the server's SIZE; either refusal ends the session with QUIT.
TEST_F(CliSend, AReadyTextBeyondTheMessageLimitIsRefused) {
    // The text stops right after the code so that each case can finish the reply in its own way: "
    // hi" makes it a single line, while "-hi" opens a reply of several lines in which the server
    // states its SIZE.
    const std::string hello = "S: 220 ready\nC: EHLO client.test\nS: 250";
    const std::string quit = "C: QUIT\nS: 221 bye\nX\n";
    // The two limits end differently. The client's own limit is an input error with status 2; the
    // server's is a refusal with status 1, although the server never had to reject a command.
    const struct {
        std::string script;
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {hello + " hi\n" + quit,
         {"--max-message", "64K"},
         2,
         "tarvo-cli: Standard input makes the message larger than 64 KiB, the most it may take "
         "in (the setting maxmessage)\n"},
        {hello + "-hi\nS: 250 SIZE 100000\n" + quit,
         {},
         1,
         "tarvo-cli: The message is larger than the 0.100 MB the server accepts\n"},
    };
    for (const auto& c : cases) {
        ScriptedPeer peer(c.script);
        std::vector<std::string> args =
            To(peer.Port(), {"--eml", "-", "--from", "me@here.test", "--to", "a@x.test"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The body of 1 MiB is beyond both limits, 64 KiB and 100000 bytes. A client that took in
        // the whole text first, or began a transaction with MAIL FROM, would leave the script,
        // which allows only QUIT after the greeting.
        const TCliResult result = cli.Run(args, "Subject: s\n\n" + std::string(1 << 20, 'b'));
        EXPECT_EQ(result.ExitCode, c.exitCode) << result.Err;
        EXPECT_EQ(result.Err, c.err);
        EXPECT_TRUE(peer.WaitFinished());
        EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    }
}

// A server's control characters show escaped: they never act on the terminal.
TEST_F(CliSend, VerbosePrintsTheDialogue) {
    ScriptedPeer peer("S: 220 \x1b[2J\x1b]0;owned\x07ready\x01\x7f\n"
                      "C: EHLO client.test\n"
                      "S: 250 hi\n"
                      "C: MAIL FROM:<me@here.test>\n"
                      "S: 250 ok\n"
                      "C: RCPT TO:<a@x.test>\n"
                      "S: 250 ok\n"
                      "C: DATA\n"
                      "S: 354 go\n"
                      "L: .\n"
                      "S: 250 stored\n"
                      "C: QUIT\n"
                      "S: 221 bye\n"
                      "X\n");
    const TCliResult result =
        cli.Run(To(peer.Port(), {"-v", "--from", "me@here.test", "--to", "a@x.test"}), "b\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty());
    // Each control byte must show as four plain characters, the escape byte as \x1b for instance.
    // Of the message itself only the closing dot appears: its lines are not part of the dialogue
    // shown.
    EXPECT_EQ(result.Err, "* Connected to 127.0.0.1 port " + std::to_string(peer.Port()) +
                              "\nS: 220 \\x1b[2J\\x1b]0;owned\\x07ready\\x01\\x7f\n"
                              "C: EHLO client.test\nS: 250 hi\n"
                              "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\n"
                              "S: 250 ok\nC: DATA\nS: 354 go\nC: .\nS: 250 stored\nC: QUIT\n"
                              "S: 221 bye\n");
}

// Skipped where the machine has no IPv6 loopback to listen on.
TEST_F(CliSend, SendsToAnIPv6HostWithOrWithoutBrackets) {
    for (const std::string host : {"::1", "[::1]"}) {
        // The peer is held in an optional because its construction may throw, while the peer
        // itself has to outlive the try block and serve the run below.
        std::optional<ScriptedPeer> peer;
        try {
            peer.emplace("S: 220 ready\nC: EHLO client.test\nS: 250 hi\n"
                         "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\n"
                         "S: 250 ok\nC: DATA\nS: 354 go\nL: .\nS: 250 stored\nC: QUIT\n"
                         "S: 221 bye\nX\n",
                         5000, "::1");
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << error.what() << ": no IPv6 loopback here";
        }
        const TCliResult result =
            cli.Run({"send", "--host", host, "--port", std::to_string(peer->Port()), "--helo",
                     "client.test", "-v", "--from", "me@here.test", "--to", "a@x.test"},
                    "b\n");
        EXPECT_EQ(result.ExitCode, 0) << host << ": " << result.Err;
        // Both spellings must be shown as ::1. The brackets only mark the address on the command
        // line and are gone before the connection is made.
        EXPECT_TRUE(result.Err.starts_with("* Connected to ::1 port " +
                                           std::to_string(peer->Port()) + "\n"))
            << result.Err;
        EXPECT_TRUE(peer->WaitFinished());
        EXPECT_TRUE(peer->Failures().empty()) << host;
    }
}

TEST_F(CliSend, TheWaysASendEnds) {
    const std::string greeting = "S: 220 ready\nC: EHLO client.test\nS: 250 hi\n";
    // The dialogue up to the closing dot of the message. What follows this point decides between
    // sent, unconfirmed and sent with a warning, so the rows below add only their own ending.
    const std::string accepting = "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT "
                                  "TO:<a@x.test>\nS: 250 ok\nC: DATA\nS: 354 go\nL: .\n";
    // The status tells a caller what to do next: 1 for a refusal by the server, 3 for a network
    // failure before the message was out, 4 when it was out but never confirmed, 0 when it was
    // accepted, whatever QUIT brings. In the deadline row each wait of 1.5 seconds is within the
    // time-out of 5, but the first one alone already exceeds the deadline of 1.
    const struct {
        std::string Script;
        std::vector<std::string> Extra;
        int ExitCode;
        std::string Err;
        std::string OrErr = {}; // where the peer's close races the client's next command
    } cases[] = {
        // Refused: the server's reply, after a polite QUIT.
        {greeting + "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\n"
                    "S: 550 5.1.1 no such user\nC: QUIT\nS: 221 bye\nX\n",
         {},
         1,
         "tarvo-cli: 550 5.1.1 no such user\n"},
        {"S: 554 go away\nX\n", {}, 1, "tarvo-cli: 554 go away\n"},
        // A server that falls silent.
        {greeting + "C: MAIL FROM:<me@here.test>\nW: 4000\n",
         {"--timeout", "1"},
         3,
         "tarvo-cli: Operation timed out\n"},
        // A server that closes in the middle: the reply is missing.
        {greeting + "X\n",
         {},
         3,
         "tarvo-cli: Connection closed by the server\n",
         "tarvo-cli: Connection reset by peer\n"},
        // Closed once the whole message is out: it may have been delivered.
        {greeting + accepting + "X\n",
         {},
         4,
         "tarvo-cli: The server did not confirm the message; it may have been delivered.\n"},
        // Accepted, then QUIT refused: sent all the same.
        {greeting + accepting + "S: 250 queued\nC: QUIT\nS: 500 what\n",
         {},
         0,
         "tarvo-cli: warning: The server accepted the message, but did not end the session "
         "cleanly: 500 what\n"},
        // Each silence within the time-out, the whole beyond the deadline.
        {"W: 1500\nS: 220 ready\nC: EHLO client.test\nW: 1500\nS: 250 hi\n",
         {"--deadline", "1", "--timeout", "5"},
         3,
         "tarvo-cli: Operation timed out\n"},
        // A control character of the server cannot reach the terminal.
        {"S: 554 \\x1b[2Jno\nX\n", {}, 1, "tarvo-cli: 554 ?[2Jno\n"},
    };
    for (const auto& c : cases) {
        ScriptedPeer peer(c.Script);
        std::vector<std::string> args =
            To(peer.Port(), {"--from", "me@here.test", "--to", "a@x.test", "--subject", "s"});
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const TCliResult result = cli.Run(args, "body\n");
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Script << result.Err;
        if (c.Err.empty()) {
            EXPECT_TRUE(result.Err.starts_with("tarvo-cli: ")) << result.Err;
        } else if (c.OrErr.empty() || result.Err != c.OrErr) {
            EXPECT_EQ(result.Err, c.Err) << c.Script;
        }
        // The peer must have come to the end of its script. The folder for temporary files is
        // checked after each row because the message has to be gone however the send ended.
        EXPECT_TRUE(peer.WaitFinished());
        EXPECT_TRUE(FilesIn(cli.TempFolder()).empty()) << "temporary file left behind";
    }
    // The one ending that needs no script: with no listener on the port, the connection is refused
    // before any dialogue. The port differs from run to run, so WithPort puts it into the expected
    // text.
    const uint16_t unused = UnusedPort();
    const TCliResult refused =
        cli.Run(To(unused, {"--from", "me@here.test", "--to", "a@x.test"}), "b\n");
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_EQ(refused.Err, WithPort("tarvo-cli: Cannot connect to 127.0.0.1 port {port}: "
                                    "Connection refused\n",
                                    unused));
}

TEST_F(CliSend, BadCommandLinesConnectNowhere) {
    const std::string eml = files.Write("ready.eml", "Subject: x\r\n\r\nbody\r\n");
    // Nothing listens there; a connection would end with status 3, not 2.
    const std::string port = std::to_string(UnusedPort());
    // Wrong values for single switches, addresses and combinations. The line breaks in an address
    // and the closed bracket before AUTH= matter most: passed on, they would add a command or a
    // parameter to the SMTP dialogue.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--host", "127.0.0.1", "--port", "0"},
         "--port must be a number from 1 to 65535, not '0'"},
        {{"--host", "127.0.0.1", "--port", "smtp"}, "--port must be a number from 1 to 65535"},
        {{"--host", "127.0.0.1", "--port", "-1"},
         "--port must be a number from 1 to 65535, not '-1'"},
        {{"--host", "127.0.0.1", "--port", "65536"},
         "--port must be a number from 1 to 65535, not '65536'"},
        {{"--port", port, "--host", ""}, "tarvo-cli: Host property must be assigned\n"},
        {{"--host", "127.0.0.1", "--port", port, "--timeout", "-5"},
         "--timeout must be a number from 1"},
        {{"--from", "bad\r\naddress"}, "tarvo-cli: Invalid address \""},
        {{"--to", "not an address"}, "tarvo-cli: Invalid address \"not an address\"\n"},
        {{"--from", "a@example.org> AUTH=<"},
         "tarvo-cli: Invalid address \"a@example.org> AUTH=<\"\n"},
        {{"--eml", eml, "--cc", "Ann <ann@x"}, "tarvo-cli: Invalid address \"Ann <ann@x\"\n"},
        {{"--helo", "my laptop"}, "tarvo-cli: Invalid HELO name \"my laptop\"\n"},
        {{"--eml", eml, "--subject", "s"}, "--subject cannot be used with --eml"},
        {{"--eml", files.File("none.eml")}, "Cannot open file " + files.File("none.eml")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"send", "--to", "a@x.test"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        // A case without a --port of its own gets the unused one and a host, so that its only
        // mistake is the one it is about. The port cases must keep theirs, as a second --port
        // would come after the value under test.
        if (std::find(args.begin(), args.end(), "--port") == args.end())
            args.insert(args.end(), {"--host", "127.0.0.1", "--port", port});
        const TCliResult result = cli.Run(args, "body\n");
        EXPECT_EQ(result.ExitCode, 2) << c.Err << "\n" << result.Err;
        EXPECT_TRUE(Contains(result.Err, c.Err)) << result.Err;
    }
    // These stand apart because the loop above puts a valid --to before each case. A Cc of a
    // single comma is a list that names nobody, so it does not count as a recipient.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } withoutRecipient[] = {
        {{"send", "--subject", "no one"},
         "tarvo-cli: At least one Recipient, CC or BCC must be entered\n"},
        {{"send", "--eml", eml, "--cc", ","}, "tarvo-cli: send --eml needs --to\n"},
    };
    for (const auto& c : withoutRecipient) {
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--host", "127.0.0.1", "--port", port});
        const TCliResult result = cli.Run(args, "body\n");
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        EXPECT_TRUE(result.Err.starts_with(c.Err)) << result.Err;
    }
}

// A signal while the server keeps the client waiting. Ctrl-C, a kill and a hang-up cancel the
// send and end with the status a shell reports for that signal; SIGKILL ends it at once. The
// composed message sits in a temporary file that never stands in the folder, so not even
// SIGKILL leaves it behind.
struct TSignalRow {
    const char* Name;
    int Signal;
    int ExitCode; // -1: killed, no status of its own
};

class CliSendSignal : public CliSend, public ::testing::WithParamInterface<TSignalRow> {};

TEST_P(CliSendSignal, EndsTheSendAndLeavesNoFile) {
    const TSignalRow& row = GetParam();
    // The server stops answering after MAIL FROM, so the client is still waiting when the signal
    // comes, with the message composed and not yet sent.
    ScriptedPeer peer("S: 220 ready\nC: EHLO client.test\nS: 250 hi\n"
                      "C: MAIL FROM:<me@here.test>\nW: 10000\n",
                      15000);
    // The value -1 means that the signal has not been sent yet. If the moment for it never comes,
    // it stays so and the check after the run fails.
    int heldOpen = -1;
    std::size_t inFolder = 0;
    const TCliResult result = cli.Run(
        To(peer.Port(), {"--from", "me@here.test", "--to", "a@x.test", "--subject", "s"}), "b\n",
        [&](QProcess& process) {
            // The function is called again and again while the program runs. It waits until the
            // peer has seen MAIL FROM and then acts once: after that, heldOpen is no longer
            // negative.
            if (heldOpen >= 0 || !Contains(peer.Transcript(), "C: MAIL FROM:<me@here.test>"))
                return;
            const auto pid = static_cast<pid_t>(process.processId());
            // Both figures are taken before the signal, since a process that has ended holds no
            // files open. One deleted file held open and none in the folder is the state in which
            // even SIGKILL leaves nothing behind.
            heldOpen = DeletedFilesHeldOpenIn(cli.TempFolder(), pid);
            inFolder = FilesIn(cli.TempFolder()).size();
            ::kill(pid, row.Signal);
        });
    EXPECT_EQ(heldOpen, 1) << "the message was not in a temporary file";
    EXPECT_EQ(inFolder, 0u);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err;
    // SIGKILL cannot be caught, so the program has no chance to print anything. The message is
    // expected only for the signals it can handle.
    if (row.ExitCode >= 0) {
        EXPECT_EQ(result.Err, "tarvo-cli: Process canceled by user.\n");
    }
    EXPECT_TRUE(FilesIn(cli.TempFolder()).empty()) << "temporary file left behind";
}

// A shell reports 128 plus the signal's number: 128 + 2 for SIGINT, 128 + 15 for SIGTERM, 128 + 1
// for SIGHUP.
const TSignalRow SignalRows[] = {
    {"Interrupt", SIGINT, 130},
    {"Terminate", SIGTERM, 143},
    {"HangUp", SIGHUP, 129},
    {"Kill", SIGKILL, -1},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliSendSignal, ::testing::ValuesIn(SignalRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// On a terminal the progress window's texts come one a line, the gauge in between.
TEST_F(CliSend, ProgressOnATerminalUnlessQuiet) {
    TCaptureServer server;
    // 4000 lines of 70 characters and a line end make 284000 bytes, so there is a body of some
    // size for the gauge to follow.
    const std::string body = files.Write("body.txt", RepeatedLine(std::string(70, 'x'), 4000));
    const TCliResult shown = cli.RunOnTerminal(
        To(server.Port(), {"--from", "me@here.test", "--to", "a@x.test", "--body-file", body}));
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    // The texts have to come in this order, but others may stand between them. That leaves room
    // for any number of gauge steps before 100%.
    ExpectInOrder(shown.Err, {"Connecting to 127.0.0.1", "Connected to 127.0.0.1",
                              "Preparing message(s) to send, this may take several minutes",
                              "Sending message(s)", "] ", "100%", "All message(s) sent"});
    const TCliResult quiet = cli.RunOnTerminal(To(
        server.Port(), {"-q", "--from", "me@here.test", "--to", "a@x.test", "--body-file", body}));
    ASSERT_EQ(quiet.ExitCode, 0) << quiet.Err;
    EXPECT_EQ(quiet.Err, "");
    // Both messages must have arrived: -q silences the display and changes nothing about the send.
    EXPECT_EQ(server.Messages().size(), 2u);
}

// The bar has 40 cells, so 50 percent fills 20 of them. The number is padded to three places,
// which keeps each text equally long: after the carriage return a new one covers the old one
// completely. Values outside 0 to 100 are cut, so 150 shows as 100 and -7 as 0.
TEST(CliSendReport, GaugeShowsItsValueCutToTheRange) {
    EXPECT_EQ(cli::TSendReport::GaugeText(0), "\r[" + std::string(40, ' ') + "]   0%");
    EXPECT_EQ(cli::TSendReport::GaugeText(50),
              "\r[" + std::string(20, '#') + std::string(20, ' ') + "]  50%");
    EXPECT_EQ(cli::TSendReport::GaugeText(150), "\r[" + std::string(40, '#') + "] 100%");
    EXPECT_EQ(cli::TSendReport::GaugeText(-7), cli::TSendReport::GaugeText(0));
}

// One status per kind of error; the end-to-end cases above show each through a real send.
TEST(CliExitStatus, EveryKindHasItsStatus) {
    using namespace tarvo::cli;
    EXPECT_EQ(ExitStatusFor(EmsServerError("550 no")), esRefused);
    EXPECT_EQ(ExitStatusFor(EmsError("Host property must be assigned")), esInputError);
    EXPECT_EQ(ExitStatusFor(EFOpenError("/nowhere")), esInputError);
    EXPECT_EQ(ExitStatusFor(EWinsockError("Connection refused")), esNetworkError);
    EXPECT_EQ(ExitStatusFor(EmsTimedOutError()), esNetworkError);
    EXPECT_EQ(ExitStatusFor(EmsCertificateError("Certificate check failed: x")), esNetworkError);
    // The same class as in the Host property case above, but with another kind. The status follows
    // the kind an error carries and not its class alone: a broken reply is the network's fault, a
    // missing host the user's.
    EXPECT_EQ(ExitStatusFor(EmsError("Reply line too long", ekProtocol)), esNetworkError);
    EXPECT_EQ(ExitStatusFor(EmsUnconfirmedError()), esUnconfirmed);
    EXPECT_EQ(ExitStatusFor(EmsCanceledError()), esCanceled);
}

namespace {

// Text with what differs between two runs (the Date and Message-ID lines, the boundaries) put
// in placeholders.
std::string WithoutRunMarks(std::string Text) {
    // Each name is searched with the line break before it, so the same words inside a line do not
    // match. The search for the line's end starts at + 2, behind that break, as it would otherwise
    // find the break itself. What stays is the name with its colon, so a header missing from one
    // text still shows as a difference.
    for (const std::string_view field : {"\r\nDate: ", "\r\nMessage-ID: "}) {
        const std::size_t at = Text.find(field);
        if (at != std::string::npos)
            Text.replace(at, Text.find("\r\n", at + 2) - at, field.substr(0, field.size() - 1));
    }
    const std::string param = "boundary=\"";
    for (std::size_t at = Text.find(param); at != std::string::npos; at = Text.find(param, at)) {
        at += param.size();
        const std::string boundary = Text.substr(at, Text.find('"', at) - at);
        // Every occurrence is replaced, in the parameter as well as in the delimiter lines. Each
        // search starts again from the beginning and ends when no copy is left. The outer loop
        // then looks for the next parameter, so nested multiparts are covered too.
        for (std::size_t p = Text.find(boundary); p != std::string::npos; p = Text.find(boundary))
            Text.replace(p, boundary.size(), "B");
    }
    return Text;
}

} // namespace

// The transfer encodings are chosen when the message is composed, not by the server it goes
// to: compose -o writes the bytes a send sends, UU text with 8-bit bytes included.
TEST_F(CliSend, ComposeWritesWhatASendSends) {
    // The body brings 8-bit letters and the signature line "-- " with its trailing blank; the
    // attachment mixes LF and CRLF. These are the places where an encoding chosen differently
    // would change the bytes.
    const std::string body = "Gr\u00fc\u00dfe, the files:\n-- \nAnn\n";
    const std::string text = files.Write("notes.txt", "one\ntwo\r\n");
    for (const std::string encoding : {"mime", "uu"}) {
        SCOPED_TRACE(encoding);
        // Both commands get exactly these arguments, so any difference in the result comes from
        // compose or send and not from the input. The array behind the list lives as long as the
        // list itself, which makes it usable for both calls.
        const std::initializer_list<std::string> message = {
            "--from",     "Ren\u00e9e <me@here.test>",
            "--to",       "\"M\u00fcller, Hans\" <a@x.test>",
            "--subject",  "Caf\u00e9",
            "--attach",   text,
            "--encoding", encoding};
        std::vector<std::string> compose = {"compose", "-o", files.File("out.eml")};
        compose.insert(compose.end(), message);
        const TCliResult composed = cli.Run(compose, body);
        ASSERT_EQ(composed.ExitCode, 0) << composed.Err;
        // The server is started only after compose has finished, so the file cannot depend on
        // anything the server offers. The send does meet the 8BITMIME offer and must still produce
        // the same bytes.
        TCaptureServer server; // it offers 8BITMIME
        const TCliResult sent = cli.Run(To(server.Port(), message), body);
        ASSERT_EQ(sent.ExitCode, 0) << sent.Err;
        const auto messages = server.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(WithoutRunMarks(messages[0].Data),
                  WithoutRunMarks(ReadFileBytes(files.File("out.eml"))));
    }
}
