// tarvo-cli compose, run as a program: the message it writes, its settings and its errors.
#include "app/compose/message_builder.h"
#include "cli_process.h"
#include "mail/message/message.h"
#include "support/composed.h"
#include "support/parsed.h"

#include <QProcess>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Runs the command-line program as a separate process and judges it by exit status, standard
// output, standard error and the files it leaves. Most tests give compose a list of words and a
// body on standard input, then look for parts of the resulting text or compare it with a message
// built directly through TmsMessage. The fixture supplies a runner with its own settings folder
// and a temporary folder for inputs and outputs. Errors are expected to give status 2 and leave no
// new output behind. The final test covers help and unknown commands for the program as a whole.
bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

// The first line of Text that begins with Prefix, without its line end; empty when none does.
std::string LineStarting(const std::string& Text, std::string_view Prefix) {
    // The line end put before Text lets its first line match like any other. It also makes the
    // found position equal the line's start in Text: with "A: 1\r\nB: 2" and "B: " the match is at
    // 6, and B stands at 6 in Text.
    const std::size_t at = ("\r\n" + Text).find("\r\n" + std::string(Prefix));
    // When the last line has no line end, the inner find gives npos; npos minus at is still longer
    // than the rest, so substr runs to the end of Text.
    return at == std::string::npos ? std::string() : Text.substr(at, Text.find("\r\n", at) - at);
}

// The parameter type turns each literal in a braced list into a std::string, so calls can pass
// plain words.
std::vector<std::string> Args(std::initializer_list<std::string> Words) {
    return Words;
}

// The framework builds a new fixture for each test, so settings and files from one test do not
// reach the next.
class CliCompose : public ::testing::Test {
protected:
    // Also owns the settings folder that the program looks in when no --config is given.
    TCliRun cli;
    TempDir files;
};

} // namespace

// The options and the settings file land where the send command puts them: the expected
// message is set up field by field, not through the shared builder.
TEST_F(CliCompose, WritesTheMessageTheOptionsAndSettingsDescribe) {
    // The settings give the sender and the organization. The server and port have no counterpart
    // in the expected message below, since compose only writes text.
    const std::string config = cli.Settings("smtp=mail.test\r\nport=25\r\nsendername=Config "
                                            "Sender\r\norg=Config Org\r\nemail=cfg@here.test\r\n");
    const std::string data = RandomBytes(3000, 7);
    const std::string attachment = files.Write("data.bin", data);
    const TCliResult result = cli.Run(Args({"compose",
                                            "--config",
                                            config,
                                            "--to",
                                            "a@x.test,,b@y.test",
                                            "--to",
                                            "c@z.test",
                                            "--cc",
                                            "cc@x.test",
                                            "--bcc",
                                            "hidden@x.test",
                                            "--subject",
                                            "Cli subject",
                                            "--attach",
                                            attachment,
                                            "--priority",
                                            "low",
                                            "--header",
                                            "X-Extra: yes",
                                            "--receipt",
                                            "-o",
                                            "-"}),
                                      "one\ntwo\t tab\n.dot\n");
    // Stops the test here on failure, because everything below reads the composed text.
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");

    TmsMessage expected;
    // The doubled comma in the first --to adds no empty recipient, and the second --to adds to the
    // list, so three entries are expected in command-line order.
    expected.Recipients().Add("a@x.test", "");
    expected.Recipients().Add("b@y.test", "");
    expected.Recipients().Add("c@z.test", "");
    expected.CC().Add("cc@x.test", "");
    expected.BCC().Add("hidden@x.test", "");
    expected.SetSubject("Cli subject");
    expected.Attachments().Add(attachment);
    expected.Sender().SetAddress("cfg@here.test");
    expected.Sender().SetName("Config Sender");
    // The order of these calls matters, as the lines are compared in sequence: organization,
    // mailer, the --header line, then Date and Message-ID.
    expected.Headers().Add("X-Organization: Config Org");
    expected.Headers().Add(MailerHeader);
    expected.Headers().Add("X-Extra: yes");
    // The lines of the moment of composing come last: their form is checked, then taken over.
    const std::string date = LineStarting(result.Out, "Date: ");
    const std::string id = LineStarting(result.Out, "Message-ID: ");
    // A length check is enough to catch a missing line, which LineStarting returns as an empty
    // string, or a day written with one digit. The time itself differs on each run.
    EXPECT_EQ(date.size(), std::string_view("Date: Tue, 01 Jul 2025 09:05:03 +0200").size());
    // The part after the @ comes from the sender's address, here the one in the settings file.
    EXPECT_TRUE(id.starts_with("Message-ID: <") && id.ends_with("@here.test>")) << id;
    expected.Headers().Add(date);
    expected.Headers().Add(id);
    expected.SetPriority(ptLow);
    expected.SetReturnReceipt(true);
    // Three lines, not four: the line end that closes the standard input adds no empty line.
    expected.SetBody({"one", "two\t tab", ".dot"});
    // Both texts go through the same helper, so what the options produced is compared with what
    // the fields produced.
    EXPECT_EQ(ComposedLines(result.Out), ComposedLines(Composed(expected)));
    EXPECT_FALSE(Contains(result.Out, "hidden@x.test")); // Bcc stays out of the text
}

TEST_F(CliCompose, SettingsAndTheFlagsThatWin) {
    // The empty org keeps the organization line out of the message, and encoding=1 selects uu, as
    // the cases below show by the "begin" line and the missing Mime-Version.
    const std::string uuConfig = cli.Settings("sendername=Cfg\r\nemail=cfg@here.test\r\n"
                                              "org=\r\nencoding=1\r\n");
    const std::string attachment = files.Write("a.txt", "attached\n");
    // Extra is added to a fixed command; Present and Absent are pieces of text that must or must
    // not occur anywhere in the output.
    const struct {
        std::vector<std::string> Extra;
        std::vector<std::string_view> Present;
        std::vector<std::string_view> Absent;
    } cases[] = {
        // No settings file: the program's defaults.
        {{}, {"From:     Tarvo <", "Mime-Version: 1.0"}, {"X-Organization"}},
        {{"--config", uuConfig, "--attach", attachment},
         {"From:     Cfg <cfg@here.test>", "\r\nbegin ", " a.txt\r\n"},
         {"X-Organization", "Mime-Version"}},
        {{"--config", uuConfig, "--attach", attachment, "--encoding", "mime", "--from",
          "me@flag.test", "--from-name", "Flag Name"},
         {"From:     Flag Name <me@flag.test>", "Content-Type: multipart/mixed"},
         {"\r\nbegin "}},
        // "Name <addr>" in --from sets both; --from-name still wins over its name.
        {{"--config", uuConfig, "--from", "Ann Lee <ann@bücher.example>"},
         {"From:     Ann Lee <ann@xn--bcher-kva.example>"},
         {}},
        {{"--from", "Ann Lee <ann@example.org>", "--from-name", "Flag Name", "--to",
          "\"Doe, Jane\" <jane@example.org>; bob@example.net"},
         {"From:     Flag Name <ann@example.org>", "To:        <to@x.test>,\r\n",
          "\r\n          \"Doe, Jane\" <jane@example.org>,\r\n",
          "\r\n           <bob@example.net>\r\n"},
         {}},
        {{"--content-type", "text/html", "--priority", "high"},
         {"Content-Type: text/html", "X-Priority: 1\r\n"},
         {"text/plain"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"compose", "--to", "to@x.test", "-o", "-"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const TCliResult result = cli.Run(args, "Body line\n");
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        for (std::string_view part : c.Present)
            EXPECT_TRUE(Contains(result.Out, part)) << part << " missing in:\n" << result.Out;
        for (std::string_view part : c.Absent)
            EXPECT_FALSE(Contains(result.Out, part)) << part << " found in:\n" << result.Out;
    }
}

// A settings file that is there but cannot be read ends the command: its choices (TLS, say)
// must not quietly give way to the defaults. Root reads any file, so a folder stands in for it.
TEST_F(CliCompose, AnUnreadableSettingsFileIsAnError) {
    // The place where the program looks without --config, so the first round below needs no extra
    // words.
    const std::string own = cli.Config().File("tarvo/tarvo.ini");
    // Makes the parent folder and then tarvo.ini itself as a folder, which exists but cannot be
    // read as a file.
    std::filesystem::create_directories(own);
    const std::string named = files.File("named.ini");
    std::filesystem::create_directory(named);
    // The default file is still unreadable in the second round, yet the error must name the other
    // one: a file given by --config takes the default's place and the default is not opened as
    // well.
    for (const auto& [args, file] :
         {std::pair{std::vector<std::string>{}, own},
          std::pair{std::vector<std::string>{"--config", named}, named}}) {
        std::vector<std::string> command = {"compose", "--to", "to@x.test", "-o", "-"};
        command.insert(command.end(), args.begin(), args.end());
        const TCliResult result = cli.Run(command);
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        // Compared whole, so a usage hint or a second message would fail the test.
        EXPECT_EQ(result.Err, "tarvo-cli: Cannot open file " + file + "\n");
        EXPECT_EQ(result.Out, "");
    }
}

TEST_F(CliCompose, BodyFromAFileAndTheTextIntoAFile) {
    const std::string body = files.Write("body.txt", "From a file\r\nsecond\r\n");
    const std::string out = files.File("out.eml");
    // Both a body file and standard input are given. The file wins, and the text on standard input
    // must not turn up in the message.
    const TCliResult result =
        cli.Run(Args({"compose", "--to", "to@x.test", "--body-file", body, "--output", out}),
                "not the body\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    const std::string text = ReadFileBytes(out);
    // The empty line in front ties the match to the start of the body.
    EXPECT_TRUE(Contains(text, "\r\n\r\nFrom a file\r\nsecond\r\n")) << text;
    EXPECT_FALSE(Contains(text, "not the body"));
}

// A pipe named as a file (/dev/stdin here; <(cmd) and FIFOs alike) has no size: it is read to
// its end, for the body and for an attachment.
TEST_F(CliCompose, APipeNamedAsAFileIsReadToItsEnd) {
    const std::string out = files.File("out.eml");
    std::string body = "Body through a pipe\r\n";
    // Each line is 72 bytes, so 2778 of them follow the 21-byte opening and the body ends at
    // 200037 bytes. That is more than a Linux pipe holds by default, so a single read cannot
    // return it all.
    for (int i = 0; body.size() < 200000; ++i)
        body += std::string(70, static_cast<char>('a' + i % 26)) + "\r\n";
    const TCliResult fromBody = cli.Run(
        Args({"compose", "--to", "to@x.test", "--body-file", "/dev/stdin", "-o", out}), body);
    ASSERT_EQ(fromBody.ExitCode, 0) << fromBody.Err;
    const auto read = Parsed(ReadFileBytes(out));
    // Compared after parsing, so any encoding or line folding used in the message does not matter.
    EXPECT_EQ(read->Body().Text(), body);

    // The explicit length keeps the leading zero byte, at which a plain literal would end.
    const std::string bytes = std::string("\x00\x01", 2) + "binary\xff" + std::string(100000, 'z');
    // Standard input is now the attachment, so the body has to come from a file. The output name
    // is the one from the first run, whose text is replaced.
    const TCliResult fromAttachment =
        cli.Run(Args({"compose", "--to", "to@x.test", "--body-file", files.Write("b.txt", "Body"),
                      "--attach", "/dev/stdin", "-o", out}),
                bytes);
    ASSERT_EQ(fromAttachment.ExitCode, 0) << fromAttachment.Err;
    const auto attached = Parsed(ReadFileBytes(out));
    // Guards the access to the first item below.
    ASSERT_EQ(attached->Attachments().Count(), 1);
    EXPECT_EQ(attached->Attachments().Items(0).Stream().Bytes(), bytes);
}

// Input is read only up to the limit (--max-message, else the settings' maxmessage), the body
// and the files together: a pipe that gives more ends the command before the rest is read.
TEST_F(CliCompose, InputIsReadOnlyUpToTheMessageLimit) {
    const std::string out = files.File("out.eml");
    const std::string body40k = files.Write("body.txt", std::string(40 << 10, 'b'));
    const std::string file40k = files.Write("file.bin", std::string(40 << 10, 'f'));
    const std::string file20k = files.Write("small.bin", std::string(20 << 10, 's'));
    const std::string limited = cli.Settings("maxmessage=64K\n");
    const std::string megabyte(1 << 20, 'p');
    const std::string tooLarge = " makes the message larger than 64 KiB, the most it may take in "
                                 "(the setting maxmessage)\n";
    const struct {
        std::vector<std::string> Args;
        std::string Input;
        std::string Error; // empty: the message is written
    } cases[] = {
        {{"--max-message", "64K"}, megabyte, "tarvo-cli: Standard input" + tooLarge},
        {{"--max-message", "64k", "--body-file", "-"},
         megabyte,
         "tarvo-cli: Standard input" + tooLarge},
        {{"--max-message", "65536", "--body-file", body40k, "--attach", "/dev/stdin"},
         megabyte,
         "tarvo-cli: /dev/stdin" + tooLarge},
        {{"--config", limited, "--body-file", body40k, "--attach", file40k},
         "",
         "tarvo-cli: " + file40k + tooLarge},
        {{"--config", limited, "--body-file", body40k, "--attach", file20k}, "", ""},
        // The flag wins over the setting.
        {{"--config", limited, "--max-message", "1M", "--body-file", body40k, "--attach", file40k},
         "",
         ""},
        {{"--max-message", "-1"},
         "",
         "--max-message must be a size in bytes (K, M or G may "
         "follow), not '-1'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"compose", "--to", "to@x.test", "-o", out};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = cli.Run(args, c.Input);
        SCOPED_TRACE(c.Args.back());
        if (c.Error.empty()) {
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_TRUE(std::filesystem::exists(out));
            std::filesystem::remove(out);
            continue;
        }
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(Contains(result.Err, c.Error)) << result.Err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// -o onto a disk that fills up: the error is reported and the file that was there stays as it
// was, with nothing half written beside it. The full disk is a small tmpfs, mounted in a mount
// namespace of the test's own so nothing outside sees it.
TEST_F(CliCompose, AFullDiskLeavesTheOutputFileAsItWas) {
    // One MiB, four times the size of the disk mounted below, so the message cannot fit.
    const std::string attachment = files.Write("big.bin", std::string(1 << 20, 'x'));
    const std::string disk = files.File("disk");
    std::filesystem::create_directory(disk);
    // The arguments are the disk folder, the program and the attachment. Status 77 means the mount
    // failed. Otherwise the script goes on after compose fails and prints its status, the old
    // file's text and the folder's entries, because the mount is gone once the shell ends.
    const std::string script = "mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77\n"
                               "printf 'old text' > \"$1/out.eml\"\n"
                               "\"$2\" compose --to to@x.test --attach \"$3\" -o \"$1/out.eml\"\n"
                               "echo \"status=$?\"\n"
                               "echo \"file=$(cat \"$1/out.eml\")\"\n"
                               "echo \"entries=$(ls -A \"$1\" | tr '\\n' ' ')\"\n";
    QProcess shell;
    QProcessEnvironment environment;
    // The environment starts empty, so PATH is passed on for the shell's tools, and the settings
    // folder is set to the test's own.
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(cli.Config().Path()));
    shell.setProcessEnvironment(environment);
    // Private propagation keeps the mount inside the new namespace. The word "sh" after the script
    // becomes $0, so the disk folder is $1.
    shell.start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                            QString::fromStdString(script), "sh", QString::fromStdString(disk),
                            TARVO_CLI, QString::fromStdString(attachment)});
    // A missing command skips the test instead of failing it, since the machine and not the
    // program is the cause.
    if (!shell.waitForStarted(10000))
        GTEST_SKIP() << "no unshare command here";
    // Without this, compose would go on waiting for the body until the time limit below.
    shell.closeWriteChannel(); // the body: empty
    ASSERT_TRUE(shell.waitForFinished(30000));
    const std::string out = shell.readAllStandardOutput().toStdString();
    const std::string err = shell.readAllStandardError().toStdString();
    // Covers both a refused namespace and the script's own status 77. A compose failure does not
    // end up here, as the script's last command is an echo.
    if (shell.exitCode() != 0 || out.empty())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << err << ")";
    EXPECT_TRUE(Contains(out, "status=2\n")) << out << err;
    EXPECT_TRUE(Contains(err, "tarvo-cli: ")) << err;
    EXPECT_TRUE(Contains(out, "file=old text\n")) << out;
    // The listing includes hidden names, so a leftover temporary file would show. The space comes
    // from the line end that tr replaced.
    EXPECT_TRUE(Contains(out, "entries=out.eml \n")) << out;
}

namespace {

// The child's new file in Folder (nameless, or under a hidden name) holds bytes.
bool NewFileHasBytes(pid_t Child, const std::string& Folder, const std::string& Target) {
    std::error_code error;
    const std::string fds = "/proc/" + std::to_string(Child) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const std::string link = std::filesystem::read_symlink(entry.path(), error).string();
        struct stat info {};
        if (!error && link.starts_with(Folder + "/") && link != Target &&
            ::stat(entry.path().c_str(), &info) == 0 && info.st_size > 0)
            return true;
    }
    return false;
}

// Runs tarvo-cli with Args and Environment added to this process's, standard input empty and
// the output discarded, in a session of its own.
pid_t StartCli(const std::vector<std::string>& Args, const std::vector<std::string>& Environment) {
    std::vector<std::string> words = {TARVO_CLI};
    words.insert(words.end(), Args.begin(), Args.end());
    std::vector<std::string> variables = Environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const int null = ::open("/dev/null", O_RDWR);
        for (int descriptor : {0, 1, 2})
            ::dup2(null, descriptor);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

} // namespace

// compose -o ended by a signal while it writes: the old file stays as it was and nothing is
// left beside it. The child is stopped once its new file holds bytes, so the signal lands in
// the middle of the write, and continued once it is sent. As on a file system without
// nameless files (the seam), the hidden file goes on every signal a handler can see; SIGKILL
// there is the one case that leaves it, which no program can prevent.
TEST_F(CliCompose, ASignalMidWriteLeavesTheOldFileAndNothingBeside) {
    const std::string attachment = files.Write("big.bin", "");
    ASSERT_EQ(::truncate(attachment.c_str(), 64 << 20), 0);
    const TempDir outFolder;
    const std::string target = outFolder.Write("out.eml", "old text");
    const std::vector<std::string> args = {"compose",  "--to", "to@x.test", "--attach",
                                           attachment, "-o",   target};
    for (const bool nameless : {true, false}) {
        std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + cli.Config().Path()};
        if (!nameless)
            environment.emplace_back("TARVO_NO_NAMELESS_FILES=1");
        std::vector<int> stops = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
        if (nameless)
            stops.push_back(SIGKILL);
        for (const int signal : stops) {
            const std::string what = std::string(strsignal(signal)) + (nameless ? "" : ", hidden");
            const pid_t child = StartCli(args, environment);
            ASSERT_GT(child, 0);
            int status = 0;
            bool ended = false;
            for (int waited = 0;
                 waited < 20000 && !NewFileHasBytes(child, outFolder.Path(), target); ++waited) {
                if (::waitpid(child, &status, WNOHANG) == child) {
                    ended = true;
                    break;
                }
                ::usleep(1000);
            }
            ::kill(child, SIGSTOP);
            ASSERT_FALSE(ended) << what << ": ended before the signal, status " << status;
            ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
            ASSERT_TRUE(WIFSTOPPED(status)) << what << ": not stopped mid-write";
            EXPECT_TRUE(NewFileHasBytes(child, outFolder.Path(), target)) << what;
            ::kill(child, signal);
            ::kill(child, SIGCONT);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what;
            EXPECT_EQ(FilesIn(outFolder.Path()), std::vector<std::string>{"out.eml"}) << what;
            EXPECT_EQ(ReadFileBytes(target), "old text") << what;
        }
    }
}

TEST_F(CliCompose, BadInputEndsWithStatusTwoAndNoOutputFile) {
    const std::string out = files.File("out.eml");
    const std::string missing = files.File("missing.bin");
    const struct {
        std::vector<std::string> Args;
        std::string Error;
    } cases[] = {
        {{"--attach", missing}, "tarvo-cli: Cannot open file " + missing + "\n"},
        {{"--body-file", missing}, "tarvo-cli: Cannot open file " + missing + "\n"},
        {{"--config", missing}, "tarvo-cli: Cannot open file " + missing + "\n"},
        {{"--bogus"}, "tarvo-cli: unknown option '--bogus'\nTry 'tarvo-cli compose --help'.\n"},
        {{"--priority", "urgent"}, "--priority must be low, normal or high, not 'urgent'"},
        {{"--encoding", "base64"}, "--encoding must be mime or uu, not 'base64'"},
        {{"--content-type", "text/plain"}, "--content-type must be text/html or text/rtf"},
        {{"--header", "No colon here"}, "--header must be \"Name: value\""},
        {{"--header", "Bad name: x"}, "--header must be \"Name: value\""},
        {{"--header", "X-A: 1\r\nBcc: evil@x.test"}, "--header must be one line"},
        {{"--header", "From: boss@x.test"},
         "--header cannot set From: tarvo-cli writes that field itself from its options"},
        {{"--header", "bcc: hidden@x.test"}, "--header cannot set Bcc: tarvo-cli writes"},
        {{"--header", "Content-Type: text/html"}, "--header cannot set Content-Type:"},
        {{"--header", "CONTENT-TRANSFER-ENCODING: 8bit"},
         "--header cannot set Content-Transfer-Encoding:"},
        {{"--header", "Sender: x@x.test"}, "--header cannot set Sender:"},
        {{"--header", "MIME-Version: 2.0"}, "--header cannot set MIME-Version:"},
        // Raw control characters are refused and shown escaped, never sent to the terminal.
        {{"--header", "X-A: \x1b[31mred"},
         "tarvo-cli: --header cannot hold control characters: 'X-A: \\x1b[31mred'\n"},
        {{"--header", "X-A: a\x01"
                      "b"},
         "--header cannot hold control characters: 'X-A: a\\x01b'"},
        {{"--header", "X-A: del\x7f"}, "--header cannot hold control characters: 'X-A: del\\x7f'"},
        {{"--header", "X\x1b[2J: x"}, "--header must be \"Name: value\", not 'X\\x1b[2J: x'"},
        {{"--attach", missing + "\x1b[2J.txt"},
         "tarvo-cli: The attachment name \"missing.bin\\x1b[2J.txt\" cannot hold control "
         "characters\n"},
        {{"--to", "boss@corp.example:attacker@evil.example"},
         "tarvo-cli: Invalid address \"boss@corp.example:attacker@evil.example\""},
        {{"--cc", "Ann\r\nBcc: evil@y.example"}, "tarvo-cli: Invalid address \"Ann"},
        {{"--subject", "a", "--subject", "b"}, "option '--subject' given more than once"},
        {{"stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"compose", "--to", "to@x.test", "-o", out};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = cli.Run(args);
        EXPECT_EQ(result.ExitCode, 2) << c.Error;
        EXPECT_TRUE(Contains(result.Err, c.Error)) << result.Err;
        EXPECT_TRUE(FilesIn(files.Path()).empty()) << c.Error;
    }
    // Without a recipient or an output the message cannot be written.
    const TCliResult noRecipient = cli.Run(Args({"compose", "-o", out}));
    EXPECT_EQ(noRecipient.ExitCode, 2);
    EXPECT_EQ(noRecipient.Err, "tarvo-cli: At least one Recipient, CC or BCC must be entered\n");
    const TCliResult noOutput = cli.Run(Args({"compose", "--to", "to@x.test"}));
    EXPECT_EQ(noOutput.ExitCode, 2);
    EXPECT_TRUE(Contains(noOutput.Err, "compose needs -o FILE")) << noOutput.Err;
}

TEST(CliProgram, HelpAndUnknownCommands) {
    TCliRun cli;
    // Asking for help is a success and prints to standard output, even though the options a
    // command otherwise needs are missing.
    for (const char* command : {"compose", "send", "parse"}) {
        const TCliResult help = cli.Run(Args({command, "--help"}));
        EXPECT_EQ(help.ExitCode, 0) << command;
        EXPECT_TRUE(help.Out.starts_with(std::string("Usage: tarvo-cli ") + command)) << help.Out;
    }
    const TCliResult help = cli.Run(Args({"--help"}));
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: tarvo-cli COMMAND")) << help.Out;

    // The same usage text as for --help, but as an error: on standard error and with status 2.
    const TCliResult none = cli.Run({});
    EXPECT_EQ(none.ExitCode, 2);
    EXPECT_TRUE(none.Err.starts_with("Usage: tarvo-cli COMMAND")) << none.Err;
    const TCliResult unknown = cli.Run(Args({"post"}));
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_EQ(unknown.Err, "tarvo-cli: unknown command 'post'\nTry 'tarvo-cli --help'.\n");
}

// A NUL in a body is refused with its line, whichever way the body comes (a file, a pipe named
// as a file, standard input named or not), for compose and send alike, before anything is
// written or sent; a file that holds one goes out whole as an attachment.
TEST_F(CliCompose, ABodyWithANulIsRefusedWithItsLineAndAnAttachmentKeepsIt) {
    const std::string bytes("one\r\ntwo\nthree\0four\r\nfive\r\n", 27);
    const std::string body = files.Write("nul.txt", bytes);
    const std::string out = files.File("out.eml");
    const std::vector<std::string> send = {"send", "--host", "127.0.0.1", "--port", "9"};
    const struct {
        std::vector<std::string> Args;
        bool Input;
    } cases[] = {
        {{"--body-file", body}, false},
        {{"--body-file", "/dev/stdin"}, true},
        {{"--body-file", "-"}, true},
        {{}, true},
    };
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"compose", "-o", out}, send}) {
        for (const auto& c : cases) {
            std::vector<std::string> args = command;
            args.insert(args.end(), {"--from", "me@x.test", "--to", "to@x.test"});
            args.insert(args.end(), c.Args.begin(), c.Args.end());
            const TCliResult result = cli.Run(args, c.Input ? bytes : std::string());
            SCOPED_TRACE(args[0] + " " + (c.Args.empty() ? "standard input" : c.Args.back()));
            EXPECT_EQ(result.ExitCode, 2) << result.Err;
            EXPECT_EQ(result.Err,
                      "tarvo-cli: The body's line 3 holds a NUL byte: attach the file instead\n");
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }

    const TCliResult attached =
        cli.Run(Args({"compose", "--to", "to@x.test", "--attach", body, "-o", out}), "Body\n");
    ASSERT_EQ(attached.ExitCode, 0) << attached.Err;
    const std::string text = ReadFileBytes(out);
    EXPECT_TRUE(Contains(text, "Content-Type: text/plain; name=\"nul.txt\"\r\n"
                               "Content-Transfer-Encoding: Base64\r\n"))
        << text;
    const auto read = Parsed(text);
    ASSERT_EQ(read->Attachments().Count(), 1);
    EXPECT_EQ(read->Attachments().Items(0).Stream().Bytes(), bytes);
}

// A body that is not UTF-8 is labelled with the charset --charset or the settings name, once
// it reads in it; without one it is refused with a text that names --charset, never labelled
// UTF-8.
TEST_F(CliCompose, ABodyIsLabelledWithItsOwnCharsetOrRefused) {
    const std::string latin =
        files.Write("latin.txt", "Gr\xfc\xdf"
                                 "e aus dem sch\xf6nen Z\xfcrich, bis bald \x80\r\n");
    const std::string utf8 = files.Write(
        "utf8.txt", "Gr\u00fc\u00dfe aus Z\u00fcrich, und bis bald in der Stadt am See\r\n");
    const std::string config = cli.Settings("charset=iso-8859-15\r\n");
    const std::string out = files.File("out.eml");
    const struct {
        std::vector<std::string> Args;
        std::string Label; // the text part's charset, or empty for a refusal
        std::string Error;
    } cases[] = {
        {{"--body-file", latin}, "", "The body is not UTF-8 text: name its charset with --charset"},
        {{"--body-file", latin, "--charset", "windows-1252"}, "windows-1252", ""},
        {{"--body-file", latin, "--charset", "cp1252"}, "windows-1252", ""},
        {{"--body-file", latin, "--config", config}, "iso-8859-15", ""},
        {{"--body-file", latin, "--config", config, "--charset", "koi8-r"}, "koi8-r", ""},
        {{"--body-file", latin, "--charset", "no-such-set"}, "", "Unknown charset 'no-such-set'"},
        {{"--body-file", latin, "--charset", "utf-8"}, "", "The body is not utf-8 text"},
        {{"--body-file", utf8}, "utf-8", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"compose", "--to", "to@x.test", "-o", out};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult result = cli.Run(args);
        SCOPED_TRACE(c.Args.back());
        if (c.Label.empty()) {
            EXPECT_EQ(result.ExitCode, 2);
            EXPECT_TRUE(Contains(result.Err, c.Error)) << result.Err;
            EXPECT_FALSE(std::filesystem::exists(out));
            continue;
        }
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string text = ReadFileBytes(out);
        EXPECT_EQ(LineStarting(text, "Content-Type: "),
                  "Content-Type: text/plain; charset=\"" + c.Label + "\"");
        // The bytes as they were, quoted-printable.
        EXPECT_TRUE(Contains(text, c.Label == "utf-8"
                                       ? "\r\n\r\nGr=C3=BC=C3=9Fe aus Z=C3=BCrich, und bis "
                                         "bald in der Stadt am See\r\n"
                                       : "\r\n\r\nGr=FC=DFe aus dem sch=F6nen Z=FCrich, bis "
                                         "bald =80\r\n"))
            << text;
        std::filesystem::remove(out);
    }
}
