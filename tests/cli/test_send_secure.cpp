// tarvo-cli send with TLS and AUTH against a real SMTP server on 127.0.0.1: the options and
// the settings that choose them, where the password comes from, and how a secure send fails.
#include "cli_process.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"
#include "support/tempdir.h"
#include "support/tls_certificates.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// An empty Part is found at position 0, so a table row whose Shown is "" passes here whatever
// standard error holds; such a row rests on its exit code and the server's records.
bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

// Built on the first call and shared by the whole process, so the CA file handed to the client is
// that of the authority that issued the server's certificate.
TTestAuthority& Authority() {
    static TTestAuthority authority;
    return authority;
}

const TTestAuthority::TIssued& LocalhostCertificate() {
    static const TTestAuthority::TIssued issued = Authority().Issue("localhost");
    return issued;
}

// A server that takes user "user" with password "secret", over TLS as Security says ("" for
// AUTH in plain text).
std::vector<std::string> ServerOptions(const std::string& Security) {
    std::vector<std::string> options = {"--user", "user", "--password", "secret"};
    // Returns before LocalhostCertificate() is called, so a plain-text server needs no
    // certificate.
    if (Security.empty()) {
        options.emplace_back("--auth-plain-text");
        return options;
    }
    // Held in a variable because begin() and end() must come from the same vector; two calls would
    // give iterators into two different temporaries.
    const std::vector<std::string> tls =
        TTestAuthority::ServerOptions(LocalhostCertificate(), Security);
    options.insert(options.end(), tls.begin(), tls.end());
    return options;
}

// Sets no server name: the caller must give one, by --host in Extra or by smtp= in a settings file
// named there. Extra goes after the common arguments, and the message body is passed separately as
// standard input.
std::vector<std::string> Message(uint16_t Port, std::vector<std::string> Extra) {
    std::vector<std::string> args = {
        "send",         "--port", std::to_string(Port), "--helo",    "client.test", "--from",
        "me@here.test", "--to",   "a@x.test",           "--subject", "Secure"};
    args.insert(args.end(), Extra.begin(), Extra.end());
    return args;
}

class CliSecureSend : public ::testing::Test {
protected:
    // Gives each test of the fixture the right password by default. A test that takes it from the
    // terminal or a command must clear Environment first, or the variable could supply it instead.
    CliSecureSend() { cli.Environment["TARVO_PASSWORD"] = "secret"; }
    TCliRun cli;
};

} // namespace

// The password comes from the environment; the printed dialogue masks it.
TEST_F(CliSecureSend, StartTlsAndAuthFromTheOptions) {
    TCaptureServer server(ServerOptions("starttls"));
    const TCliResult result =
        cli.Run(Message(server.Port(), {"--host", "localhost", "--security", "starttls", "--user",
                                        "user", "--cafile", Authority().CAFile(), "-v"}),
                "Hello\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // localhost may name ::1 first, where nothing listens: the line names the address used.
    EXPECT_TRUE(Contains(result.Err, "* Connected to localhost (127.0.0.1) port " +
                                         std::to_string(server.Port()) + "\n"))
        << result.Err;
    EXPECT_TRUE(Contains(result.Err, "C: STARTTLS\n")) << result.Err;
    // The line end right after the mask shows that nothing follows it. This matters because AUTH
    // PLAIN sends the password encoded, a form the search for "secret" below would not find.
    EXPECT_TRUE(Contains(result.Err, "C: AUTH PLAIN ****\n")) << result.Err;
    EXPECT_FALSE(Contains(result.Err, "secret")) << result.Err;
    // Compared whole and not searched, so a second login attempt or an earlier refused one would
    // fail the test too.
    EXPECT_EQ(server.AuthLog(), "PLAIN user secret ok\n");
    // ASSERT and not EXPECT: with no message captured, the index 0 on the next line would be out
    // of range.
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_TRUE(Contains(server.Messages()[0].Data, "Subject: Secure\r\n"));
}

// The settings file alone sets up TLS from the first byte; the options override each of its
// three keys.
TEST_F(CliSecureSend, SecurityUserAndCaFileFromTheSettingsOrTheOptions) {
    TCaptureServer implicit(ServerOptions("tls"));
    const std::string settings = cli.Settings("smtp=localhost\r\nsecurity=tls\r\nusername=user\r\n"
                                              "cafile=" +
                                              Authority().CAFile() + "\r\n");
    const TCliResult fromSettings =
        cli.Run(Message(implicit.Port(), {"--config", settings}), "Hello\n");
    EXPECT_EQ(fromSettings.ExitCode, 0) << fromSettings.Err;
    EXPECT_EQ(implicit.AuthLog(), "PLAIN user secret ok\n");

    TCaptureServer startTls(ServerOptions("starttls"));
    // Each of the three values would spoil the send by itself: TLS from the first byte against a
    // STARTTLS server, a user the server does not know, and a CA file that is not there. Exit code
    // 0 thus needs all three overridden.
    const std::string wrong = cli.Settings("smtp=localhost\r\nsecurity=tls\r\nusername=nobody\r\n"
                                           "cafile=/nonexistent/ca.pem\r\n");
    // Only the host name is still taken from the settings here; the password comes from the
    // fixture's environment as before.
    const TCliResult overridden =
        cli.Run(Message(startTls.Port(), {"--config", wrong, "--security", "starttls", "--user",
                                          "user", "--cafile", Authority().CAFile()}),
                "Hello\n");
    EXPECT_EQ(overridden.ExitCode, 0) << overridden.Err;
    EXPECT_EQ(startTls.AuthLog(), "PLAIN user secret ok\n");
}

// Typed on the terminal, the password is not echoed.
TEST_F(CliSecureSend, AsksForThePasswordOnTheTerminal) {
    cli.Environment.clear();
    TCaptureServer server(ServerOptions("starttls"));
    // One string serves both as the prompt passed to RunOnTerminal and as the text looked for
    // afterwards. It is made of the --user and --host values, so it must change with them.
    const std::string prompt = "Password for user at localhost: ";
    // Runs with -q, so the test also shows that quiet mode does not suppress the prompt.
    const TCliResult result = cli.RunOnTerminal(
        Message(server.Port(), {"--host", "localhost", "--security", "starttls", "--user", "user",
                                "--cafile", Authority().CAFile(), "-q"}),
        prompt, "secret\n");
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // Finding the prompt proves that what the terminal showed is in Err. Without that, the missing
    // "secret" on the next line would say nothing about echo.
    EXPECT_TRUE(Contains(result.Err, prompt)) << result.Err;
    EXPECT_FALSE(Contains(result.Err, "secret")) << result.Err;
    EXPECT_EQ(server.AuthLog(), "PLAIN user secret ok\n");
}

// A message kept while its account's server is down goes later through that account, with the
// password of the command it was sent with, never the default account's.
TEST_F(CliSecureSend, AKeptMessageGoesLaterThroughItsAccountAndPasswordCommand) {
    // With the variable gone, the password can come from --password-command alone.
    cli.Environment.clear();
    TCaptureServer server(ServerOptions("starttls"));
    const auto settings = [&](uint16_t WorkPort) {
        return cli.Settings("smtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) +
                            "\r\nemail=ann@home.test\r\n[account work]\r\nsmtp=localhost\r\nport=" +
                            std::to_string(WorkPort) +
                            "\r\nsecurity=starttls\r\nusername=user\r\nemail=ann@work.test\r\n"
                            "cafile=" +
                            Authority().CAFile() + "\r\n");
    };
    // Work's port has no listener, so the message cannot be delivered now; --outbox turns that
    // into a queued message and exit code 0. The password command is given here and nowhere else
    // in the test.
    const TCliResult kept =
        cli.Run({"send", "--outbox", "--config", settings(UnusedPort()), "--account", "work",
                 "--password-command", "printf 'secret\\n'", "--to", "a@x.test", "--subject",
                 "Later", "--helo", "client.test"},
                "body\n");
    ASSERT_EQ(kept.ExitCode, 0) << kept.Err;
    // The rest of the test needs a message in the outbox, so it stops here if none was queued.
    ASSERT_TRUE(kept.Out.starts_with("queued: ")) << kept.Out;

    // Called for its effect, with the returned path dropped: the settings are written again, this
    // time with work's port being that of the running server.
    settings(server.Port());
    // Names neither the account nor the password command, so both have to come from what was kept
    // with the message.
    const TCliResult sent = cli.Run({"outbox", "send", "--all"});
    EXPECT_EQ(sent.ExitCode, 0) << sent.Err;
    EXPECT_EQ(server.AuthLog(), "PLAIN user secret ok\n");
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_TRUE(server.Messages()[0].Envelope.starts_with("MAIL FROM:<ann@work.test>\n"))
        << server.Messages()[0].Envelope;
}

// ---- How a secure send fails

struct TFailure {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* Name;
    std::string ServerSecurity; // "starttls", "tls", "" for plain-text AUTH
    // May hold the entry "CA", which SendToLocalhost replaces with the real path when the test
    // runs. The table itself is built before main, and so does not need the authority to exist
    // yet.
    std::vector<std::string> Options;
    std::string Password{}; // TARVO_PASSWORD; empty: unset
    // Across the rows, 0 means sent, 1 that the server refused the login, 2 that the options or
    // the password could not be used, and 3 that the server lacked the method or its certificate
    // was not accepted.
    int ExitCode = 0;
    std::string Shown{}; // on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TFailure. Without it, a failing row would be printed as raw bytes.
void PrintTo(const TFailure& Row, std::ostream* Out) {
    *Out << Row.Name;
}

// Neighbouring rows often differ in one thing. UntrustedCertificate leaves out --cafile, so the
// issuer is unknown though the host name matches: exit code 3. The two plain-text rows differ by
// --allow-plain-auth, which turns 2 into 0. NamedAuthMethod writes LOGIN in capitals to show that
// case does not matter.
const TFailure Failures[] = {
    {"NoPasswordAndNoTerminal",
     "starttls",
     {"--security", "starttls", "--user", "user"},
     "",
     2,
     "tarvo-cli: no password for user: set TARVO_PASSWORD or run tarvo-cli on a terminal\n"},
    {"UnknownSecurity",
     "starttls",
     {"--security", "ssl"},
     "secret",
     2,
     "tarvo-cli: --security must be none, starttls or tls, not 'ssl'\n"},
    {"UnknownAuthMethod",
     "starttls",
     {"--auth", "scram"},
     "secret",
     2,
     "tarvo-cli: --auth must be one of auto, plain, login, cram-md5, scram-sha-1, scram-sha-256, "
     "gssapi, xoauth2, oauthbearer, not 'scram'\n"},
    {"NamedAuthMethod",
     "starttls",
     {"--security", "starttls", "--user", "user", "--cafile", "CA", "--auth", "LOGIN"},
     "secret",
     0,
     ""},
    {"NamedAuthMethodNotOffered",
     "starttls",
     {"--security", "starttls", "--user", "user", "--cafile", "CA", "--auth", "scram-sha-256"},
     "secret",
     3,
     "tarvo-cli: Server does not offer SCRAM-SHA-256 authentication\n"},
    {"WrongPassword",
     "starttls",
     {"--security", "starttls", "--user", "user", "--cafile", "CA"},
     "wrong",
     1,
     "535 5.7.8 Authentication credentials invalid"},
    {"UntrustedCertificate",
     "tls",
     {"--security", "tls", "--user", "user"},
     "secret",
     3,
     "tarvo-cli: Certificate check failed: unable to get local issuer certificate\n"},
    {"PlainTextAuthNotAllowed",
     "",
     {"--user", "user"},
     "secret",
     2,
     "tarvo-cli: Authentication needs an encrypted connection\n"},
    {"PlainTextAuthAllowedToLoopback",
     "",
     {"--user", "user", "--allow-plain-auth"},
     "secret",
     0,
     ""},
};

// A send of "Hello" to localhost with Options, "CA" among them standing for the test's CA file.
TCliResult SendToLocalhost(TCliRun& Cli, uint16_t Port, const std::vector<std::string>& Options) {
    std::vector<std::string> options = {"--host", "localhost"};
    for (const std::string& option : Options)
        options.push_back(option == "CA" ? Authority().CAFile() : option);
    // Port goes in through Message and the host through options, so a row lists just what sets it
    // apart.
    return Cli.Run(Message(Port, options), "Hello\n");
}

class CliSecureFailure : public ::testing::TestWithParam<TFailure> {};

TEST_P(CliSecureFailure, EndsWithItsStatus) {
    const TFailure& row = GetParam();
    TCaptureServer server(ServerOptions(row.ServerSecurity));
    TCliRun cli;
    // An empty Password leaves the variable unset, which is not the same as setting it to an empty
    // string; NoPasswordAndNoTerminal relies on this.
    if (!row.Password.empty())
        cli.Environment["TARVO_PASSWORD"] = row.Password;
    const TCliResult result = SendToLocalhost(cli, server.Port(), row.Options);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err;
    EXPECT_TRUE(Contains(result.Err, row.Shown)) << result.Err;
    // Ties delivery to the status: a run that reports failure must have left no message on the
    // server, and a successful one exactly one.
    EXPECT_EQ(server.Messages().size(), row.ExitCode == 0 ? 1u : 0u);
}

// The last argument names each instance after its row, as in
// Cli/CliSecureFailure.EndsWithItsStatus/WrongPassword; by default they would be numbered, and
// their names would shift when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Cli, CliSecureFailure, ::testing::ValuesIn(Failures),
                         [](const ::testing::TestParamInfo<TFailure>& Info) {
                             return std::string(Info.param.Name);
                         });

// Each module is loaded where it is first needed: without any, a plain send still goes, and
// TLS or an international domain fails there with an error that names the missing module.
struct TWithoutModules {
    const char* Name;
    std::string ServerSecurity; // "" for plain text
    std::vector<std::string> Options;
    int ExitCode;
    std::string Shown;
};

// No row gives a user, so login plays no part. The expected texts stop at "Cannot load " because
// the path after it is known only at run time. The domain literal is split after \xbc since the
// "c" of "cher" is a hex digit and would be read as part of the escape.
const TWithoutModules WithoutModules[] = {
    {"PlainSend", "", {}, 0, ""},
    {"StartTls",
     "starttls",
     {"--security", "starttls", "--cafile", "CA"},
     3,
     "tarvo-cli: TLS is not available: Cannot load "},
    {"InternationalDomain",
     "",
     {"--cc", "b@b\xc3\xbc"
              "cher.test"},
     2,
     "tarvo-cli: International domain names are not available: Cannot load "},
};

class CliWithoutModules : public ::testing::TestWithParam<TWithoutModules> {};

TEST_P(CliWithoutModules, FailsAtTheFirstUseOfAMissingModule) {
    const TWithoutModules& row = GetParam();
    // Does not use ServerOptions(), which would set up a user and password; these sends do not log
    // in. The empty vector is written with its type because both branches of the conditional must
    // yield the same one.
    TCaptureServer server(
        row.ServerSecurity.empty()
            ? std::vector<std::string>{}
            : TTestAuthority::ServerOptions(LocalhostCertificate(), row.ServerSecurity));
    TCliRun cli;
    // An empty directory, in which no module can be found. It has to live until the run is over,
    // and its path is needed again for the check of the error text.
    const TempDir noModules;
    cli.Environment["TARVO_MODULE_DIR"] = noModules.Path();
    const TCliResult result = SendToLocalhost(cli, server.Port(), row.Options);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err;
    EXPECT_TRUE(Contains(result.Err, row.Shown)) << result.Err;
    if (row.ExitCode != 0) {
        // The directory in the message shows that the program looked where TARVO_MODULE_DIR
        // points, and did not fail for some other reason.
        EXPECT_TRUE(Contains(result.Err, noModules.Path() + "/libtarvo-")) << result.Err;
    }
    EXPECT_EQ(server.Messages().size(), row.ExitCode == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliWithoutModules, ::testing::ValuesIn(WithoutModules),
                         [](const ::testing::TestParamInfo<TWithoutModules>& Info) {
                             return std::string(Info.param.Name);
                         });

// The password given in TARVO_PASSWORD is wiped from the environment once read: while the send
// waits on the server, /proc/PID/environ no longer shows it.
TEST(CliSecret, ThePasswordLeavesTheEnvironment) {
    // The script gives no reply to the AUTH line, so the client is still running and waiting when
    // the callback looks at it.
    ScriptedPeer peer("S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 AUTH PLAIN\n"
                      "C: AUTH PLAIN AHVzZXIAc2VjcmV0\nW: 10000\n",
                      15000);
    TCliRun cli;
    cli.Environment["TARVO_PASSWORD"] = "secret";
    std::string environment;
    const TCliResult result = cli.Run(
        Message(peer.Port(), {"--host", "localhost", "--user", "user", "--allow-plain-auth"}),
        "Hello\n", [&](QProcess& process) {
            // The callback may run many times. It does nothing until the login has reached the
            // peer, since before that the password might not have been read yet, and nothing again
            // once an environment has been captured.
            if (!environment.empty() || !Contains(peer.Transcript(), "C: AUTH PLAIN"))
                return;
            const auto pid = static_cast<pid_t>(process.processId());
            // Must come before the kill: once the process has ended, its environment can no longer
            // be read from /proc.
            environment = ReadFileBytes("/proc/" + std::to_string(pid) + "/environ");
            ::kill(pid, SIGTERM);
        });
    // An empty string contains no "secret" either, so without this check the test would pass when
    // the callback had captured nothing.
    ASSERT_FALSE(environment.empty());
    EXPECT_TRUE(Contains(environment, "XDG_CONFIG_HOME=")) << "not the child's environment";
    EXPECT_FALSE(Contains(environment, "secret"));
    // 128 + 15, the usual status for an end by SIGTERM, the signal sent from the callback. It also
    // shows that the send had not finished before it.
    EXPECT_EQ(result.ExitCode, 143) << result.Err;
}

// ---- Without the SASL module

const std::string ScramOffered = "S: 220 ready\nC: EHLO client.test\nS: 250-hi\n"
                                 "S: 250 AUTH SCRAM-SHA-256 CRAM-MD5 PLAIN\n";

// Where SCRAM or CRAM-MD5 is offered but the module cannot be loaded, auto goes on to the next
// mechanism in its order; a method that needs the module, named, says why it cannot be used.
TEST(CliSaslModule, AMissingModuleFallsToTheNextMechanismUnlessNamed) {
    TempDir empty;
    TCliRun cli;
    cli.Environment["TARVO_PASSWORD"] = "secret";
    cli.Environment["TARVO_MODULE_DIR"] = empty.Path();
    const std::vector<std::string> login = {"--host", "127.0.0.1", "--user", "user",
                                            "--allow-plain-auth"};
    {
        // The peer offers SCRAM-SHA-256, CRAM-MD5 and PLAIN. With the module missing, auto has to
        // pass over the first two, so the script expects PLAIN as the first AUTH command it sees.
        ScriptedPeer peer(ScramOffered +
                          "C: AUTH PLAIN AHVzZXIAc2VjcmV0\nS: 235 ok\n"
                          "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<a@x.test>\n"
                          "S: 250 ok\nC: DATA\nS: 354 go\nL: .\nS: 250 queued\n"
                          "C: QUIT\nS: 221 bye\n");
        const TCliResult sent = cli.Run(Message(peer.Port(), login), "Hello\n");
        EXPECT_EQ(sent.ExitCode, 0) << sent.Err;
        // Waits for the script to reach its end before its failures are read; read earlier, the
        // list could still be incomplete.
        EXPECT_TRUE(peer.WaitFinished());
        EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    }
    // Here QUIT must follow the EHLO reply directly. A client that fell back to PLAIN, as in the
    // first half, would send AUTH and break the script.
    ScriptedPeer peer(ScramOffered + "C: QUIT\nS: 221 bye\n");
    std::vector<std::string> named = login;
    named.insert(named.end(), {"--auth", "scram-sha-256"});
    const TCliResult refused = cli.Run(Message(peer.Port(), named), "Hello\n");
    // Status 2, for a method this installation cannot use, as opposed to the 3 of
    // NamedAuthMethodNotOffered, where the server is what lacks it.
    EXPECT_EQ(refused.ExitCode, 2) << refused.Err;
    EXPECT_TRUE(
        Contains(refused.Err, "tarvo-cli: This login method is not available: Cannot load " +
                                  empty.Path() + "/libtarvo-gsasl.so"))
        << refused.Err;
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
}

// An account's auth= picks the method of that account's sends.
TEST(CliSaslModule, AnAccountsAuthKeyNamesItsMethod) {
    TCliRun cli;
    cli.Environment["TARVO_PASSWORD"] = "secret";
    // PLAIN is offered next to LOGIN, so AUTH LOGIN is a real choice made by the auth= key. The
    // peer then refuses the login with 535: the method has been seen by that point, and no message
    // needs to be scripted.
    ScriptedPeer peer("S: 220 ready\nC: EHLO client.test\nS: 250-hi\nS: 250 AUTH PLAIN LOGIN\n"
                      "C: AUTH LOGIN\nS: 334 VXNlcm5hbWU6\nC: dXNlcg==\nS: 334 UGFzc3dvcmQ6\n"
                      "C: c2VjcmV0\nS: 535 5.7.8 no\nC: QUIT\nS: 221 bye\n");
    // The auth= key stands under [account work] and not among the default account's keys, so
    // --account work is needed for it to apply.
    const std::string settings =
        cli.Settings("smtp=127.0.0.1\r\n[account work]\r\nsmtp=127.0.0.1\r\nport=" +
                     std::to_string(peer.Port()) + "\r\nusername=user\r\nauth=login\r\n");
    const TCliResult result =
        cli.Run({"send", "--config", settings, "--account", "work", "--allow-plain-auth", "--helo",
                 "client.test", "--from", "me@here.test", "--to", "a@x.test", "--subject", "Hi"},
                "Hello\n");
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
}

// ---- The password command

struct TPasswordSource {
    const char* Name;
    // The sources are tried in the order of these three fields with the last two swapped: the
    // option first, then the variable, then the command of the settings.
    std::string Option;     // --password-command; empty: not given
    std::string Configured; // passwordcommand= of the settings; empty: none
    std::string Variable;   // TARVO_PASSWORD; empty: unset
    int ExitCode = 0;
    std::string Shown{}; // on standard error
};

void PrintTo(const TPasswordSource& Row, std::ostream* Out) {
    *Out << Row.Name;
}

// A losing source holds something that would show: in VariableBeforeTheSetting the configured
// "exit 9" would end in status 2 if it ran. CommandFails prints the right password yet is refused,
// so the exit status outweighs the output. In VariableHiddenFromTheCommand, ${TARVO_PASSWORD+set}
// is non-empty if the variable exists at all, so printf would not run. The doubled backslashes
// leave \n for the shell's printf to turn into a line end.
const TPasswordSource PasswordSources[] = {
    {"OptionsCommand", "printf 'secret\\n'", "", "", 0},
    {"FirstLineOnly", "printf 'secret\\r\\nsecond line\\n'", "", "", 0},
    {"WithoutALineEnd", "printf secret", "", "", 0},
    {"SettingsCommand", "", "printf 'secret\\n'", "", 0},
    {"OptionBeforeTheVariable", "printf 'secret\\n'", "", "wrong", 0},
    {"VariableBeforeTheSetting", "", "exit 9", "secret", 0},
    {"OptionBeforeTheSetting", "printf 'secret\\n'", "printf 'wrong\\n'", "", 0},
    // The variable never reaches the command's environment.
    {"VariableHiddenFromTheCommand", "test -z \"${TARVO_PASSWORD+set}\" && printf 'secret\\n'", "",
     "wrong", 0},
    {"CommandFails", "printf 'secret\\n'; exit 3", "", "", 2,
     "tarvo-cli: The password command failed with exit status 3\n"},
    {"CommandPrintsNothing", "true", "", "", 2,
     "tarvo-cli: The password command printed no password\n"},
    {"FirstLineEmpty", "printf '\\nsecret\\n'", "", "", 2,
     "tarvo-cli: The password command printed no password\n"},
    {"CommandKilled", "kill -9 $$", "", "", 2,
     "tarvo-cli: The password command was ended by signal 9\n"},
    {"CommandNotFound", "/nonexistent/helper", "", "", 2,
     "tarvo-cli: The password command failed with exit status 127\n"},
    {"WrongPassword", "printf 'wrong\\n'", "", "", 1,
     "535 5.7.8 Authentication credentials invalid"},
};

class CliPasswordSource : public ::testing::TestWithParam<TPasswordSource> {};

TEST_P(CliPasswordSource, LogsInWithThePasswordOfTheFirstSourceThatIsThere) {
    const TPasswordSource& row = GetParam();
    TCaptureServer server(ServerOptions("starttls"));
    TCliRun cli;
    if (!row.Variable.empty())
        cli.Environment["TARVO_PASSWORD"] = row.Variable;
    std::string settings =
        "smtp=localhost\r\nsecurity=starttls\r\nusername=user\r\ncafile=" + Authority().CAFile() +
        "\r\n";
    if (!row.Configured.empty())
        settings += "passwordcommand=" + row.Configured + "\r\n";
    // -v prints the dialogue, which gives the later check for "secret" in Err something to search.
    std::vector<std::string> options = {"--config", cli.Settings(settings), "-v"};
    if (!row.Option.empty())
        options.insert(options.end(), {"--password-command", row.Option});
    const TCliResult result = cli.Run(Message(server.Port(), options), "Hello\n");
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err;
    EXPECT_TRUE(Contains(result.Err, row.Shown)) << result.Err;
    EXPECT_FALSE(Contains(result.Err, "secret")) << result.Err;
    // Status 0 means the server took the right password, and 1 that it saw "wrong" and refused it.
    // For status 2 the log must be empty: a failed command ends the run before any login is tried.
    const char* const logged = row.ExitCode == 0   ? "PLAIN user secret ok\n"
                               : row.ExitCode == 1 ? "PLAIN user wrong refused\n"
                                                   : "";
    EXPECT_EQ(server.AuthLog(), logged);
    EXPECT_EQ(server.Messages().size(), row.ExitCode == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliPasswordSource, ::testing::ValuesIn(PasswordSources),
                         [](const ::testing::TestParamInfo<TPasswordSource>& Info) {
                             return std::string(Info.param.Name);
                         });

// Without a user name no password is wanted: the command never runs.
TEST(CliPasswordCommand, RunsOnlyForALogin) {
    TCaptureServer server;
    TCliRun cli;
    TempDir files;
    // The command would create this file in a fresh directory, so its absence afterwards proves
    // that the command was not run.
    const std::string mark = files.File("ran");
    const TCliResult result = cli.Run(
        Message(server.Port(), {"--host", "127.0.0.1", "--password-command", "touch " + mark}),
        "Hello\n");
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(mark)));
    EXPECT_EQ(server.Messages().size(), 1u);
}

// sendmail takes --password-command as send does, among its own options.
TEST(CliPasswordCommand, SendmailTakesItToo) {
    TCaptureServer server(ServerOptions("starttls"));
    TCliRun cli;
    // sendmail is called without the arguments Message() adds, so the port and the sender address
    // have to be in the settings here.
    const std::string settings =
        cli.Settings("smtp=localhost\r\nport=" + std::to_string(server.Port()) +
                     "\r\nsecurity=starttls\r\nusername=user\r\nemail=me@here.test\r\ncafile=" +
                     Authority().CAFile() + "\r\n");
    // The password command is followed by -oi and the recipient, which shows that the option takes
    // exactly one argument and parsing goes on after it. The subject comes from the header on
    // standard input.
    const TCliResult result = cli.Run(
        {"sendmail", "-C", settings, "--password-command", "printf 'secret\\n'", "-oi", "a@x.test"},
        "Subject: via sendmail\n\nHello\n");
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(server.AuthLog(), "PLAIN user secret ok\n");
    ASSERT_EQ(server.Messages().size(), 1u);

    // The misspelling is deliberate: an unknown long option must be rejected by name, not taken
    // apart as short options or ignored.
    const TCliResult unknown =
        cli.Run({"sendmail", "-C", settings, "--password-commnd", "x", "a@x.test"}, "Hello\n");
    EXPECT_EQ(unknown.ExitCode, 64) << unknown.Err;
    // Compared whole, so the error has to be the only thing printed on standard error.
    EXPECT_EQ(unknown.Err, "tarvo-cli sendmail: unknown option '--password-commnd'\n");
}
