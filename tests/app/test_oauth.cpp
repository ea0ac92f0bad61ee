// OAuth2 sign-in and tokens against the tests' own authorization server on 127.0.0.1: the
// flow of the module (PKCE, the loopback redirect), the refresh token in the keyring, the
// refresh on expiry and on a refused token, once, and the ways a sign-in fails.
#include "app/oauth/browser.h"
#include "app/oauth/oauth_tokens.h"
#include "app/oauth/sign_in_box.h"
#include "app/settings/app_settings.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "apptest.h"
#include "mail/codec/codings.h"
#include "mail/net/socket_binding.h"
#include "mail/smtp/auth_exchange.h"
#include "mail/smtp/auth_methods.h"
#include "platform/streams.h"
#include "securetest.h"
#include "support/oauth_server.h"
#include "support/scripted_peer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// An account aimed at Server, its tokens kept in a fake keyring, its clock in Now.
struct TOAuthFixture {
    // The keyring is created first and then handed to Keeper, which owns it; Store stays behind as
    // a plain pointer for looking inside. The clock lambda captures this, so the fixture must not
    // be copied or moved.
    explicit TOAuthFixture(TKeyringAnswer Mode = kaNotFound)
        : Store(new TFakeStore(Mode)),
          Keeper(std::unique_ptr<TPasswordStore>(Store), NewOAuthFlow, [this] { return Now; }) {
        Account.SmtpHost = "smtp.example";
        Account.SmtpPort = 587;
        Account.UserName = "ann";
        Account.OAuth.ClientId = "tarvo-test";
        Account.OAuth.AuthorizeUrl = Server.AuthorizeUrl();
        Account.OAuth.TokenUrl = Server.TokenUrl();
        Account.OAuth.Scope = "smtp";
    }
    // Runs the whole sign-in with a script in the browser's place. The time limit only bounds a
    // hang, since the call returns as soon as the flow ends.
    void SignIn(int TimeoutSeconds = 20) {
        Keeper.SignIn(Account, CommandOpener(BrowserScript()), TimeoutSeconds);
    }
    // The error Action raises; a default one (no code, ekNone) when it raises none.
    template <class F> static std::optional<EOAuthError> ErrorOf(F Action) {
        // Only EOAuthError becomes a value. Any other exception passes through and fails the
        // calling test.
        try {
            Action();
        } catch (const EOAuthError& e) {
            return e;
        }
        // An action that raises nothing gives an empty optional, so a caller has to check for a
        // value before reading it.
        return std::nullopt;
    }

    OAuthServer Server;
    // Not owned: it points at the store held by Keeper and is valid only while Keeper keeps that
    // store. It has to be declared before Keeper, whose initializer uses it.
    TFakeStore* Store;
    // Seconds. Keeper reads it through the lambda at each call, so a test moves time on by adding
    // to it and never has to wait.
    int64_t Now = 1'000'000;
    TOAuthTokenKeeper Keeper;
    TAppSettings Account;
};

} // namespace

// Tests that need the server build a TOAuthFixture of their own, so tokens, clock and counters
// start afresh and the tests do not depend on their order.
class TestOAuth : public QObject {
    Q_OBJECT

private slots:
    // The browser comes back with a code; the verifier matches the challenge, the redirect is
    // 127.0.0.1's, and the refresh token goes into the keyring, never into the settings.
    void signInKeepsTheRefreshTokenInTheKeyring() {
        TOAuthFixture f;
        f.SignIn();
        // The server collects what it finds wrong with the requests. Comparing with an empty list
        // prints those findings when the test fails.
        QCOMPARE(f.Server.Failures(), std::vector<std::string>());
        QCOMPARE(f.Server.CodesTraded(), 1);
        QCOMPARE(f.Store->Kept[RefreshTokenKey(f.Account)], std::string("refresh-1"));
        QCOMPARE(f.Keeper.AccessToken(f.Account), std::string("access-1"));
        // The access token came with the sign-in itself, so asking for it right afterwards must
        // not cost a refresh.
        QCOMPARE(f.Server.Refreshes(), 0);
    }

    // A held token is used until a minute before it ends; then it is refreshed once, and the
    // new one is used from then on.
    void anExpiringTokenIsRefreshedOnce() {
        TOAuthFixture f;
        f.SignIn();
        // For a token that lasts 3600 seconds this leaves 61, just over the minute, so the held
        // one is still handed out.
        f.Now += 3600 - 61;
        QCOMPARE(f.Keeper.AccessToken(f.Account), std::string("access-1"));
        // Two seconds more leave 59, which is inside the last minute, so the next call has to
        // refresh.
        f.Now += 2;
        QCOMPARE(f.Keeper.AccessToken(f.Account), std::string("access-2"));
        // The second call checks that the new token is held with its own lifetime. If the old
        // expiry still counted, this would refresh again and the count below would be 2.
        QCOMPARE(f.Keeper.AccessToken(f.Account), std::string("access-2"));
        QCOMPARE(f.Server.Refreshes(), 1);
        // The server sent no new refresh token: the kept one stays.
        QCOMPARE(f.Store->Kept[RefreshTokenKey(f.Account)], std::string("refresh-1"));
    }

    // A later run starts from the keyring's refresh token alone.
    void aLaterRunRefreshesFromTheKeyring() {
        TOAuthFixture f;
        // No sign-in takes place, so Keeper holds no access token and has only this entry to start
        // from. The token it returns is the first one this server hands out, hence "access-1".
        f.Store->Kept[RefreshTokenKey(f.Account)] = "refresh-7";
        QCOMPARE(f.Keeper.AccessToken(f.Account), std::string("access-1"));
        QCOMPARE(f.Server.Refreshes(), 1);
    }

    // Case selects the branch in failures() by its exact text, so the two have to change together.
    // An empty Code means that the error carries none.
    void failures_data() {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Code");
        QTest::addColumn<QString>("SaysPart");
        QTest::newRow("revoked refresh token") << "revoked" << int(ekRefused) << "invalid_grant"
                                               << "sign in again";
        QTest::newRow("denied consent") << "denied" << int(ekRefused) << "access_denied"
                                        << "declined";
        QTest::newRow("browser never comes back") << "silent browser" << int(ekTimedOut) << ""
                                                  << "did not come back";
        QTest::newRow("canceled while the browser is out") << "cancel" << int(ekCanceled) << ""
                                                           << "canceled";
        QTest::newRow("not signed in") << "not signed in" << int(ekInput) << "not_signed_in"
                                       << "tarvo-cli login";
        QTest::newRow("no keyring: sign-in") << "no keyring sign-in" << int(ekInput) << ""
                                             << "password command";
        QTest::newRow("no keyring: send") << "no keyring send" << int(ekInput) << ""
                                          << "password command";
        QTest::newRow("token server down") << "server down" << int(ekNetwork) << ""
                                           << "could not be reached";
    }
    void failures() {
        QFETCH(QString, Case);
        QFETCH(int, Kind);
        QFETCH(QString, Code);
        QFETCH(QString, SaysPart);
        // Both rows without a keyring share this prefix. The store then answers that it is
        // unavailable, which has to be told apart from a keyring that merely has no entry.
        const bool noKeyring = Case.startsWith(QStringLiteral("no keyring"));
        TOAuthFixture f(noKeyring ? kaUnavailable : kaNotFound);
        // The default action is a full sign-in. The denied row and the sign-in without a keyring
        // use it as it stands; the other rows replace it.
        std::function<void()> action = [&] { f.SignIn(); };
        if (Case == QStringLiteral("revoked") || Case == QStringLiteral("server down")) {
            // Both rows need a refresh token in the keyring, as otherwise AccessToken would stop
            // at "not signed in" without asking the server.
            f.Store->Kept[RefreshTokenKey(f.Account)] = "refresh-1";
            f.Server.Revoke();
            // The revocation above plays no part in this row: the token address now points at a
            // port taken from UnusedPort, so the request never reaches the test server.
            if (Case == QStringLiteral("server down"))
                f.Account.OAuth.TokenUrl =
                    "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/token";
            action = [&] { f.Keeper.AccessToken(f.Account); };
        } else if (Case == QStringLiteral("denied")) {
            f.Server.DenyConsent();
        } else if (Case == QStringLiteral("silent browser")) {
            action = [&] {
                // The opener does nothing, so no redirect arrives. The limit of one second keeps
                // the row short and is what ends the wait.
                f.Keeper.SignIn(
                    f.Account, [](const std::string&) {}, 1);
            };
        } else if (Case == QStringLiteral("cancel")) {
            action = [&] {
                // The timer is started from the opener, so Cancel comes once the wait for the
                // browser has begun. It can fire only because SignIn runs the event loop while
                // waiting. The limit of 20 seconds is far enough away that the end must come from
                // Cancel.
                f.Keeper.SignIn(
                    f.Account,
                    [&](const std::string&) { QTimer::singleShot(50, [&] { f.Keeper.Cancel(); }); },
                    20);
            };
        } else if (Case == QStringLiteral("not signed in") ||
                   Case == QStringLiteral("no keyring send")) {
            // The two rows make the same call and differ only in the fixture's keyring: an empty
            // one gives "not_signed_in", an unavailable one an error without a code.
            action = [&] { f.Keeper.AccessToken(f.Account); };
        }
        const std::optional<EOAuthError> error = TOAuthFixture::ErrorOf(action);
        // Has to come before the reads below, because an action that raised nothing leaves the
        // optional empty.
        QVERIFY(error);
        QCOMPARE(int(error->Kind()), Kind);
        QCOMPARE(QString::fromStdString(error->Code()), Code);
        QVERIFY2(error->Message().find(SaysPart.toStdString()) != std::string::npos, error->what());
        // Nothing half done is kept: no token in the keyring unless one was there before.
        if (Case != QStringLiteral("revoked") && Case != QStringLiteral("server down"))
            QVERIFY(f.Store->Kept.empty());
        // Holds for the failing rows too: whatever went wrong, the requests that did reach the
        // server were well formed.
        QCOMPARE(f.Server.Failures(), std::vector<std::string>());
    }

    // A token the server refuses is refreshed and the session tried again, once: a second
    // refusal is the send's error. The scripted server checks each token in its mechanism's
    // string, and answers a refused one as the mechanism says.
    void aRefusedTokenIsRefreshedAndTriedOnce_data() {
        QTest::addColumn<QString>("Offered");
        QTest::addColumn<int>("Refusals");
        QTest::addColumn<int>("Refreshes");
        QTest::addColumn<bool>("Sent");
        // Two offers with three outcomes each give six rows. Offered is the list that the scripted
        // server announces after EHLO.
        for (const char* offered : {"XOAUTH2", "XOAUTH2 OAUTHBEARER PLAIN"}) {
            // Microsoft's servers offer XOAUTH2 alone; where both are, OAUTHBEARER goes.
            const QString name =
                QString::fromLatin1(offered).contains(QStringLiteral("OAUTHBEARER"))
                    ? QStringLiteral("OAUTHBEARER")
                    : QStringLiteral("XOAUTH2 only");
            QTest::addRow("%s: accepted", qPrintable(name)) << offered << 0 << 0 << true;
            QTest::addRow("%s: refused once", qPrintable(name)) << offered << 1 << 1 << true;
            // Two refusals still mean one refresh: after the second the error is passed on and no
            // third token is fetched.
            QTest::addRow("%s: refused twice", qPrintable(name)) << offered << 2 << 1 << false;
        }
    }
    void aRefusedTokenIsRefreshedAndTriedOnce() {
        QFETCH(QString, Offered);
        QFETCH(int, Refusals);
        QFETCH(int, Refreshes);
        QFETCH(bool, Sent);
        TOAuthFixture f;
        f.Account.SmtpHost = "127.0.0.1"; // the token is kept for the user at this host
        // Gives the account "access-1"; a refresh later gives "access-2". The script relies on
        // this numbering.
        f.SignIn();
        // Decides which mechanism the script expects. When both are offered, a client that chose
        // XOAUTH2 would break the script.
        const bool bearer = Offered.contains(QStringLiteral("OAUTHBEARER"));
        // Each session after the first on a connection of its own.
        ScriptedPeer peer([&](uint16_t Port) {
            // Writes the opening of one session up to the AUTH command. Session n has to present
            // "access-n", so a second try with the old token does not match. The OAUTHBEARER
            // string contains the port, which is why the script is built in this callback, where
            // the port is known.
            const auto login = [&](int Session) {
                const std::string token = "access-" + std::to_string(Session);
                return "S: 220 ready\nC: EHLO " + ClientHelloName() + "\nS: 250-hi\nS: 250 AUTH " +
                       Offered.toStdString() + "\nC: AUTH " +
                       (bearer
                            ? "OAUTHBEARER " +
                                  EncodeBase64(OAuthBearerResponse("ann", "127.0.0.1", Port, token))
                            : "XOAUTH2 " + EncodeBase64(XOAuth2Response("ann", token))) +
                       "\n";
            };
            std::string script;
            // One refused session per round. The server's 334 has to be answered before the 535
            // comes, with "AQ==" for OAUTHBEARER and an empty line for XOAUTH2. The client then
            // quits, and a new try starts on a new connection.
            for (int session = 1; session <= std::min(Refusals, 2); ++session)
                script += std::string(session > 1 ? "X\nA\n" : "") + login(session) +
                          "S: 334 eyJzdGF0dXMiOiI0MDEifQ==\nC: " + (bearer ? "AQ==" : "") +
                          "\nS: 535 5.7.8 Username and Password not accepted\nC: QUIT\nS: 221 "
                          "bye\n";
            // The accepted session. With one refusal it is the second connection and expects
            // "access-2". With two refusals it is left out, so the script has no place for a third
            // try.
            if (Refusals < 2)
                script += std::string(Refusals > 0 ? "X\nA\n" : "") + login(Refusals + 1) +
                          "S: 235 ok\nC: MAIL FROM:<ann@here.test>\nS: 250 ok\nC: RCPT "
                          "TO:<to@there.test>\nS: 250 ok\nC: DATA\nS: 354 go\nL: .\nS: 250 "
                          "queued\nC: QUIT\nS: 221 bye\n";
            return script;
        });
        TmsWinsockScope winsock;
        TMemoryStream text;
        const std::string message = "Subject: hi\r\n\r\nbody\r\n";
        text.Write(message.data(), static_cast<int64_t>(message.size()));
        // The port is known only once the peer exists, so it is set here, before ApplySmtpSettings
        // copies the account. The token saved above is still found, because its key names the user
        // and the host but not the port.
        f.Account.SmtpPort = peer.Port();
        TmsSMTPClient client;
        ApplySmtpSettings(client, f.Account);
        client.SetAllowPlainTextAuth(true); // loopback: no TLS needed
        client.SetMailFrom("ann@here.test");
        client.RecipientList().Add("to@there.test");
        client.SetMessageStream(&text);
        bool sent = true;
        try {
            SendWithAccessToken(client, f.Keeper, f.Account, [&] {
                // Writing the message left the position at its end, so even the first try has to
                // go back to the start. Doing it inside the action covers the repeated try as
                // well.
                text.SetPosition(0);
                client.Send();
            });
        } catch (const EmsServerError& e) {
            // The final refusal has to reach the caller as the server's own reply, code included.
            // Any other error is reported as a failure by the handler below.
            QCOMPARE(e.ReplyCode(), 535);
            sent = false;
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // Comes before the other checks, because the script has to be played to its end before its
        // findings mean anything. A client that stops early fails here.
        QVERIFY(peer.WaitFinished());
        QCOMPARE(peer.Failures(), std::vector<std::string>());
        QCOMPARE(sent, Sent);
        QCOMPARE(f.Server.Refreshes(), Refreshes);
    }

    // Only a refusal of the login itself leads to a refresh.
    void otherErrorsAreNotRetried_data() {
        QTest::addColumn<QString>("Reply");
        QTest::addColumn<bool>("AtAuth");
        QTest::newRow("534 at AUTH") << "534 5.7.9 Please log in with your web browser" << true;
        QTest::newRow("535 after AUTH") << "535 5.7.8 no" << false;
        QTest::newRow("454 at AUTH") << "454 4.7.0 Temporary authentication failure" << true;
    }
    void otherErrorsAreNotRetried() {
        QFETCH(QString, Reply);
        QFETCH(bool, AtAuth);
        TOAuthFixture f;
        f.SignIn();
        TmsSMTPClient client;
        int tries = 0;
        QVERIFY_THROWS_EXCEPTION(EmsServerError,
                                 SendWithAccessToken(client, f.Keeper, f.Account, [&] {
                                     // No connection is made: the action itself raises the reply,
                                     // marked with the step it is meant to come from. Counting the
                                     // calls shows whether a second try was made.
                                     ++tries;
                                     EmsServerError error(Reply.toStdString());
                                     if (AtAuth)
                                         error.SetStep(ssAuth);
                                     else
                                         error.SetStep(ssMail);
                                     throw error;
                                 }));
        QCOMPARE(tries, 1);
        QCOMPARE(f.Server.Refreshes(), 0);
    }

    // The word "error" in the Authorize column is a marker for rows whose settings OAuthEndpoints
    // has to refuse; the columns after it are then empty.
    void endpoints_data() {
        QTest::addColumn<QString>("Provider");
        QTest::addColumn<QString>("TokenUrl");
        QTest::addColumn<QString>("ClientId");
        QTest::addColumn<QString>("Authorize");
        QTest::addColumn<QString>("Scope");
        QTest::addColumn<QString>("Mechanism");
        QTest::newRow("google") << "google"
                                << ""
                                << "id"
                                << "https://accounts.google.com/o/oauth2/v2/auth"
                                << "https://mail.google.com/"
                                << "oauthbearer";
        QTest::newRow("microsoft, any letter case")
            << "Microsoft"
            << ""
            << "id"
            << "https://login.microsoftonline.com/common/oauth2/v2.0/authorize"
            << "https://outlook.office.com/SMTP.Send offline_access"
            << "xoauth2";
        QTest::newRow("own endpoints") << ""
                                       << "https://t.example/token"
                                       << "id"
                                       << ""
                                       << ""
                                       << "oauthbearer";
        QTest::newRow("no client ID") << "google"
                                      << ""
                                      << ""
                                      << "error"
                                      << ""
                                      << "";
        QTest::newRow("unknown provider") << "yahoo"
                                          << ""
                                          << "id"
                                          << "error"
                                          << ""
                                          << "";
    }
    void endpoints() {
        QFETCH(QString, Provider);
        QFETCH(QString, TokenUrl);
        QFETCH(QString, ClientId);
        QFETCH(QString, Authorize);
        QFETCH(QString, Scope);
        QFETCH(QString, Mechanism);
        // The values go in by position: provider, client ID, secret, authorization address, token
        // address, scope. A new member in the middle of TOAuthSettings would shift them.
        TOAuthSettings settings{
            Provider.toStdString(), ClientId.toStdString(), "", "", TokenUrl.toStdString(), ""};
        // True for every row, including those with no client ID or an unknown provider. Such
        // settings still count as OAuth2, and the mistake shows up as an error from
        // OAuthEndpoints.
        QVERIFY(settings.Used());
        if (Authorize == QStringLiteral("error")) {
            QVERIFY_THROWS_EXCEPTION(EOAuthError, OAuthEndpoints(settings));
            // Leaves before the mechanism check, for which these rows have no expected value.
            return;
        }
        if (TokenUrl.isEmpty()) {
            const TOAuthEndpoints endpoints = OAuthEndpoints(settings);
            QCOMPARE(QString::fromStdString(endpoints.AuthorizeUrl), Authorize);
            QCOMPARE(QString::fromStdString(endpoints.Scope), Scope);
        } else {
            // Its own token endpoint, but no authorization endpoint: not enough to sign in.
            QVERIFY_THROWS_EXCEPTION(EOAuthError, OAuthEndpoints(settings));
        }
        // Also reached by the row whose endpoints are refused: with no provider named, the
        // mechanism is still settled and is "oauthbearer".
        QCOMPARE(QString::fromStdString(std::string(OAuthMechanism(settings))), Mechanism);
    }

    // An account that signs in with OAuth2 logs in with its token, in the provider's mechanism
    // unless the settings name a method.
    void theLoginTakesTheProvidersMechanism_data() {
        QTest::addColumn<QString>("Provider");
        QTest::addColumn<QString>("Auth");
        QTest::addColumn<int>("Method");
        QTest::newRow("microsoft") << "microsoft"
                                   << "auto" << int(amXOAuth2);
        QTest::newRow("google") << "google"
                                << "auto" << int(amOAuthBearer);
        QTest::newRow("named method stays") << "google"
                                            << "xoauth2" << int(amXOAuth2);
        // Without a provider there is nothing to pick a mechanism by, so the method stays
        // automatic. The password must still be marked as a token.
        QTest::newRow("own endpoints: auto, with a token") << ""
                                                           << "auto" << int(amAuto);
    }
    void theLoginTakesTheProvidersMechanism() {
        QFETCH(QString, Provider);
        QFETCH(QString, Auth);
        QFETCH(int, Method);
        TOAuthFixture f;
        f.Account.Auth = Auth.toStdString();
        // The fixture's own addresses remain set next to the provider, so the rows also show that
        // the provider's name alone decides the mechanism.
        f.Account.OAuth.Provider = Provider.toStdString();
        TmsSMTPClient client;
        ApplySmtpSettings(client, f.Account);
        QVERIFY(client.PasswordIsToken());
        QCOMPARE(int(client.AuthMethod()), Method);
        // A password account is left as it was.
        f.Account.OAuth = {};
        // A new client is needed, because the first one is already marked as holding a token and
        // could not show that the mark is missing.
        TmsSMTPClient plain;
        ApplySmtpSettings(plain, f.Account);
        QVERIFY(!plain.PasswordIsToken());
    }

    // The OAuth2 keys go to the settings file and come back; the tokens never do.
    void theSettingsKeepTheClientButNoToken() {
        // Saving, reading and signing in can all raise. Catching here puts the error's text into
        // the test's result.
        try {
            KeepTheClientButNoToken();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

private:
    // Stands outside the private slots, so Qt Test does not run it as a test of its own.
    void KeepTheClientButNoToken() {
        TempDir dir;
        const std::string file = dir.File("tarvo.ini");
        TOAuthFixture f;
        // Provider, client ID and secret have to survive the round trip, and the three empty
        // fields have to come back empty.
        f.Account.OAuth = {"google", "client-1", "secret-1", "", "", ""};
        SaveAppSettings(file, f.Account);
        QCOMPARE(ReadAppSettings(file).OAuth, f.Account.OAuth);
        // The provider stays "google", yet the sign-in goes to the test server, because addresses
        // given in the settings take the place of the provider's.
        f.Account.OAuth.AuthorizeUrl = f.Server.AuthorizeUrl();
        f.Account.OAuth.TokenUrl = f.Server.TokenUrl();
        f.Account.OAuth.ClientId = "tarvo-test";
        f.Account.OAuth.ClientSecret = {};
        // Has to come before the second save: only now are there tokens that could end up in the
        // file.
        f.SignIn();
        SaveAppSettings(file, f.Account);
        const std::string text = ReadFileBytes(file);
        // Finding the client ID first proves that the file was written with these settings.
        // Without it the two checks for missing tokens would also pass on an empty file.
        QVERIFY(text.find("oauthclientid=tarvo-test") != std::string::npos);
        QVERIFY(text.find("refresh-") == std::string::npos);
        QVERIFY(text.find("access-") == std::string::npos);
    }
};

TARVO_APP_TEST(TestOAuth)

// The sign-in box of the settings dialog: Sign in runs the flow with the account as edited,
// Cancel ends a wait for a browser that never comes back.
class TestOAuthSignInBox : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test, failed ones included. If the variable stayed set, the
    // next test could start the script as its browser.
    void cleanup() { qunsetenv("TARVO_BROWSER"); }

    void signsInWithTheAccountAsEdited() {
        OAuthServer server;
        TComposeFixture compose;
        TFakeStore* store = new TFakeStore;
        // Ownership passes to the form's token keeper. The plain pointer is kept for reading the
        // store and is valid as long as compose lives and the store is not replaced.
        compose.Form->Tokens().SetStore(std::unique_ptr<TPasswordStore>(store));
        compose.Form->FSettings.OAuth.AuthorizeUrl = server.AuthorizeUrl();
        compose.Form->FSettings.OAuth.TokenUrl = server.TokenUrl();
        // The real opener is used here, and this variable makes it start the script in place of a
        // browser. It has to be set before the click.
        qputenv("TARVO_BROWSER", QByteArray::fromStdString(BrowserScript()));
        TSettingsForm dialog(*compose.Form);
        dialog.FormShow();
        dialog.eSMTP->setText(QStringLiteral("smtp.example"));
        dialog.ePort->setText(QStringLiteral("587"));
        dialog.eUserName->setText(QStringLiteral("ann@example.test"));
        // Typed into the dialog only and not saved, so a successful sign-in shows that the flow
        // used the edited values and not the form's settings.
        dialog.gbOAuth->eClientId->setText(QStringLiteral("tarvo-test"));
        dialog.gbOAuth->TimeoutSeconds = 10; // a hang fails the test, not the run
        // A click on a disabled button does nothing, so this check gives a clearer failure than
        // the label comparison would.
        QVERIFY(dialog.gbOAuth->btnSignIn->isEnabled());
        // Returns only when the sign-in has ended, which is why the label can be read on the next
        // line without waiting.
        QTest::mouseClick(dialog.gbOAuth->btnSignIn, Qt::LeftButton);
        QCOMPARE(dialog.gbOAuth->lblSignIn->text(),
                 QStringLiteral("Signed in as ann@example.test@smtp.example."));
        // The key is "oauth2:", the user name, an at sign and the host. This user name has an at
        // sign of its own, hence the two.
        QCOMPARE(store->Kept["oauth2:ann@example.test@smtp.example"], std::string("refresh-1"));
        QCOMPARE(server.Failures(), std::vector<std::string>());
        // The window's next send of the account uses the token held now.
        TAppSettings account = dialog.EditedSettings();
        // An absent password becomes an empty string through value_or, so it fails the comparison
        // instead of raising an exception.
        QCOMPARE(compose.Form->LoginPassword(account).value_or(""), std::string("access-1"));
    }

    void cancelEndsTheWait() {
        OAuthServer server;
        TComposeFixture compose;
        compose.Form->Tokens().SetStore(std::make_unique<TFakeStore>());
        compose.Form->FSettings.UserName = "ann";
        compose.Form->FSettings.OAuth = {
            "", "tarvo-test", "", server.AuthorizeUrl(), server.TokenUrl(), ""};
        TSettingsForm dialog(*compose.Form);
        dialog.FormShow();
        dialog.ePort->setText(QStringLiteral("587"));
        dialog.gbOAuth->TimeoutSeconds = 10; // a hang fails the test, not the run
        // The window's opener records the page and opens nothing: no browser comes back.
        QTimer::singleShot(100, &dialog, [&] {
            // Runs inside the wait started by the click below, so it has to be scheduled first.
            // The same button now cancels. If its text is wrong, the comparison leaves the lambda
            // without clicking, and the time limit ends the wait.
            QCOMPARE(dialog.gbOAuth->btnSignIn->text(), QStringLiteral("Cancel sign-&in"));
            QTest::mouseClick(dialog.gbOAuth->btnSignIn, Qt::LeftButton);
        });
        QTest::mouseClick(dialog.gbOAuth->btnSignIn, Qt::LeftButton);
        QCOMPARE(dialog.gbOAuth->lblSignIn->text(), QStringLiteral("Not signed in: canceled."));
        // The button has to return to its first text, so that another sign-in can be started after
        // the canceled one.
        QCOMPARE(dialog.gbOAuth->btnSignIn->text(), QStringLiteral("Sign &in…"));
        QCOMPARE(compose.Opened.size(), std::size_t(1));
        // The page was asked for with a PKCE challenge, so the flow really had begun and was
        // canceled while waiting.
        QVERIFY(compose.Opened.front().toString().contains(QStringLiteral("code_challenge=")));
        QCOMPARE(server.CodesTraded(), 0);
    }
};

TARVO_APP_TEST(TestOAuthSignInBox)
#include "test_oauth.moc"
