// The keyboard: Ctrl+Enter sends, the desktop's standard shortcuts, Esc in the progress
// window, and one access key per control in every window.
#include "app/desktop_services/window_language.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/address_dialog.h"
#include "app/dialogs/progress_window.h"
#include "app/keyring/password_dialog.h"
#include "app/settings/first_start_dialog.h"
#include "app/settings/settings_dialog.h"
#include "apptest.h"
#include "mail/net/socket_binding.h"
#include "securetest.h"
#include "support/capture_server.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Gives the whole shortcut, not the bare letter: "&File" becomes "Alt+F", and so does "&file", so
// texts that differ only in case still collide. A text without a marked letter gives an empty
// string; a doubled "&&" is a literal ampersand and marks nothing.
QString Letter(const QString& Text) {
    const QKeySequence key = QKeySequence::mnemonic(Text);
    return key.isEmpty() ? QString() : key.toString();
}

// The access keys a window offers at once (hidden pages' controls are not reachable), with
// the texts that carry none; duplicates are listed under Repeated.
struct TAccessKeys {
    // Holds shortcuts such as "Alt+S", each once; the two lists below hold full control texts
    // instead, so that a failure message can name the culprit.
    QStringList Keys;
    QStringList Without;
    QStringList Repeated;
};

// Runs the texts of menu titles, buttons, labels and tabs through one lambda, so a clash between
// different sorts of control is found as well. The first text to use a key owns it; a later one
// with the same key goes to Repeated.
TAccessKeys AccessKeysOf(QWidget& Window) {
    TAccessKeys found;
    const auto take = [&found](const QString& text) {
        const QString key = Letter(text);
        if (key.isEmpty())
            found.Without << text;
        else if (found.Keys.contains(key))
            found.Repeated << text;
        else
            found.Keys << key;
    };
    // Only the titles in the menu bar compete with the window's controls. The items inside a menu
    // are checked by VerifyMenuKeys, menu by menu.
    if (auto* main = qobject_cast<QMainWindow*>(&Window))
        for (QAction* menu : main->menuBar()->actions())
            take(menu->text());
    // isVisibleTo asks whether the button would show if Window did, so this also works for a
    // dialog that was never shown, while controls on hidden pages drop out. A button without text
    // has nowhere to carry a key.
    for (QAbstractButton* button : Window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&Window) && !button->text().isEmpty())
            take(button->text());
    // A label's key moves the focus to its buddy, so a label without one is plain text and needs
    // no key.
    for (QLabel* label : Window.findChildren<QLabel*>())
        if (label->isVisibleTo(&Window) && label->buddy())
            take(label->text());
    // The tab titles count whichever page is in front, since they can be reached from each of
    // them.
    for (QTabBar* tabs : Window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            take(tabs->tabText(i));
    return found;
}

// A failed QVERIFY returns from this helper only: the failure is recorded, but the caller goes on
// to its next window.
void VerifyAccessKeys(QWidget& Window) {
    const TAccessKeys found = AccessKeysOf(Window);
    QVERIFY2(found.Without.isEmpty(), qPrintable(found.Without.join(", ")));
    QVERIFY2(found.Repeated.isEmpty(), qPrintable(found.Repeated.join(", ")));
    // Without this, a window in which no control was found would pass the two checks above.
    QVERIFY(!found.Keys.isEmpty());
}

// The items of Menu, each with its own key.
void VerifyMenuKeys(QMenu& Menu) {
    // Begun afresh for each menu, because a key needs to be unique only among the items that are
    // open together.
    QStringList keys, repeated, without;
    for (QAction* item : Menu.actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString key = Letter(item->text());
        if (key.isEmpty())
            without << item->text();
        else if (keys.contains(key))
            repeated << item->text();
        else
            keys << key;
    }
    QVERIFY2(without.isEmpty(), qPrintable(without.join(", ")));
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(", ")));
}

// From First, Tab moves through every visible control that takes the focus by Tab, each once,
// and back to First.
void VerifyTabCycle(QWidget& Window, QWidget* First) {
    // Key events follow the focus, and a widget has it only in the active window, so the window is
    // shown, activated and waited for before First is focused.
    Window.show();
    Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    QTRY_COMPARE(QApplication::activeWindow(), &Window);
    First->setFocus(Qt::TabFocusReason);
    QVERIFY(First->hasFocus());
    QList<QWidget*> wanted;
    for (QWidget* control : Window.findChildren<QWidget*>()) {
        // Of a group of radio buttons, Tab stops at the chosen one; the arrows move in it.
        auto* radio = qobject_cast<QRadioButton*>(control);
        if (radio && !radio->isChecked())
            continue;
        // A control with a focus proxy hands its focus on and would never be seen as the focus
        // widget itself. The comparison of windows leaves out children that are windows of their
        // own, such as dialogs, which Tab does not enter.
        if (control->isVisibleTo(&Window) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
            control->window() == &Window)
            wanted << control;
    }
    QList<QWidget*> reached{First};
    // The bound ends a walk that never comes back to First. With three controls including First,
    // the third Tab should return to it; the loop allows four.
    for (qsizetype step = 0; step <= wanted.size(); ++step) {
        // Where Tab types a tab, Ctrl+Tab moves on.
        auto* text = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
        // A read-only editor does not type the tab, so there plain Tab is sent, as for any other
        // control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        text && !text->tabChangesFocus() && !text->isReadOnly()
                            ? Qt::ControlModifier
                            : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now != nullptr);
        if (now == First)
            break;
        // Meeting a control again before First means a smaller ring, for example First, A, B, A,
        // which would never lead back.
        QVERIFY2(!reached.contains(now), qPrintable(now->objectName()));
        reached << now;
    }
    // Also catches the loop running out of steps without having returned.
    QCOMPARE(QApplication::focusWidget(), First);
    QStringList missed;
    // The class name is added because a control may have no object name, which would leave the
    // message empty.
    for (QWidget* control : std::as_const(wanted))
        if (!reached.contains(control))
            missed << control->objectName() + QLatin1Char('(') +
                          QString::fromLatin1(control->metaObject()->className()) +
                          QLatin1Char(')');
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(", ")));
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+Enter in the body sends the message; the body gets no line break from it.
    void ctrlEnterSends() {
        // Declared first so that it is destroyed last, after the server and the windows that use
        // sockets.
        TmsWinsockScope winsock;
        TCaptureServer server;
        TComposeFixture compose;
        compose.Show();
        TIndicatorForm indicator;
        TMainForm& form = *compose.Form;
        form.SetIndicatorForm(&indicator);
        // Points the send at the local capture server, on the port it reports.
        form.FSettings.SmtpHost = "127.0.0.1";
        form.FSettings.SmtpPort = server.Port();
        form.FSettings.Email = "me@here.test";
        form.eTo->setText(QStringLiteral("to@there.test"));
        form.eSubject->setText(QStringLiteral("Keys"));
        form.mmoMain->setPlainText(QStringLiteral("Sent by key"));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.mmoMain->setFocus();
        QTest::keyClick(form.mmoMain, Qt::Key_Return, Qt::ControlModifier);
        // The wait runs the event loop, which the send and the server's answer may need before the
        // message is counted.
        QTRY_COMPARE(server.Messages().size(), std::size_t{1});
        QVERIFY(server.Messages()[0].Data.find("\r\n\r\nSent by key\r\n") != std::string::npos);
        // The keypad's Enter too, on the next message.
        form.eTo->setText(QStringLiteral("to@there.test"));
        // The fields are filled again because a new message starts once the first has gone.
        form.eSubject->setText(QStringLiteral("Keys"));
        form.mmoMain->setPlainText(QStringLiteral("Sent by key"));
        // The form has to be active again before it can take the next key.
        QTRY_VERIFY(form.isActiveWindow());
        // Pressed in the subject this time, so the shortcut is shown to work outside the body too.
        // The server keeps its first message, hence a count of two.
        QTest::keyClick(form.eSubject, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QTRY_COMPARE(server.Messages().size(), std::size_t{2});
    }

    void standardShortcuts() {
        TComposeFixture compose;
        TMainForm& form = *compose.Form;
        const std::pair<QAction*, QKeySequence::StandardKey> keys[] = {
            {form.mnNew, QKeySequence::New},        {form.mnOpen, QKeySequence::Open},
            {form.mnSaveDraft, QKeySequence::Save}, {form.mnSaveAs, QKeySequence::SaveAs},
            {form.Exit1, QKeySequence::Quit},       {form.Content1, QKeySequence::HelpContents}};
        for (const auto& [action, key] : keys) {
            QVERIFY(!action->shortcuts().isEmpty());
            // Some platforms define no binding for a standard key such as Quit. There the action
            // only needs some shortcut; elsewhere its list must equal the platform's, order
            // included.
            if (!QKeySequence::keyBindings(key).isEmpty())
                QCOMPARE(action->shortcuts(), QKeySequence::keyBindings(key));
        }
    }

    void escapeInTheProgressWindowCancels() {
        TIndicatorForm form;
        int cancels = 0;
        form.OnCancel = [&cancels] { ++cancels; };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.btnCancel, Qt::Key_Escape);
        // Exactly one: a key handled by both the button and the window would count twice.
        QCOMPARE(cancels, 1);
    }

    // Every control that takes an access key has one, and no key is taken twice, in every
    // window and menu and in every language: a translation must not give two the same key.
    void oneAccessKeyPerControl_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "fr", "es", "fi"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void oneAccessKeyPerControl() {
        QFETCH(QString, language);
        const QLocale kept;
        // Installed before any window is built, so that their texts are made in this language, and
        // held until the end of the case.
        const TTranslations translations = InstallTranslations(UiLocale(language));
        TComposeFixture compose;
        compose.Show();
        VerifyAccessKeys(*compose.Form);
        for (QMenu* menu : compose.Form->findChildren<QMenu*>())
            VerifyMenuKeys(*menu);
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            // Checked page by page because two pages may share a key, while the tabs and the
            // buttons outside the pages must not clash with any page.
            for (int page = 0; page < dialog.pcSettings->count(); ++page) {
                dialog.pcSettings->setCurrentIndex(page);
                VerifyAccessKeys(dialog);
            }
        });
        TFirstStartForm first(*compose.Form);
        // Answers at once that there is no record, so the dialog makes no DNS query.
        first.SrvLookup = [](QObject*, const QString&, auto done) { done(std::nullopt); };
        VerifyAccessKeys(first);
        TMailAddressDlg address(compose.Form.get());
        VerifyAccessKeys(address);
        TAboutForm about(compose.Form.get(), [](const QUrl&) { return true; });
        VerifyAccessKeys(about);
        TIndicatorForm progress;
        // The progress window is expected to offer a single key, so it is counted rather than put
        // through VerifyAccessKeys.
        QCOMPARE(AccessKeysOf(progress).Keys.size(), 1);
        TPasswordForm password(compose.Form.get(), "ann@mail.example", true);
        VerifyAccessKeys(password);
        QLocale::setDefault(kept);
    }

    // Tab alone reaches every control of every window, and comes back round to the first.
    void tabReachesEveryControl() {
        TComposeFixture compose;
        compose.Show();
        VerifyTabCycle(*compose.Form, compose.Form->eTo);
        InSettingsDialog(*compose.Form, [](TSettingsForm& dialog) {
            for (int page = 0; page < dialog.pcSettings->count(); ++page) {
                dialog.pcSettings->setCurrentIndex(page);
                // The tab bar is on every page, so each page's round can start and end there.
                VerifyTabCycle(dialog, dialog.pcSettings->tabBar());
            }
        });
        TFirstStartForm first(*compose.Form);
        first.SrvLookup = [](QObject*, const QString&, auto done) { done(std::nullopt); };
        first.show();
        VerifyTabCycle(first, first.eName);
        TMailAddressDlg address(compose.Form.get());
        address.show();
        VerifyTabCycle(address, address.NameEdit);
        TPasswordForm password(compose.Form.get(), "ann@mail.example", true);
        password.show();
        VerifyTabCycle(password, password.ePassword);
        TAboutForm about(compose.Form.get(), [](const QUrl&) { return true; });
        about.show();
        VerifyTabCycle(about, about.btnOK);
    }
};

TARVO_APP_TEST(TestKeys)
#include "test_keys.moc"
