// tarvo-cli login, run as a program against the tests' authorization server on 127.0.0.1,
// its browser a script: what it prints and how each way of ending a sign-in exits. The child
// reaches no keyring here (no session bus), so a sign-in that succeeds ends in the error
// that says so.
#include "cli_process.h"
#include "exit_status.h"
#include "support/oauth_server.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;
using namespace tarvo::cli;

namespace {

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

std::string AccountSettings(const OAuthServer& Server) {
    return "smtp=127.0.0.1\nusername=ann@example.test\noauthclientid=tarvo-test\n"
           "oauthauthorizeurl=" +
           Server.AuthorizeUrl() + "\noauthtokenurl=" + Server.TokenUrl() + "\n";
}

struct LoginCase {
    const char* Name;
    const char* Browser; // "script": the tests' browser; else a command
    bool DenyConsent;
    int Status;
    const char* Says;
    int CodesTraded; // the browser came back and the code was traded for tokens
};

class CliLogin : public testing::TestWithParam<LoginCase> {};

TEST_P(CliLogin, EndsAsTheBrowserLeavesIt) {
    const LoginCase& c = GetParam();
    OAuthServer server;
    if (c.DenyConsent)
        server.DenyConsent();
    TCliRun cli;
    cli.Environment["TARVO_BROWSER"] =
        std::string(c.Browser) == "script" ? BrowserScript() : c.Browser;
    cli.Environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent";
    const TCliResult result =
        cli.Run({"login", "--config", cli.Settings(AccountSettings(server)), "--timeout", "2"});
    EXPECT_EQ(result.ExitCode, c.Status) << result.Err;
    EXPECT_TRUE(Contains(result.Err, c.Says)) << result.Err;
    // The address is printed for a terminal without a browser, with its PKCE challenge.
    EXPECT_TRUE(Contains(result.Err, server.AuthorizeUrl() + "?")) << result.Err;
    EXPECT_TRUE(Contains(result.Err, "code_challenge_method=S256")) << result.Err;
    EXPECT_EQ(server.CodesTraded(), c.CodesTraded);
    EXPECT_EQ(server.Failures(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CliLogin,
    testing::Values(
        LoginCase{"NoKeyring", "script", false, esInputError, "password command", 1},
        LoginCase{"DeniedConsent", "script", true, esRefused, "declined in the browser", 0},
        LoginCase{"BrowserNeverComesBack", "true", false, esNetworkError, "did not come back", 0},
        LoginCase{"NoBrowserAtAll", "/nonexistent/browser", false, esNetworkError,
                  "Cannot start /nonexistent/browser", 0}),
    [](const testing::TestParamInfo<LoginCase>& Info) { return std::string(Info.param.Name); });

// Ctrl-C while the browser is out ends the wait at once.
TEST(CliLogin, CtrlCCancelsWhileTheBrowserIsOut) {
    OAuthServer server;
    TCliRun cli;
    const std::string opened = cli.TempFolder() + "/opened";
    const std::string browser = cli.Config().Write("browser", "#!/bin/sh\n: > " + opened + "\n");
    QFile::setPermissions(QString::fromStdString(browser),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    cli.Environment["TARVO_BROWSER"] = browser;
    bool interrupted = false;
    const TCliResult result =
        cli.Run({"login", "--config", cli.Settings(AccountSettings(server)), "--timeout", "25"}, {},
                [&](QProcess& Process) {
                    if (!interrupted && QFile::exists(QString::fromStdString(opened))) {
                        ::kill(static_cast<pid_t>(Process.processId()), SIGINT);
                        interrupted = true;
                    }
                });
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(result.ExitCode, esCanceled) << result.Err;
    EXPECT_EQ(server.CodesTraded(), 0);
}

// A send of an OAuth2 account where no keyring answers says where a token can come from
// instead, before any connection.
TEST(CliLogin, ASendWithoutKeyringPointsAtThePasswordCommand) {
    OAuthServer server;
    TCliRun cli;
    cli.Environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent";
    const TCliResult result =
        cli.Run({"send", "--config", cli.Settings(AccountSettings(server)), "--from",
                 "ann@example.test", "--to", "bob@example.test", "--body-file", "-"},
                "hello\n");
    EXPECT_EQ(result.ExitCode, esInputError);
    EXPECT_TRUE(Contains(result.Err, "No keyring could be reached")) << result.Err;
    EXPECT_TRUE(Contains(result.Err, "--password-command")) << result.Err;
    EXPECT_EQ(server.Refreshes(), 0);
}

TEST(CliLogin, AnAccountWithoutOAuth2IsAUsageError) {
    TCliRun cli;
    const TCliResult result =
        cli.Run({"login", "--config", cli.Settings("smtp=127.0.0.1\nusername=ann\n")});
    EXPECT_EQ(result.ExitCode, esInputError);
    EXPECT_TRUE(Contains(result.Err, "oauthprovider=")) << result.Err;
}

} // namespace
