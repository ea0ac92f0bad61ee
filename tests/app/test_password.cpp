// The login password: the keyring's when it holds one, else asked once per run and held in
// memory; never in the settings file. The sends run against a scripted peer on 127.0.0.1.
#include "app/dialogs/progress_window.h"
#include "app/keyring/keychain_store.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "securetest.h"
#include "support/scripted_peer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

const std::string Account = "ann@mail.example";

// A keeper over a fake keyring, with a prompt that records each question and answers Typed.
struct TKeeperFixture {
    explicit TKeeperFixture(TKeyringAnswer Mode, std::optional<TPasswordAnswer> Typed = {})
        : Store(new TFakeStore(Mode)), Keeper(std::unique_ptr<TPasswordStore>(Store),
                                              [this](const std::string&, bool CanRemember) {
                                                  Questions.push_back(CanRemember);
                                                  return Answer;
                                              }),
          Answer(std::move(Typed)) {}
    TFakeStore* Store;
    TPasswordKeeper Keeper;
    std::optional<TPasswordAnswer> Answer;
    std::vector<bool> Questions; // CanRemember of each question
};

// EHLO, AUTH PLAIN with ann's password, one accepted message, QUIT.
std::string LoginAndDelivery(const std::string& Password, const std::string& AuthReply = "235 ok") {
    const std::string ehlo = EhloOfferingPlain();
    const std::string auth = "C: " + AuthPlainLine("ann", Password) + "\nS: " + AuthReply + "\n";
    if (AuthReply != "235 ok")
        return ehlo + auth + "C: QUIT\nS: 221 bye\n";
    return ehlo + auth +
           "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<to@there.test>\nS: 250 ok\n"
           "C: DATA\nS: 354 go\nL: .\nS: 250 queued\nC: QUIT\nS: 221 bye\n";
}

// A compose window that logs in as ann over loopback, its keyring failing as in CI.
struct TLoginSend {
    TLoginSend() {
        Compose.Show();
        TMainForm& form = *Compose.Form;
        form.SetIndicatorForm(&Indicator);
        form.Passwords().SetStore(std::make_unique<TFakeStore>(kaUnavailable));
        form.FSettings.SmtpHost = "127.0.0.1";
        form.FSettings.Email = "me@here.test";
        form.FSettings.UserName = "ann";
        // Loopback only, so the test needs no TLS.
        form.smtpMain.SetAllowPlainTextAuth(true);
    }
    // Writes a message (a send that went through leaves a new, empty one) and sends it.
    void SendTo(const ScriptedPeer& Peer) { SendTo(Peer.Port()); }
    void SendTo(uint16_t Port) {
        TMainForm& form = *Compose.Form;
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.eSubject->setText(QStringLiteral("Hello"));
        form.mmoMain->setPlainText(QStringLiteral("Body"));
        form.FSettings.SmtpPort = Port;
        form.btnSend->click();
    }
    TmsWinsockScope Winsock;
    TComposeFixture Compose;
    TIndicatorForm Indicator;
};

} // namespace

class TestPassword : public QObject {
    Q_OBJECT

private slots:
    // The keyring's password is used and held: the keyring is read once, nobody is asked.
    void keyringPasswordIsHeld() {
        TKeeperFixture f(kaNotFound);
        f.Store->Kept[Account] = "from-keyring";
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("from-keyring"));
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("from-keyring"));
        QCOMPARE(f.Store->Reads, 1);
        QVERIFY(f.Questions.empty());
    }

    // Without a keyring: asked once, without the offer to remember; a decline asks again.
    void noKeyringAsksOncePerRun() {
        TKeeperFixture f(kaUnavailable);
        QCOMPARE(f.Keeper.Password(Account), std::nullopt);
        f.Answer = TPasswordAnswer{"typed", true};
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("typed"));
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("typed"));
        QCOMPARE(f.Questions, (std::vector<bool>{false, false}));
        QCOMPARE(f.Keeper.Password("bob@mail.example"), std::optional<std::string>("typed"));
        QCOMPARE(f.Questions.size(), std::size_t(3));
    }

    // A keyring that works but holds nothing: the offer to remember, kept only when ticked.
    void rememberInTheKeyring() {
        TKeeperFixture f(kaNotFound, TPasswordAnswer{"typed", false});
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("typed"));
        QVERIFY(f.Store->Kept.empty());
        TKeeperFixture g(kaNotFound, TPasswordAnswer{"typed", true});
        QCOMPARE(g.Keeper.Password(Account), std::optional<std::string>("typed"));
        QCOMPARE(g.Questions, std::vector<bool>{true});
        QCOMPARE(g.Store->Kept[Account], std::string("typed"));
    }

    // A refused password is asked for anew, also when the keyring still holds it; the new one
    // replaces it there.
    void refusedPasswordIsAskedAgain() {
        TKeeperFixture f(kaNotFound, TPasswordAnswer{"new", true});
        f.Store->Kept[Account] = "stale";
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("stale"));
        f.Keeper.Forget(Account);
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("new"));
        QCOMPARE(f.Store->Kept[Account], std::string("new"));
        QCOMPARE(f.Keeper.Password(Account), std::optional<std::string>("new"));
        QCOMPARE(f.Questions.size(), std::size_t(1));
    }

    // The real keyring store without a keyring (as in CI) or with one: no password for an
    // account nobody stored, and the wait comes back.
    void keychainWithoutEntry() {
        TKeychainStore store(QStringLiteral("tarvo-test"), 3000);
        const TStoredPassword read = store.Read("nobody@nowhere.invalid");
        QVERIFY(read.Answer != kaFound);
        QCOMPARE(read.Password, std::string());
    }

    // Without the keyring's module the store reads as no keyring, and keeping a password says
    // which module could not be loaded: the window asks instead of failing at its start.
    void keychainWithoutItsModule() {
        const QTemporaryDir noModules;
        const QByteArray before = qgetenv("TARVO_MODULE_DIR");
        qputenv("TARVO_MODULE_DIR", noModules.path().toLocal8Bit());
        TKeychainStore store(QStringLiteral("tarvo-test"), 3000);
        const TStoredPassword read = store.Read("nobody@nowhere.invalid");
        QString written;
        try {
            store.Write("nobody@nowhere.invalid", "secret");
        } catch (const Exception& e) {
            written = QString::fromStdString(e.Message());
        }
        qputenv("TARVO_MODULE_DIR", before);
        QCOMPARE(read.Answer, kaUnavailable);
        QVERIFY2(
            written.startsWith(QStringLiteral("The password could not be saved in the keyring: "
                                              "Cannot load ")) &&
                written.contains(noModules.path() + QStringLiteral("/libtarvo-keychain.so")),
            qPrintable(written));
    }

    // No keyring: the first send asks (no offer to remember), the second does not; the
    // password goes to the server and never into the settings file.
    void sendAsksOncePerRun() {
        TLoginSend send;
        TPasswordAnswerer answer("s3cret");
        ScriptedPeer first(LoginAndDelivery("s3cret"));
        send.SendTo(first);
        VERIFY_PEER_FOLLOWED(first);
        QCOMPARE(answer.Asked, 1);
        QVERIFY(!answer.OfferedRemember);
        QCOMPARE(answer.Prompt, std::string("&Password for ann on 127.0.0.1:"));

        ScriptedPeer second(LoginAndDelivery("s3cret"));
        send.SendTo(second);
        VERIFY_PEER_FOLLOWED(second);
        QCOMPARE(answer.Asked, 1);

        send.Compose.Form->close();
        const std::string saved = ReadFileBytes(send.Compose.ConfigFile());
        QVERIFY(saved.find("username=ann") != std::string::npos);
        QVERIFY(saved.find("s3cret") == std::string::npos);
    }

    // Cancel in the password dialog: nothing is sent, the window stays usable.
    void declinedPasswordSendsNothing() {
        TLoginSend send;
        TPasswordAnswerer answer(std::nullopt);
        send.SendTo(UnusedPort());
        QCOMPARE(answer.Asked, 1);
        QVERIFY(!send.Indicator.isVisible());
        QVERIFY(send.Compose.Form->isEnabled());
    }

    // A refused login is shown, and the next send asks for the password again.
    void refusedLoginAsksAgain() {
        TLoginSend send;
        TPasswordAnswerer answer("wrong");
        ScriptedPeer refusing(LoginAndDelivery("wrong", "535 5.7.8 Authentication failed"));
        TBoxSeen box;
        AnswerNextBox(box);
        send.SendTo(refusing);
        VERIFY_PEER_FOLLOWED(refusing);
        QCOMPARE(box.Text, QStringLiteral("535 5.7.8 Authentication failed."));

        ScriptedPeer again(LoginAndDelivery("wrong", "535 5.7.8 Authentication failed"));
        TBoxSeen second;
        AnswerNextBox(second);
        send.SendTo(again);
        VERIFY_PEER_FOLLOWED(again);
        QCOMPARE(answer.Asked, 2);
    }

    // A password command stands in for the keyring and the dialog, on every send; one that
    // fails is shown and sends nothing.
    void passwordCommandTakesThePlaceOfTheDialog() {
        TLoginSend send;
        TPasswordAnswerer answer("typed");
        send.Compose.Form->FSettings.PasswordCommand = "printf 'fr0m-cmd\\n'";
        ScriptedPeer first(LoginAndDelivery("fr0m-cmd"));
        send.SendTo(first);
        VERIFY_PEER_FOLLOWED(first);
        QCOMPARE(answer.Asked, 0);

        send.Compose.Form->FSettings.PasswordCommand = "exit 4";
        TBoxSeen box;
        AnswerNextBox(box);
        send.SendTo(UnusedPort());
        QCOMPARE(box.Text, QStringLiteral("The password command failed with exit status 4."));
        QCOMPARE(answer.Asked, 0);
        QVERIFY(!send.Indicator.isVisible());
        QVERIFY(send.Compose.Form->isEnabled());
    }
};

TARVO_APP_TEST(TestPassword)
#include "test_password.moc"
