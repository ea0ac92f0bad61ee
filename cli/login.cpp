// tarvo-cli login: the OAuth2 sign-in of an account, in the browser.
#include "app/keyring/keychain_store.h"
#include "app/oauth/browser.h"
#include "app/oauth/oauth_tokens.h"
#include "app/settings/smtp_settings.h"
#include "commands.h"
#include "console.h"
#include "help.h"
#include "message_options.h"
#include "oauth_login.h"
#include "platform/signalwatch.h"

#include <memory>

namespace tarvo::cli {

namespace {

constexpr TOption LoginOptions[] = {
    {"config", 0, true}, {"account", 0, true}, {"timeout", 0, true}, {"help", 'h'}};

// How long the browser may take by default: time to type a password and a second factor.
constexpr int DefaultSignInSeconds = 300;

// The address goes to standard error first, for a terminal without a browser; a browser that
// cannot be started leaves the user to open it there.
TOAuthOpener TerminalOpener() {
    return [open = BrowserOpener(CommandOpener("xdg-open"))](const std::string& Url) {
        WriteError("Sign in on the page that opens in your browser. If none opens, visit:\n\n  " +
                   Url + "\n\n");
        try {
            open(Url);
        } catch (const Exception& e) {
            WriteError("tarvo-cli: " + e.Message() + "\n");
        }
    };
}

} // namespace

int RunLogin(std::span<const std::string> Args) {
    const std::optional<TArguments> commandLine = CommandLine(Args, LoginOptions, LoginUsage);
    if (!commandLine)
        return 0;
    const TArguments& args = *commandLine;
    const TAppSettings account = ReadSettings(args.Value("config"), args.Value("account"), "");
    if (!account.OAuth.Used())
        throw EUsageError("the account does not sign in with OAuth2: set oauthprovider= (google "
                          "or microsoft) and oauthclientid= in its section");
    if (account.UserName.empty())
        throw EUsageError("the account has no user name: set username= to its address");
    const int timeout = args.Has("timeout")
                            ? static_cast<int>(args.Number("timeout", 1, 24 * 60 * 60))
                            : DefaultSignInSeconds;
    TOAuthTokenKeeper tokens(std::make_unique<TKeychainStore>());
    const TSignalWatch stopSignals([&tokens] { tokens.Cancel(); });
    tokens.SignIn(account, TerminalOpener(), timeout);
    WriteError("Signed in as " + PasswordAccount(account) +
               "; the sign-in is kept in the keyring.\n");
    return 0;
}

TSessionRunner SignedInSession(TmsSMTPClient& Client, const TAppSettings& Account) {
    auto tokens = std::make_shared<TOAuthTokenKeeper>(std::make_unique<TKeychainStore>());
    Client.SetPassword(tokens->AccessToken(Account));
    return [tokens, Account, &Client](const std::function<void()>& Send) {
        SendWithAccessToken(Client, *tokens, Account, Send);
    };
}

} // namespace tarvo::cli
