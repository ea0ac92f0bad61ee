// tarvo-cli with several accounts in its settings: --account, the account an address picks
// for send and sendmail, and the identity's name, Reply-To and signature in what goes out.
// Two capture servers on 127.0.0.1 stand for the two accounts' servers.
#include "cli_process.h"
#include "support/capture_server.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

// GoogleTest builds a new fixture for each test and for each parameter row, so the servers start
// with no messages and what Reached counts comes from that one test. The members are set up before
// the constructor's body runs, so both ports are known when the settings are written.
class CliAccounts : public ::testing::Test {
protected:
    // The default account at home, [account work] at the other server, and an identity each.
    CliAccounts() {
        std::filesystem::create_directories(cli.Config().File("tarvo"));
        // This is the child's default settings file, so the tests need no --config. The doubled
        // backslash in signature puts a backslash and an n into the file, which keeps the value on
        // one line; the tests expect a line break there in the message.
        cli.Config().Write("tarvo/tarvo.ini",
                           "[settings]\r\nsmtp=127.0.0.1\r\nport=" + std::to_string(home.Port()) +
                               "\r\nemail=ann@home.test\r\nsendername=Ann\r\n"
                               "[identity list]\r\nemail=lists@home.test\r\n"
                               "[account work]\r\nsmtp=127.0.0.1\r\nport=" +
                               std::to_string(work.Port()) +
                               "\r\nemail=ann.lee@work.test\r\nsendername=Ann Lee\r\n"
                               "signature=Ann Lee\\nWork Inc.\r\n"
                               "[identity support]\r\naccount=work\r\nemail=support@work.test\r\n"
                               "sendername=Support\r\nreplyto=Help Desk <help@work.test>\r\n");
    }

    // Which server took the one message sent: "home", "work" or "" for neither.
    std::string Reached() const {
        const std::size_t atHome = home.Messages().size(), atWork = work.Messages().size();
        // Any total above one gives "both", even two messages at the same server, so a message
        // sent twice never passes for a row's "home" or "work".
        if (atHome + atWork != 1)
            return atHome + atWork == 0 ? "" : "both";
        return atHome ? "home" : "work";
    }
    // Needs a message at one of the servers, because with none it takes the front of an empty
    // list. The callers therefore first ASSERT that Reached names the row's server.
    TCaptureServer::TMessage Sent() const {
        return home.Messages().empty() ? work.Messages().front() : home.Messages().front();
    }

    TCaptureServer home;
    TCaptureServer work;
    TCliRun cli;
};

// One run of send: Options are added to the common arguments, the other fields are what must come
// of them.
struct TSendRow {
    const char* Name;
    std::vector<std::string> Options;
    std::string Server;               // "home" or "work"
    std::string MailFrom;             // the envelope's sender
    // The empty default lets a row leave the list out, as UnknownAddressGoesByTheDefault does;
    // then just the server and the envelope's sender are compared.
    std::vector<std::string> Lines{}; // each in the data
};

// GoogleTest finds this by the argument's type and shows the row's name in its messages instead of
// a dump of its bytes.
void PrintTo(const TSendRow& Row, std::ostream* Out) {
    *Out << Row.Name;
}

const TSendRow SendRows[] = {
    {"Default", {}, "home", "ann@home.test", {"From:     Ann <ann@home.test>\r\n"}},
    {"AccountNamed",
     {"--account", "WORK"},
     "work",
     "ann.lee@work.test",
     {"From:     Ann Lee <ann.lee@work.test>\r\n", "\r\nHello\r\n-- \r\nAnn Lee\r\nWork Inc.\r\n"}},
    {"DefaultsIdentity",
     {"--from", "lists@home.test"},
     "home",
     "lists@home.test",
     {"From:     Ann <lists@home.test>\r\n"}},
    {"IdentityPicksItsAccount",
     {"--from", "support@work.test"},
     "work",
     "support@work.test",
     {"From:     Support <support@work.test>\r\n", "Reply-To: Help Desk <help@work.test>\r\n",
      "-- \r\nAnn Lee\r\n"}},
    {"NameInFromWins",
     {"--from", "Desk <support@work.test>"},
     "work",
     "support@work.test",
     {"From:     Desk <support@work.test>\r\n"}},
    {"UnknownAddressGoesByTheDefault", {"--from", "bob@else.test"}, "home", "bob@else.test"},
    {"AccountBeforeTheAddress",
     {"--account", "work", "--from", "lists@home.test"},
     "work",
     "lists@home.test",
     {"From:     Ann Lee <lists@home.test>\r\n"}},
    {"ReplyToFromTheOptionWins",
     {"--from", "support@work.test", "--header", "Reply-To: me@mine.test"},
     "work",
     "support@work.test",
     {"Reply-To: me@mine.test\r\n"}},
};

class CliAccountSend : public CliAccounts, public ::testing::WithParamInterface<TSendRow> {};

TEST_P(CliAccountSend, GoesThroughTheAccountItPicks) {
    const TSendRow& row = GetParam();
    std::vector<std::string> args = {"send", "--to",   "to@x.test",  "--subject",
                                     "s",    "--helo", "client.test"};
    // The row's options follow the common ones, so a row must not repeat --to, --subject or
    // --helo.
    args.insert(args.end(), row.Options.begin(), row.Options.end());
    const TCliResult result = cli.Run(args, "Hello\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Ends the test here on a mismatch, since Sent below relies on exactly one message having
    // arrived.
    ASSERT_EQ(Reached(), row.Server);
    // The closing bracket and line end are part of the comparison, so a longer address that merely
    // begins with MailFrom does not match.
    EXPECT_TRUE(Sent().Envelope.starts_with("MAIL FROM:<" + row.MailFrom + ">\n"))
        << Sent().Envelope;
    for (const std::string& line : row.Lines)
        EXPECT_TRUE(Contains(Sent().Data, line)) << line << " not in:\n" << Sent().Data;
    // Only the identity's Reply-To: one line at most.
    const std::size_t replyTo = Sent().Data.find("Reply-To:");
    // The second search starts one past the first hit. It matters most for
    // ReplyToFromTheOptionWins, where the option and the identity both offer a Reply-To and just
    // one may be written.
    EXPECT_TRUE(replyTo == std::string::npos ||
                Sent().Data.find("Reply-To:", replyTo + 1) == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliAccountSend, ::testing::ValuesIn(SendRows),
                         [](const ::testing::TestParamInfo<TSendRow>& Info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters and digits.
                             return std::string(Info.param.Name);
                         });

// compose takes the account too; --no-signature leaves the signature out.
TEST_F(CliAccounts, ComposeWritesTheAccountsSignatureUnlessToldNot) {
    // The underscore is there because signed is a C++ keyword.
    const TCliResult signed_ =
        cli.Run({"compose", "--account", "work", "--to", "to@x.test", "-o", "-"}, "Hello\n");
    ASSERT_EQ(signed_.ExitCode, 0) << signed_.Err;
    EXPECT_TRUE(Contains(signed_.Out, "\r\nHello\r\n-- \r\nAnn Lee\r\nWork Inc.\r\n"))
        << signed_.Out;
    const TCliResult plain =
        cli.Run({"compose", "--account", "work", "--no-signature", "--to", "to@x.test", "-o", "-"},
                "Hello\n");
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    // Looks for the separator line and not for the signature's text, because "Ann Lee" is also the
    // sender's name in From.
    EXPECT_FALSE(Contains(plain.Out, "-- \r\n")) << plain.Out;
}

// An account the settings do not have is a usage error for every command; nothing is sent.
TEST_F(CliAccounts, AnUnknownAccountIsAUsageError) {
    const std::vector<std::string> commands[] = {
        {"send", "--account", "play", "--to", "to@x.test"},
        {"send", "--account", "play", "--eml", "-", "--to", "to@x.test"},
        {"compose", "--account", "play", "--to", "to@x.test", "-o", "-"}};
    for (const std::vector<std::string>& command : commands) {
        // The same input serves all three: with --eml - it is a whole message with its header, for
        // the others it is plain body text.
        const TCliResult result = cli.Run(command, "Subject: s\n\nHello\n");
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        EXPECT_TRUE(Contains(result.Err, "tarvo-cli: --account: the settings have no account "
                                         "'play'\n"))
            << result.Err;
    }
    const TCliResult sendmail =
        cli.Run({"sendmail", "--account", "play", "to@x.test"}, "Subject: s\n\nHello\n");
    // sendmail answers with 64, the EX_USAGE of sysexits.h, where the other commands give 2.
    EXPECT_EQ(sendmail.ExitCode, 64) << sendmail.Err;
    // Checked once at the end, as the servers keep their messages across all four runs.
    EXPECT_EQ(Reached(), "");
}

struct TSendmailRow {
    const char* Name;
    std::vector<std::string> Options;
    std::string Message;
    std::string Server;
    std::string MailFrom;
};

void PrintTo(const TSendmailRow& Row, std::ostream* Out) {
    *Out << Row.Name;
}

const TSendmailRow SendmailRows[] = {
    {"NothingToGoBy", {}, "Subject: s\n\nHello\n", "home", "ann@home.test"},
    {"FromLinesAddress",
     {},
     "From: Ann Lee <ANN.LEE@work.test>\nSubject: s\n\nHello\n",
     "work",
     "ann.lee@work.test"},
    {"FromLinesIdentity",
     {},
     "From: support@work.test\nSubject: s\n\nHello\n",
     "work",
     "support@work.test"},
    {"FromLineOfNobody", {}, "From: bob@else.test\nSubject: s\n\nHello\n", "home", "ann@home.test"},
    {"DashFBeforeTheFromLine",
     {"-f", "support@work.test"},
     "From: ann@home.test\nSubject: s\n\nHello\n",
     "work",
     "support@work.test"},
    {"DashFOfTheDefault",
     {"-fann@home.test"},
     "From: support@work.test\n\nHello\n",
     "home",
     "ann@home.test"},
    {"AccountBeforeEither",
     {"--account", "work"},
     "From: ann@home.test\n\nHello\n",
     "work",
     "ann.lee@work.test"},
    {"AccountWithAnEqualsSign",
     {"--account=Work", "-f", "lists@home.test"},
     "Subject: s\n\nHi\n",
     "work",
     "lists@home.test"},
};

class CliSendmailAccount : public CliAccounts,
                           public ::testing::WithParamInterface<TSendmailRow> {};

TEST_P(CliSendmailAccount, PicksTheAccountOfTheSender) {
    const TSendmailRow& row = GetParam();
    std::vector<std::string> args = {"sendmail"};
    args.insert(args.end(), row.Options.begin(), row.Options.end());
    // The recipient is a plain argument and comes after the row's options.
    args.emplace_back("to@x.test");
    const TCliResult result = cli.Run(args, row.Message);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    ASSERT_EQ(Reached(), row.Server);
    EXPECT_TRUE(Sent().Envelope.starts_with("MAIL FROM:<" + row.MailFrom + ">\n"))
        << Sent().Envelope;
}

INSTANTIATE_TEST_SUITE_P(Cli, CliSendmailAccount, ::testing::ValuesIn(SendmailRows),
                         [](const ::testing::TestParamInfo<TSendmailRow>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
