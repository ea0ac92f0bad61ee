// tarvo-cli sendmail: the message text it makes of what a script writes, its exit statuses,
// and the program called as git send-email, mutt and cron call /usr/sbin/sendmail, each
// against the capture server on 127.0.0.1.
#include "cli_process.h"
#include "exit_status.h"
#include "mail/codec/codings.h"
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
#include <stdexcept>

using namespace tarvo;
using namespace tarvo::cli;
using namespace tarvo::test;

namespace {

// Fixed at UTC+2 by an offset of 7200 seconds, so the expected "Tue, 01 Jul 2025 09:05:03 +0200"
// does not depend on the clock or the time zone of the machine that runs the tests.
const QDateTime When(QDate(2025, 7, 1), QTime(9, 5, 3), QTimeZone(7200));

// Calls PrepareSubmission with a constant sender and time. IgnoreDots stands for -i and
// ReadRecipients for -t, both off unless a test asks for them. The sender shows up in the result
// where the input has no From, and its domain here.test ends a Message-ID that had to be made.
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

// Gives the lines without their "[settings]" heading, which callers put in front. Each line ends
// with CRLF, so a test can append a further setting such as maxmessage=64K directly.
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
    // Field names are matched without regard to case: the lower-case message-id counts as present
    // and keeps its spelling. The missing Date and From go after the given fields, before the
    // empty line.
    const TSubmission s = Prepare("subject: hi\nmessage-id: <7@x.test>\n\nbody\n");
    EXPECT_EQ(s.Text, "subject: hi\r\nmessage-id: <7@x.test>\r\n"
                      "Date: Tue, 01 Jul 2025 09:05:03 +0200\r\n"
                      "From: Me Myself <me@here.test>\r\n\r\nbody\r\n");
    // With no field in the input the whole header is made, in the order Date, Message-ID, From.
    // The left part of the new Message-ID is not predictable here, so the text is checked from
    // both ends around it.
    const TSubmission bare = Prepare("body only\n");
    EXPECT_TRUE(bare.Text.starts_with("Date: Tue, 01 Jul 2025 09:05:03 +0200\r\nMessage-ID: <"))
        << bare.Text;
    EXPECT_TRUE(bare.Text.ends_with("@here.test>\r\nFrom: Me Myself <me@here.test>\r\n\r\n"
                                    "body only\r\n"))
        << bare.Text;
}

TEST(SendmailMessage, WritesTheSenderNameSafely) {
    // An empty name leaves just the address in angle brackets. A comma or quote would break up the
    // address list, so that name becomes a quoted string with its quotes escaped. A non-ASCII name
    // becomes an encoded word: the bytes 43 61 66 C3 A9 are Q2Fmw6k= in base64.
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
        // Date and Message-ID are given so that From is the one field left to add. Searching for
        // it with CRLF on both sides matches the whole line, so anything extra before or after the
        // expected text fails.
        const std::string text =
            PrepareSubmission("Date: x\nMessage-ID: <y>\n\nb\n", options, When).Text;
        EXPECT_TRUE(Contains(text, "\r\n" + c.From + "\r\n")) << text;
    }
}

// A line "." alone ends the message unless -i; the lines after it are never read.
TEST(SendmailMessage, ALoneDotEndsTheInputUnlessIgnored) {
    const std::string input = "Subject: s\n\none\n.\ntwo\n";
    // Since the text must end right after "one", this one check shows that both the dot and the
    // line "two" are gone.
    EXPECT_TRUE(Prepare(input).Text.ends_with("\r\n\r\none\r\n")) << Prepare(input).Text;
    EXPECT_TRUE(Prepare(input, true).Text.ends_with("\r\n\r\none\r\n.\r\ntwo\r\n"));
    // The dot also counts when its line ends with CRLF instead of LF.
    EXPECT_TRUE(Prepare("Subject: s\n\none\n.\r\n", false).Text.ends_with("\r\n\r\none\r\n"));
    // Only the dot alone: ".." and ". " are text.
    EXPECT_TRUE(Prepare("Subject: s\n\n..\n. \n").Text.ends_with("\r\n\r\n..\r\n. \r\n"));
}

TEST(SendmailMessage, TakesRecipientsFromToCcAndBccAndLeavesBccOut) {
    // The three field names are spelled in different cases, and the bcc is folded over two lines.
    // Two traps follow: "To:" inside the value of X-Note and a "Bcc:" line in the body, neither of
    // which may give a recipient or be removed.
    const TSubmission s = Prepare("To: Ann <ann@x.test>, bob@x.test\nCC: carl@x.test (Carl)\n"
                                  "bcc: dora@x.test,\n  erik@x.test\nSubject: s\n"
                                  "X-Note: To: not@x.test\n\nBcc: body@x.test\n",
                                  false, true);
    // Recipients come in the order of the header, as bare addresses: the display name "Ann" and
    // the comment "(Carl)" are dropped.
    EXPECT_EQ(s.Recipients, (std::vector<std::string>{"ann@x.test", "bob@x.test", "carl@x.test",
                                                      "dora@x.test", "erik@x.test"}));
    EXPECT_FALSE(Contains(s.Text, "dora@x.test"));
    // erik stands on the continuation line of the bcc. Removing a field must take its folded lines
    // along, or a blind recipient would be shown to the others.
    EXPECT_FALSE(Contains(s.Text, "erik@x.test"));
    EXPECT_TRUE(Contains(s.Text, "\r\nX-Note: To: not@x.test\r\n"));
    EXPECT_TRUE(s.Text.ends_with("\r\n\r\nBcc: body@x.test\r\n"));
    // Without -t the header names nobody, and Bcc still does not go out.
    const TSubmission plain = Prepare("To: ann@x.test\nBcc: dora@x.test\n\nb\n");
    EXPECT_TRUE(plain.Recipients.empty());
    EXPECT_FALSE(Contains(plain.Text, "Bcc"));
    // A group without members gives no recipient and is no error, so the Bcc address is the whole
    // list.
    const TSubmission group =
        Prepare("To: undisclosed-recipients:;\nBcc: a@x.test\n\n", false, true);
    EXPECT_EQ(group.Recipients, (std::vector<std::string>{"a@x.test"}));
    // Commas separate addresses only outside quotes: "Lee, Ann" stays one name and "c,d"@x.test
    // one address, which keeps its quotes because the local part needs them. The group label
    // "Team:" is dropped and its members are taken up to the semicolon.
    const TSubmission quoted = Prepare(
        "To: \"Lee, Ann\" <ann@x.test>, Team: bob@x.test, \"c,d\"@x.test;\n\n", false, true);
    EXPECT_EQ(quoted.Recipients,
              (std::vector<std::string>{"ann@x.test", "bob@x.test", "\"c,d\"@x.test"}));
}

// A blank before the colon is the obsolete syntax of a field (RFC 5322 4.5), not the body; every
// Bcc and Resent-Bcc stays out of the text; -t takes the Resent- recipients of a resent message.
TEST(SendmailMessage, ReadsObsoleteFieldsAndResentRecipients) {
    // Text holds the given fields that must survive, in their original spelling with the blank
    // before the colon. It is empty where the input has nothing but blind fields. A Resent-From
    // alone does not switch to the Resent- recipients: without Resent-To, Resent-Cc or Resent-Bcc,
    // the To address is still used.
    const struct {
        const char* Name;
        std::string Input;
        bool ReadRecipients;
        std::vector<std::string> Recipients;
        std::string Text; // after the added Date, Message-ID and From
    } cases[] = {
        {"bcc with a blank before its colon",
         "To: a@x.test\nbcc : hidden@x.test\n\nbody\n",
         true,
         {"a@x.test", "hidden@x.test"},
         "To: a@x.test\r\n"},
        {"a tab before the colon, folded",
         "Subject\t: s\nCc \t: c@x.test,\n d@x.test\n\nbody\n",
         true,
         {"c@x.test", "d@x.test"},
         "Subject\t: s\r\nCc \t: c@x.test,\r\n d@x.test\r\n"},
        {"resent: its recipients only",
         "Resent-To: r@x.test\nResent-Cc : rc@x.test\nResent-Bcc: rb@x.test\nTo: a@x.test\n"
         "Bcc: b@x.test\n\nbody\n",
         true,
         {"r@x.test", "rc@x.test", "rb@x.test"},
         "Resent-To: r@x.test\r\nResent-Cc : rc@x.test\r\nTo: a@x.test\r\n"},
        {"resent without a Resent- recipient",
         "Resent-From: f@x.test\nTo: a@x.test\n\nbody\n",
         true,
         {"a@x.test"},
         "Resent-From: f@x.test\r\nTo: a@x.test\r\n"},
        {"without -t the blind fields still go",
         "Resent-Bcc: rb@x.test\nbcc :b@x.test\n\nbody\n",
         false,
         {},
         ""},
        {"a blank inside a name begins the body",
         "To: a@x.test\nNot a: field\n",
         true,
         {"a@x.test"},
         "To: a@x.test\r\n"},
    };
    for (const auto& c : cases) {
        const TSubmission s = Prepare(c.Input, false, c.ReadRecipients);
        EXPECT_EQ(s.Recipients, c.Recipients) << c.Name;
        // "Date: " must follow the kept fields at once, so a blind field left anywhere among them
        // fails here, even one whose address the next checks do not look for.
        EXPECT_TRUE(s.Text.starts_with(c.Text + "Date: ")) << c.Name << "\n" << s.Text;
        EXPECT_FALSE(Contains(s.Text, "b@x.test")) << c.Name;
        EXPECT_FALSE(Contains(s.Text, "hidden")) << c.Name;
    }
    // The other half of the last case: the line with a blank inside its name is not lost but
    // becomes the first line of the body, after an added empty line.
    EXPECT_TRUE(Prepare("To: a@x.test\nNot a: field\n").Text.ends_with("\r\n\r\nNot a: field\r\n"));
}

// A recipient must not change the RCPT command it goes into.
TEST(SendmailMessage, RefusesRecipientsThatCannotBeSentTo) {
    // In turn: an angle bracket left open, a bare CR, two addresses without a comma, and nested
    // brackets. The CR is the plainest case: written into RCPT TO it could end that line early and
    // turn RSET into a command of its own.
    for (const char* header : {"To: <a@x.test\n\n", "To: a@x.test\rRSET\n\n",
                               "Cc: a@x.test b@x.test\n\n", "Bcc: <a@x.test<b>>\n\n"})
        EXPECT_THROW(Prepare(header, false, true), EBadMessage) << header;
    // Without -t the header's addresses are not used, so they do not matter.
    EXPECT_NO_THROW(Prepare("To: <a@x.test\n\n"));
}

// A line that is no field and no continuation begins the body, as if an empty line came first.
TEST(SendmailMessage, ABodyCanFollowTheHeaderWithoutAnEmptyLine) {
    // Recipients are asked for but the header has none. PrepareSubmission does not throw over
    // that, so an empty list is something its caller has to deal with. The indented line comes
    // after the body has begun and keeps its leading blank instead of being joined to a field.
    const TSubmission s = Prepare("Subject: s\nDate: d\nMessage-ID: <i>\nFrom: f\nnot a field\n"
                                  " indented\n",
                                  false, true);
    EXPECT_EQ(s.Text, "Subject: s\r\nDate: d\r\nMessage-ID: <i>\r\nFrom: f\r\n\r\nnot a field\r\n"
                      " indented\r\n");
    // A blank at the start of the very first line has no field to continue, so the body begins
    // there. "Subject: x" after it is then body text too, though it looks like a field.
    const TSubmission indented = Prepare(" starts indented\nSubject: x\n");
    EXPECT_TRUE(indented.Text.ends_with("\r\n\r\n starts indented\r\nSubject: x\r\n"))
        << indented.Text;
}

// The status is read from the error's facts: its kind, cause, reply code and enhanced status.
TEST(SendmailStatus, FollowsTheFactsOfTheFailure) {
    // Marks the error as having come up during authentication. The step matters for the status:
    // "504 5.5.4" maps to exNoPerm here, although neither its code nor its enhanced status speaks
    // of credentials. A 4yz reply in the same step is still temporary.
    const auto atAuth = [](std::string Reply) {
        EmsServerError error(std::move(Reply));
        error.SetStep(ssAuth);
        return error;
    };
    // Each error is held as an exception_ptr, so one table can take unrelated classes without
    // cutting them down to a common base. Several pairs differ in a single fact: 552 with 5.3.4 is
    // a data error but a bare 552 is exUnavailable, and the same EmsConnectError gives exNoHost
    // for code 11001 but exTempFail for 11002.
    const struct {
        std::exception_ptr Error;
        int Status;
    } cases[] = {
        {std::make_exception_ptr(EmsServerError("451 4.3.0 try later")), exTempFail},
        {std::make_exception_ptr(EmsServerError("550 5.1.1 no such user")), exUnavailable},
        {std::make_exception_ptr(EmsServerError("554 no service here")), exUnavailable},
        {std::make_exception_ptr(EmsServerError("535 5.7.8 bad credentials")), exNoPerm},
        {std::make_exception_ptr(EmsServerError("530 5.7.0 authentication required")), exNoPerm},
        {std::make_exception_ptr(atAuth("504 5.5.4 mechanism not supported")), exNoPerm},
        {std::make_exception_ptr(atAuth("454 4.7.0 try later")), exTempFail},
        {std::make_exception_ptr(EmsServerError("552 5.3.4 message too big")), exDataErr},
        {std::make_exception_ptr(EmsServerError("554 5.6.0 bad content")), exDataErr},
        {std::make_exception_ptr(EmsServerError("552 mailbox full")), exUnavailable},
        {std::make_exception_ptr(EmsServerError("")), exTempFail}, // closed before a reply
        {std::make_exception_ptr(EmsConnectError("nohost.invalid", 25, EWinsockError(11001))),
         exNoHost},
        {std::make_exception_ptr(EmsConnectError("nohost.invalid", 25, EWinsockError(11004))),
         exNoHost},
        {std::make_exception_ptr(EmsConnectError("mail.example", 25, EWinsockError(11002))),
         exTempFail},
        {std::make_exception_ptr(EmsConnectError("mail.example", 25, EWinsockError(10061))),
         exTempFail},
        // A text that names a host that was not found is not the fact.
        {std::make_exception_ptr(EWinsockError("Host not found")), exTempFail},
        {std::make_exception_ptr(EmsTimedOutError()), exTempFail},
        {std::make_exception_ptr(EmsCanceledError()), exTempFail},
        {std::make_exception_ptr(EmsCertificateError("certificate has expired")), exUnavailable},
        {std::make_exception_ptr(Exception("Cannot open file /nowhere")), exUnavailable},
        {std::make_exception_ptr(EmsError("Host property must be assigned", ekInput, ecNoHost)),
         exUnavailable},
        {std::make_exception_ptr(EmsUnconfirmedError()), exTempFail},
        {std::make_exception_ptr(EmsError("Reply line too long", ekProtocol)), exUnavailable},
        {std::make_exception_ptr(EmsError("too large", ekRefused, ecMessageTooLarge)), exDataErr},
        {std::make_exception_ptr(EmsError("8-bit", ekRefused, ecEightBitRefused)), exDataErr},
        {std::make_exception_ptr(EmsError("NUL", ekInput, ecNulInMessage)), exDataErr},
        {std::make_exception_ptr(EmsError("not ASCII", ekRefused, ecAddressNotASCII)), exDataErr},
        {std::make_exception_ptr(ECanceledBySignal("Process canceled by user.", 143)), exTempFail},
        {std::make_exception_ptr(EBadMessage("cannot send to 'a b'")), exDataErr},
        {std::make_exception_ptr(EInputTooLarge("Standard input", 1 << 30)), exDataErr},
        {std::make_exception_ptr(std::bad_alloc()), exSoftware},
        {std::make_exception_ptr(std::logic_error("unreachable")), exSoftware},
    };
    for (const auto& c : cases) {
        // Rethrowing and catching by reference keeps the real class of the error, which
        // SendmailStatusFor needs to tell the cases apart; catching by value would leave a plain
        // std::exception.
        try {
            std::rethrow_exception(c.Error);
        } catch (const std::exception& error) {
            EXPECT_EQ(SendmailStatusFor(error), c.Status) << error.what();
        }
    }
}

namespace {

// Where git keeps its commands.
QString GitExecPath(const QString& Git) {
    // Asks git itself, as the folder differs between installations. The output ends with a
    // newline, which has to go before a file name can be appended. If git cannot be started the
    // result is empty, and the caller then finds no git-send-email and skips its test.
    QProcess process;
    process.start(Git, {QStringLiteral("--exec-path")});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// GoogleTest makes a new fixture for each test, so settings, links and repositories do not carry
// over from one to the next. Within a test they do, which the tests that run the program several
// times have to allow for.
class CliSendmail : public ::testing::Test {
protected:
    // Needs the port of a server that already exists, so the server is made first. Tests that loop
    // over several servers call this again before each run, to point the program at the new port.
    void WriteSettings(uint16_t Port) {
        std::filesystem::create_directories(cli.Config().File("tarvo"));
        cli.Config().Write("tarvo/tarvo.ini", "[settings]\r\n" + Settings(Port));
    }

    TCliRun cli;
    // For what a test sets up beside the program's own folders: a link, a system-wide settings
    // file, a git repository.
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
    // The envelope sender is the address from the settings, while the header keeps Ann's From. The
    // two are independent: the program does not rewrite a given From to match the account it sends
    // with.
    EXPECT_EQ(messages[0].Envelope,
              "MAIL FROM:<robot@here.test>\nRCPT TO:<bob@x.test>\nRCPT TO:<carl@x.test>\n");
    EXPECT_TRUE(messages[0].Data.starts_with("Date: Tue, 1 Jul 2025 09:00:00 +0200\r\n"
                                             "From: Ann Lee <ann@x.test>\r\n"));
    // The header must still end with User-Agent, so no field was added to this complete one. "-oi"
    // keeps the lone dot, and ".hidden" must arrive with exactly one dot, neither stripped nor
    // doubled by the transfer.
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
    // Both rounds must give the same message. Through the link the word "sendmail" is left out of
    // the arguments, so the program has to take the command from the name it was called by.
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
        // The name given with -F takes the place of the settings' "The Robot", while the address
        // still comes from the settings.
        EXPECT_TRUE(Contains(data, "\r\nFrom: CronDaemon <robot@here.test>\r\n")) << data;
        EXPECT_TRUE(Contains(data, "\r\nDate: ")) << data;
        EXPECT_TRUE(Contains(data, "\r\nMessage-ID: <")) << data;
        EXPECT_TRUE(data.ends_with("\r\n\r\ndone.\r\n.\r\n")) << data;
    }
}

// A daemon or root's cron has no settings of its own: the system-wide file of
// $XDG_CONFIG_DIRS serves; once the user has a file, that file wins.
TEST_F(CliSendmail, WithoutSettingsOfItsOwnUsesTheSystemWideFile) {
    // Two servers, so that each message shows by its place of arrival which settings file was
    // used.
    TCaptureServer system, own;
    std::filesystem::create_directories(files.File("etc/xdg/tarvo"));
    files.Write("etc/xdg/tarvo/tarvo.ini",
                "[settings]\r\nsmtp=127.0.0.1\r\nport=" + std::to_string(system.Port()) +
                    "\r\nemail=daemon@here.test\r\n");
    // The first folder does not exist: the search must go on to the next entry of the list instead
    // of giving up there.
    cli.Environment["XDG_CONFIG_DIRS"] = files.File("none") + ":" + files.File("etc/xdg");
    const std::string input = "To: root@here.test\nSubject: Backup\n\ndone.\n";
    // Has to run before WriteSettings is called, as the user's own file would hide the system-wide
    // one.
    const TCliResult first = cli.Run({"sendmail", "-t"}, input);
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    ASSERT_EQ(system.Messages().size(), 1u);
    EXPECT_EQ(system.Messages()[0].Envelope,
              "MAIL FROM:<daemon@here.test>\nRCPT TO:<root@here.test>\n");

    WriteSettings(own.Port());
    const TCliResult second = cli.Run({"sendmail", "-t"}, input);
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(own.Messages().size(), 1u);
    // Still the one message of the first run: the second went to the user's own server and not to
    // both.
    EXPECT_EQ(system.Messages().size(), 1u);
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
    // HOME and GIT_CONFIG_NOSYSTEM keep the git configuration of the user and the machine out of
    // the test, which is why the author and committer must be named here. XDG_CONFIG_HOME leads
    // the program to the test's settings, since git starts it and cli.Run is not involved.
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
    // Gives the exit code and the error output of one git command. A command that hangs is killed
    // after 30 seconds; the second wait then lets the process end before its results are read.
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
    // The folder must exist before the first command, because each one is started with it as its
    // working directory.
    QDir().mkpath(repo);
    ASSERT_EQ(run({"init", "-q"}).first, 0);
    files.Write("repo/notes.txt", "hello\n.\nworld\n");
    ASSERT_EQ(run({"add", "notes.txt"}).first, 0);
    ASSERT_EQ(run({"commit", "-q", "-m", "Add notes"}).first, 0);
    ASSERT_EQ(run({"format-patch", "-q", "-1", "-o", "out"}).first, 0);
    const std::vector<std::string> patches = FilesIn(files.File("repo/out"));
    ASSERT_EQ(patches.size(), 1u);
    // The options keep git from asking for confirmation or opening an editor, which would hang the
    // test. --suppress-cc=all stops it from adding addresses found in the patch, so --to and --cc
    // alone decide the expected RCPT lines.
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
    // The patch file has LF line ends. A line left with a bare LF, or one given a second CR, would
    // make the two counts differ.
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'),
              std::count(data.begin(), data.end(), '\r'));
}

// A message longer than the settings' maxmessage is read no further, and can never go.
TEST_F(CliSendmail, InputBeyondTheMessageLimitIsADataError) {
    std::filesystem::create_directories(cli.Config().File("tarvo"));
    cli.Config().Write("tarvo/tarvo.ini", "[settings]\r\n" + Settings(25) + "maxmessage=64K\r\n");
    // The input is 1 MiB of text, 16 times the 64 KiB allowed. No server is started for this test:
    // the expected outcome is the error about the input, not one about a connection to port 25.
    const TCliResult result =
        cli.Run({"sendmail", "a@x.test"}, "Subject: s\n\n" + std::string(1 << 20, 'b'));
    EXPECT_EQ(result.ExitCode, exDataErr) << result.Err;
    EXPECT_EQ(result.Err, "tarvo-cli sendmail: Standard input makes the message larger than 64 "
                          "KiB, the most it may take in (the setting maxmessage)\n");
}

TEST_F(CliSendmail, ExitsWithSendmailsStatuses) {
    // For the command lines and messages that must not reach the server.
    const std::string NoSession;
    // The broken Bcc address is harmless as long as the recipients come from the command line. It
    // matters in the "-t" case alone, where the same input turns into exDataErr.
    const std::string input = "Subject: s\nBcc: <b@x.test\n\nb\n";
    const std::string plain = "Subject: s\n\nb\n";
    const std::string hello = "S: 220 ready\nC: EHLO " + ClientHelloName() + "\n";
    const std::string mail = "C: MAIL FROM:<robot@here.test>\n";
    const std::string quit = "C: QUIT\nS: 221 bye\n";
    // An empty Script means that no session is expected. Kept is 1 where the failure may pass, as
    // with "421 busy" or a connection closed without a greeting: the message is stored and the
    // exit status is exOk. A lasting refusal such as 554 reports the error and stores nothing. In
    // the SIZE 10 case QUIT follows EHLO directly, so the message is refused before MAIL FROM.
    const struct {
        std::string Script;
        std::vector<std::string> Args;
        int ExitCode;
        std::string Input;
        std::size_t Kept = 0; // messages in the outbox after it
    } cases[] = {
        {NoSession, {"-x"}, exUsage, input},
        {NoSession, {"-i"}, exUsage, input}, // no recipient
        {NoSession, {"-f"}, exUsage, input},
        {NoSession, {"-bs", "a@x.test"}, exUsage, input},
        {NoSession, {"-f", "not an address", "a@x.test"}, exUsage, input},
        {NoSession, {"root"}, exUsage, input}, // the server needs a mailbox
        {NoSession, {"-F", "A\nBcc: x@y", "a@x.test"}, exUsage, input},
        {NoSession, {"a@x.test\r\nDATA"}, exUsage, input},
        {NoSession, {"-t"}, exDataErr, input}, // Bcc: <b@x.test
        // A failure that may pass keeps the message in the outbox: the caller is told it was taken.
        {"S: 421 busy\nX\n", {"a@x.test"}, exOk, input, 1},
        {"S: 554 no service here\nX\n", {"a@x.test"}, exUnavailable, input},
        {"X\n", {"a@x.test"}, exOk, input, 1},
        // The message itself cannot go: over the server's SIZE, 8-bit text that is not MIME
        // for a server without 8BITMIME, a server that says it is too big.
        {hello + "S: 250-hi\nS: 250 SIZE 10\n" + quit, {"a@x.test"}, exDataErr, plain},
        {hello + "S: 250 hi\n" + quit, {"a@x.test"}, exDataErr, "Subject: s\n\ncaf\xc3\xa9\n"},
        {hello + "S: 250 hi\n" + mail + "S: 552 5.3.4 too big\n" + quit,
         {"a@x.test"},
         exDataErr,
         plain},
        {hello + "S: 250 hi\n" + mail + "S: 250 ok\nC: RCPT TO:<a@x.test>\nS: 550 5.1.1 nobody\n" +
             quit,
         {"a@x.test"},
         exUnavailable,
         plain},
    };
    for (const auto& c : cases) {
        auto peer = std::make_unique<ScriptedPeer>(c.Script, 2000);
        WriteSettings(peer->Port());
        std::vector<std::string> args = {"sendmail"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = cli.Run(args, c.Input);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Script << result.Err;
        // Holds for the exOk cases as well: a message that was put in the outbox instead of being
        // sent is still reported on the error output.
        EXPECT_TRUE(result.Err.starts_with("tarvo-cli sendmail: ")) << result.Err;
        EXPECT_TRUE(FilesIn(cli.TempFolder()).empty()) << "temporary file left behind";
        EXPECT_EQ(cli.OutboxEntries().size(), c.Kept) << c.Script;
        // The outbox outlives a run. Without this, a message kept by one case would be counted
        // again in the next and break its Kept.
        std::filesystem::remove_all(cli.OutboxFolder());
        // With an empty script there is no conversation to wait for; otherwise the peer must have
        // come to the end of its script without a mismatch.
        if (!c.Script.empty()) {
            EXPECT_TRUE(peer->WaitFinished());
            EXPECT_EQ(peer->Failures(), std::vector<std::string>()) << c.Script;
        }
    }
}

// A MIME message with 8-bit parts goes to a server without 8BITMIME with those parts
// re-encoded; only 8-bit text that is not MIME is refused (above).
TEST_F(CliSendmail, ConvertsEightBitMimePartsForA7BitServer) {
    // The EHLO reply is a bare "250 hi" that offers no 8BITMIME, which is what forces the
    // conversion. The rest of the script accepts the message, so a refusal by the client would
    // leave it unfinished.
    ScriptedPeer peer("S: 220 ready\nC: EHLO " + ClientHelloName() +
                      "\nS: 250 hi\nC: MAIL FROM:<robot@here.test>\nS: 250 ok\n"
                      "C: RCPT TO:<a@x.test>\nS: 250 ok\nC: DATA\nS: 354 go\nL: .\nS: 250 ok\n"
                      "C: QUIT\nS: 221 bye\n");
    WriteSettings(peer.Port());
    const TCliResult result =
        cli.Run({"sendmail", "a@x.test"},
                "MIME-Version: 1.0\nSubject: s\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
                "Content-Type: text/plain; charset=utf-8\n\ncaf\xc3\xa9\n--b\nContent-Type: "
                "application/octet-stream\nContent-Transfer-Encoding: base64\n\nAAEC\n--b--\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_EQ(peer.Failures(), std::vector<std::string>());
    const std::string received = peer.Received();
    // Only the part that needs it changes: the bytes C3 A9 become =C3=A9 and the part gets a
    // Content-Transfer-Encoding field it did not have. The base64 part, its AAEC and the
    // boundaries pass through as they were.
    EXPECT_TRUE(Contains(received, "\r\n--b\r\nContent-Type: text/plain; charset=utf-8\r\n"
                                   "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                                   "caf=C3=A9\r\n--b\r\nContent-Type: application/octet-stream\r\n"
                                   "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n--b--\r\n"))
        << received;
    // Covers all that the peer received, commands and header included, so an 8-bit byte left
    // outside the two parts would be noticed too.
    EXPECT_TRUE(IsASCII(received)) << received;
}
