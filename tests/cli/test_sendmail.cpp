// tarvo-cli sendmail: the message text it makes of what a script writes, its exit statuses,
// and the program called as git send-email, mutt and cron call /usr/sbin/sendmail, each
// against the capture server on 127.0.0.1.
#include "cli_process.h"
#include "exit_status.h"
#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "mail/net/socket_binding.h"
#include "sendmail_message.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::cli;
using namespace tarvo::test;

namespace {

const QDateTime When(QDate(2025, 7, 1), QTime(9, 5, 3), QTimeZone(7200));

TSubmission Prepare(std::string_view Input, bool IgnoreDots = false, bool ReadRecipients = false) {
    TSendmailInput options;
    options.IgnoreDots = IgnoreDots;
    options.ReadRecipients = ReadRecipients;
    options.FromAddress = "me@here.test";
    options.FromName = "Me Myself";
    return PrepareSubmission(Input, options, When);
}

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

std::string Settings(uint16_t Port) {
    return "smtp=127.0.0.1\r\nport=" + std::to_string(Port) +
           "\r\nemail=robot@here.test\r\nsendername=The Robot\r\n";
}

} // namespace

TEST(SendmailMessage, KeepsAGivenHeaderAndEndsEveryLineWithCrLf) {
    const TSubmission s = Prepare("From: Ann <ann@x.test>\nDate: Tue, 1 Jul 2025 09:00:00 +0000\n"
                                  "Message-ID: <1@x.test>\nSubject: hi\r\n\nline 1\r\nline 2");
    EXPECT_EQ(s.Text, "From: Ann <ann@x.test>\r\nDate: Tue, 1 Jul 2025 09:00:00 +0000\r\n"
                      "Message-ID: <1@x.test>\r\nSubject: hi\r\n\r\nline 1\r\nline 2\r\n");
    EXPECT_TRUE(s.Recipients.empty());
}

TEST(SendmailMessage, AddsDateMessageIdAndFromWhenMissing) {
    const TSubmission s = Prepare("subject: hi\nmessage-id: <7@x.test>\n\nbody\n");
    EXPECT_EQ(s.Text, "subject: hi\r\nmessage-id: <7@x.test>\r\n"
                      "Date: Tue, 01 Jul 2025 09:05:03 +0200\r\n"
                      "From: Me Myself <me@here.test>\r\n\r\nbody\r\n");
    const TSubmission bare = Prepare("body only\n");
    EXPECT_TRUE(bare.Text.starts_with("Date: Tue, 01 Jul 2025 09:05:03 +0200\r\nMessage-ID: <"))
        << bare.Text;
    EXPECT_TRUE(bare.Text.ends_with("@here.test>\r\nFrom: Me Myself <me@here.test>\r\n\r\n"
                                    "body only\r\n"))
        << bare.Text;
}

TEST(SendmailMessage, WritesTheSenderNameSafely) {
    const struct {
        std::string Name;
        std::string From;
    } cases[] = {
        {"", "From: <me@here.test>"},
        {"Lee, Ann \"A\"", "From: \"Lee, Ann \\\"A\\\"\" <me@here.test>"},
        {"Caf\xc3\xa9", "From: =?utf-8?B?Q2Fmw6k=?= <me@here.test>"},
    };
    for (const auto& c : cases) {
        TSendmailInput options;
        options.FromAddress = "me@here.test";
        options.FromName = c.Name;
        const std::string text =
            PrepareSubmission("Date: x\nMessage-ID: <y>\n\nb\n", options, When).Text;
        EXPECT_TRUE(Contains(text, "\r\n" + c.From + "\r\n")) << text;
    }
}

// A line "." alone ends the message unless -i; the lines after it are never read.
TEST(SendmailMessage, ALoneDotEndsTheInputUnlessIgnored) {
    const std::string input = "Subject: s\n\none\n.\ntwo\n";
    EXPECT_TRUE(Prepare(input).Text.ends_with("\r\n\r\none\r\n")) << Prepare(input).Text;
    EXPECT_TRUE(Prepare(input, true).Text.ends_with("\r\n\r\none\r\n.\r\ntwo\r\n"));
    EXPECT_TRUE(Prepare("Subject: s\n\none\n.\r\n", false).Text.ends_with("\r\n\r\none\r\n"));
    // Only the dot alone: ".." and ". " are text.
    EXPECT_TRUE(Prepare("Subject: s\n\n..\n. \n").Text.ends_with("\r\n\r\n..\r\n. \r\n"));
}

TEST(SendmailMessage, TakesRecipientsFromToCcAndBccAndLeavesBccOut) {
    const TSubmission s = Prepare("To: Ann <ann@x.test>, bob@x.test\nCC: carl@x.test (Carl)\n"
                                  "bcc: dora@x.test,\n  erik@x.test\nSubject: s\n"
                                  "X-Note: To: not@x.test\n\nBcc: body@x.test\n",
                                  false, true);
    EXPECT_EQ(s.Recipients, (std::vector<std::string>{"ann@x.test", "bob@x.test", "carl@x.test",
                                                      "dora@x.test", "erik@x.test"}));
    EXPECT_FALSE(Contains(s.Text, "dora@x.test"));
    EXPECT_FALSE(Contains(s.Text, "erik@x.test"));
    EXPECT_TRUE(Contains(s.Text, "\r\nX-Note: To: not@x.test\r\n"));
    EXPECT_TRUE(s.Text.ends_with("\r\n\r\nBcc: body@x.test\r\n"));
    // Without -t the header names nobody, and Bcc still does not go out.
    const TSubmission plain = Prepare("To: ann@x.test\nBcc: dora@x.test\n\nb\n");
    EXPECT_TRUE(plain.Recipients.empty());
    EXPECT_FALSE(Contains(plain.Text, "Bcc"));
    const TSubmission group =
        Prepare("To: undisclosed-recipients:;\nBcc: a@x.test\n\n", false, true);
    EXPECT_EQ(group.Recipients, (std::vector<std::string>{"a@x.test"}));
    const TSubmission quoted = Prepare(
        "To: \"Lee, Ann\" <ann@x.test>, Team: bob@x.test, \"c,d\"@x.test;\n\n", false, true);
    EXPECT_EQ(quoted.Recipients,
              (std::vector<std::string>{"ann@x.test", "bob@x.test", "\"c,d\"@x.test"}));
}

// A recipient must not change the RCPT command it goes into.
TEST(SendmailMessage, RefusesRecipientsThatCannotBeSentTo) {
    for (const char* header : {"To: <a@x.test\n\n", "To: a@x.test\rRSET\n\n",
                               "Cc: a@x.test b@x.test\n\n", "Bcc: <a@x.test<b>>\n\n"})
        EXPECT_THROW(Prepare(header, false, true), EBadMessage) << header;
    // Without -t the header's addresses are not used, so they do not matter.
    EXPECT_NO_THROW(Prepare("To: <a@x.test\n\n"));
}

// A line that is no field and no continuation begins the body, as if an empty line came first.
TEST(SendmailMessage, ABodyCanFollowTheHeaderWithoutAnEmptyLine) {
    const TSubmission s = Prepare("Subject: s\nDate: d\nMessage-ID: <i>\nFrom: f\nnot a field\n"
                                  " indented\n",
                                  false, true);
    EXPECT_EQ(s.Text, "Subject: s\r\nDate: d\r\nMessage-ID: <i>\r\nFrom: f\r\n\r\nnot a field\r\n"
                      " indented\r\n");
    const TSubmission indented = Prepare(" starts indented\nSubject: x\n");
    EXPECT_TRUE(indented.Text.ends_with("\r\n\r\n starts indented\r\nSubject: x\r\n"))
        << indented.Text;
}

TEST(SendmailStatus, FollowsTheKindOfFailure) {
    EXPECT_EQ(SendmailStatusFor(EmsServerError("451 4.3.0 try later")), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EmsServerError("550 5.1.1 no such user")), exUnavailable);
    EXPECT_EQ(SendmailStatusFor(EmsServerError("535 5.7.8 bad credentials")), exNoPerm);
    EXPECT_EQ(SendmailStatusFor(EmsServerError("")), exTempFail); // closed before a reply
    EXPECT_EQ(SendmailStatusFor(EWinsockError("[11001] Host not found")), exNoHost);
    EXPECT_EQ(SendmailStatusFor(
                  EmsConnectError("nohost.invalid", 25, "[11004] Valid name, no data record")),
              exNoHost);
    EXPECT_EQ(SendmailStatusFor(
                  EmsConnectError("mail.example", 25, "[11002] Non-Authoritative Host not found")),
              exTempFail);
    EXPECT_EQ(SendmailStatusFor(EWinsockError("[10061] Connection refused")), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EmsTimedOutError()), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EmsCanceledError()), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EmsCertificateError("certificate has expired")), exUnavailable);
    EXPECT_EQ(SendmailStatusFor(Exception("Host property must be assigned")), exUnavailable);
    EXPECT_EQ(SendmailStatusFor(EmsUnconfirmedError()), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EmsError("500-line reply that never ends", ekProtocol)),
              exUnavailable);
    EXPECT_EQ(SendmailStatusFor(ECanceledBySignal("Process canceled by user.", 143)), exTempFail);
    EXPECT_EQ(SendmailStatusFor(EBadMessage("cannot send to 'a b'")), exDataErr);
    EXPECT_EQ(SendmailStatusFor(std::bad_alloc()), exSoftware);
}

namespace {

// Where git keeps its commands.
QString GitExecPath(const QString& Git) {
    QProcess process;
    process.start(Git, {QStringLiteral("--exec-path")});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class CliSendmail : public ::testing::Test {
protected:
    void WriteSettings(uint16_t Port) {
        std::filesystem::create_directories(cli.Config().File("tarvo"));
        cli.Config().Write("tarvo/tarvo.ini", "[settings]\r\n" + Settings(Port));
    }

    TCliRun cli;
    TempDir files;
};

} // namespace

// mutt with sendmail="sendmail -oi -t": its own header, a lone dot in the text kept.
TEST_F(CliSendmail, AsMuttCallsIt) {
    TCaptureServer server;
    WriteSettings(server.Port());
    const TCliResult result =
        cli.Run({"sendmail", "-oi", "-t"},
                "Date: Tue, 1 Jul 2025 09:00:00 +0200\nFrom: Ann Lee <ann@x.test>\n"
                "To: Bob <bob@x.test>\nCc: carl@x.test\nSubject: Notes\n"
                "Message-ID: <20250701@x.test>\nMIME-Version: 1.0\n"
                "Content-Type: text/plain; charset=utf-8\nUser-Agent: Mutt\n\n"
                "first\n.\n.hidden\nlast\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Envelope,
              "MAIL FROM:<robot@here.test>\nRCPT TO:<bob@x.test>\nRCPT TO:<carl@x.test>\n");
    EXPECT_TRUE(messages[0].Data.starts_with("Date: Tue, 1 Jul 2025 09:00:00 +0200\r\n"
                                             "From: Ann Lee <ann@x.test>\r\n"));
    EXPECT_TRUE(messages[0].Data.ends_with("User-Agent: Mutt\r\n\r\nfirst\r\n.\r\n.hidden\r\n"
                                           "last\r\n"))
        << messages[0].Data;
}

// cron (-i -t, with -FCronDaemon -odi -oem as Debian's passes them): a Bcc reaches its
// recipient and is not in the text; the missing fields are added. Run through a link named
// sendmail as well, which must behave the same.
TEST_F(CliSendmail, AsCronCallsItAlsoThroughALinkNamedSendmail) {
    const std::string link = files.File("sendmail");
    std::filesystem::create_symlink(TARVO_CLI, link);
    for (const bool linked : {false, true}) {
        TCaptureServer server;
        WriteSettings(server.Port());
        cli.Program = linked ? link : std::string(TARVO_CLI);
        std::vector<std::string> args = {"-FCronDaemon", "-i", "-odi", "-oem", "-t"};
        if (!linked)
            args.insert(args.begin(), "sendmail");
        const TCliResult result =
            cli.Run(args, "To: root@here.test\nBcc: audit@here.test\n"
                          "Subject: Cron <root@host> run-parts /etc/cron.daily\n\n"
                          "done.\n.\n");
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const auto messages = server.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Envelope, "MAIL FROM:<robot@here.test>\nRCPT TO:<root@here.test>\n"
                                        "RCPT TO:<audit@here.test>\n");
        const std::string& data = messages[0].Data;
        EXPECT_FALSE(Contains(data, "audit")) << data;
        EXPECT_TRUE(Contains(data, "\r\nFrom: CronDaemon <robot@here.test>\r\n")) << data;
        EXPECT_TRUE(Contains(data, "\r\nDate: ")) << data;
        EXPECT_TRUE(Contains(data, "\r\nMessage-ID: <")) << data;
        EXPECT_TRUE(data.ends_with("\r\n\r\ndone.\r\n.\r\n")) << data;
    }
}

// git send-email --sendmail-cmd: it passes -i and the recipients, the From its own.
TEST_F(CliSendmail, AsGitSendEmailCallsIt) {
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (git.isEmpty() || !QFileInfo::exists(GitExecPath(git) + QStringLiteral("/git-send-email")))
        GTEST_SKIP() << "git send-email is not installed (scripts/ensure-deps test installs it)";
    TCaptureServer server;
    WriteSettings(server.Port());
    const QString repo = QString::fromStdString(files.File("repo"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, std::string> variables[] = {
        {"HOME", files.Path()},
        {"GIT_CONFIG_NOSYSTEM", "1"},
        {"GIT_AUTHOR_NAME", "Ann Lee"},
        {"GIT_AUTHOR_EMAIL", "ann@x.test"},
        {"GIT_COMMITTER_NAME", "Ann Lee"},
        {"GIT_COMMITTER_EMAIL", "ann@x.test"},
        {"XDG_CONFIG_HOME", cli.Config().Path()},
        {"TMPDIR", cli.TempFolder()}};
    for (const auto& [name, value] : variables)
        environment.insert(QLatin1String(name), QString::fromStdString(value));
    const auto run = [&](const QStringList& args) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(repo);
        process.start(git, args);
        if (!process.waitForFinished(30000))
            process.kill();
        process.waitForFinished();
        return std::make_pair(process.exitCode(), process.readAllStandardError().toStdString());
    };
    QDir().mkpath(repo);
    ASSERT_EQ(run({"init", "-q"}).first, 0);
    files.Write("repo/notes.txt", "hello\n.\nworld\n");
    ASSERT_EQ(run({"add", "notes.txt"}).first, 0);
    ASSERT_EQ(run({"commit", "-q", "-m", "Add notes"}).first, 0);
    ASSERT_EQ(run({"format-patch", "-q", "-1", "-o", "out"}).first, 0);
    const std::vector<std::string> patches = FilesIn(files.File("repo/out"));
    ASSERT_EQ(patches.size(), 1u);
    const auto [status, err] =
        run({"send-email", "--sendmail-cmd=" + QStringLiteral(TARVO_CLI) + " sendmail",
             "--from=Ann Lee <ann@x.test>", "--to=bob@x.test", "--cc=carl@x.test",
             "--confirm=never", "--suppress-cc=all", "--no-annotate", "--quiet",
             QString::fromStdString("out/" + patches[0])});
    ASSERT_EQ(status, 0) << err;
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Envelope,
              "MAIL FROM:<robot@here.test>\nRCPT TO:<bob@x.test>\nRCPT TO:<carl@x.test>\n");
    const std::string& data = messages[0].Data;
    EXPECT_TRUE(data.starts_with("From: Ann Lee <ann@x.test>\r\nTo: bob@x.test\r\n")) << data;
    EXPECT_TRUE(Contains(data, "\r\nSubject: [PATCH] Add notes\r\n")) << data;
    // -i: the patch's lone dot is text.
    EXPECT_TRUE(Contains(data, "\r\n+hello\r\n+.\r\n+world\r\n")) << data;
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'),
              std::count(data.begin(), data.end(), '\r'));
}

TEST_F(CliSendmail, ExitsWithSendmailsStatuses) {
    // For the command lines and messages that must not reach the server.
    const std::string NoSession;
    const struct {
        std::string Script;
        std::vector<std::string> Args;
        int ExitCode;
        std::size_t Kept = 0; // messages in the outbox after it
    } cases[] = {
        {NoSession, {"-x"}, exUsage},
        {NoSession, {"-i"}, exUsage}, // no recipient
        {NoSession, {"-f"}, exUsage},
        {NoSession, {"-bs", "a@x.test"}, exUsage},
        {NoSession, {"-f", "not an address", "a@x.test"}, exUsage},
        {NoSession, {"root"}, exUsage}, // the server needs a mailbox
        {NoSession, {"-F", "A\nBcc: x@y", "a@x.test"}, exUsage},
        {NoSession, {"a@x.test\r\nDATA"}, exUsage},
        {NoSession, {"-t"}, exDataErr}, // Bcc: <b@x.test
        // A failure that may pass keeps the message in the outbox: the caller is told it was taken.
        {"S: 421 busy\nX\n", {"a@x.test"}, exOk, 1},
        {"S: 554 no service here\nX\n", {"a@x.test"}, exUnavailable},
        {"X\n", {"a@x.test"}, exOk, 1},
    };
    for (const auto& c : cases) {
        auto peer = std::make_unique<ScriptedPeer>(c.Script, 2000);
        WriteSettings(peer->Port());
        std::vector<std::string> args = {"sendmail"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = cli.Run(args, "Subject: s\nBcc: <b@x.test\n\nb\n");
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Script << result.Err;
        EXPECT_TRUE(result.Err.starts_with("tarvo-cli sendmail: ")) << result.Err;
        EXPECT_TRUE(FilesIn(cli.TempFolder()).empty()) << "temporary file left behind";
        EXPECT_EQ(cli.OutboxEntries().size(), c.Kept) << c.Script;
        std::filesystem::remove_all(cli.OutboxFolder());
    }
}
