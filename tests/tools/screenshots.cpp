// Takes a picture of every window into a folder, for looking at the look: the compose window
// at its opening size, larger and at its minimum, the settings pages, the first start, the
// progress, about, password and Test connection windows, the close prompt's box, and the
// outbox: its status line, its window, Send at… and the box that offers to keep a message.
// Usage: tarvo_screenshots FOLDER [--dark] [--language LANG] [-reverse]; QT_SCALE_FACTOR=2 for
// a 2x screen, Qt's -reverse for a right-to-left layout.
#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/compose/outbox_panel.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/outbox_window.h"
#include "app/dialogs/progress_window.h"
#include "app/dialogs/send_at_dialog.h"
#include "app/keyring/password_dialog.h"
#include "app/settings/connection_test_window.h"
#include "app/settings/first_start_dialog.h"
#include "app/settings/settings_dialog.h"
#include "app/spelling/spell_checking.h"
#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "mail/net/socket_binding.h"
#include "tool_windows.h"

#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>

using namespace tarvo;

namespace {

// Set once in main before the first picture; Shoot and ShootSpelling build their file names from
// it.
QString Folder;

// Showing a window posts further events for layout and painting, so one round may not be enough.
// Each round returns when nothing is pending or after about 10 ms, so this takes roughly 200 ms at
// most and is no fixed delay.
void Settle() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Leaves the window shown; callers hide it when they are done. grab() renders the widget itself,
// so windows lying over it do not matter and the frame is not in the picture. The printed size is
// in logical pixels: at a scale factor of 2, a window reported as 400x300 gives a file of 800x600.
void Shoot(QWidget& Window, const QString& Name) {
    Window.show();
    Settle();
    const QString file = Folder + QLatin1Char('/') + Name + QStringLiteral(".png");
    Window.grab().save(file);
    std::printf("%s %dx%d\n", qPrintable(file), Window.width(), Window.height());
}

QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
    // The disabled shades have to come after the calls above, because setColor without a group
    // sets the colour for all groups and would overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// A few kept messages: one that waits after a refused connection, one scheduled, one the
// server may have taken and one given up on.
void FillOutbox(const TOutbox& Outbox) {
    // One reading of the time serves all four messages, so their next tries are exactly as far
    // apart as the table says: 300 is five minutes from now, 86400 a day.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* To;
        const char* Subject;
        TOutboxState State;
        int Tries;
        const char* Error;
        qint64 NextInSeconds;
    } kept[] = {
        {"ann@example.org", "The plan for Monday", TOutboxState::Waiting, 3,
         "Cannot connect to smtp.example.org port 587: Connection refused", 300},
        {"bob@example.org", "Happy birthday!", TOutboxState::Waiting, 0, "", 86400},
        {"team@example.org", "Minutes of the meeting", TOutboxState::NeedsChecking, 1,
         "The server did not confirm the message; it may have been delivered.", 0},
        {"old@example.net", "Old address", TOutboxState::Failed, 121,
         "Cannot connect to mail.example.net port 25: Connection timed out", 0},
    };
    for (const auto& item : kept) {
        TOutgoing message;
        message.Text = std::string("Subject: ") + item.Subject + "\r\n\r\nHello\r\n";
        message.Entry.Sender = "me@example.org";
        message.Entry.Recipients = {item.To};
        message.Entry.Subject = item.Subject;
        message.Entry.NextTry = now.addSecs(item.NextInSeconds);
        // Keep stores the message first; the entry is then read back, given its state, tries and
        // error, and saved, so the changes land on the stored record.
        TOutboxEntry entry = Outbox.Read(Keep(Outbox, message, now));
        entry.State = item.State;
        entry.Tries = item.Tries;
        entry.LastError = item.Error;
        Outbox.Save(entry);
    }
}

// Takes the picture of the modal box that Show brings up, then closes it (its Cancel).
void ShootModal(const QString& Name, const std::function<void()>& Show) {
    // The timer is set before Show because Show blocks while its box is open; the box's own event
    // loop then fires it. It looks only once: if no modal box is up at that moment, there is no
    // picture and nothing gets closed. Closing the box is what lets Show return.
    QTimer::singleShot(300, [Name] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            Shoot(*modal, Name);
            modal->close();
        }
    });
    Show();
}

// Misspelt words underlined in the subject and the body, and the body's context menu on one of
// them, the screen around both taken whole since the menu is a window of its own.
void ShootSpelling(TMainForm& Form) {
    // Kept to be put back at the end, since the compose window is photographed again later for the
    // outbox status.
    const QString subject = Form.eSubject->text();
    const QString body = Form.mmoMain->toPlainText();
    Form.eSubject->setText(QStringLiteral("The plan for Munday"));
    Form.mmoMain->setPlainText(
        QStringLiteral("Hello Ann,\n\nthe plan is atached; I hope you recieve it before the "
                       "meeting.\n\n> Quoted lines are left alone: teh, wrod.\n"
                       "See https://example.org/plann or write to ann@exmple.org.\n\nBob"));
    // Without an en_US dictionary the language stays as it was, and the pictures are taken all the
    // same.
    if (Form.Spelling().Speller().Languages().contains(QStringLiteral("en_US")))
        Form.Spelling().ChooseLanguage(QStringLiteral("en_US"));
    Shoot(Form, QStringLiteral("compose-spelling"));
    QTextCursor word = Form.mmoMain->document()->find(QStringLiteral("recieve"));
    // find() returns a cursor with the word selected. Two characters past its start lies inside
    // the word, between "re" and "cieve", so the point is clearly on it and not at its edge.
    word.setPosition(word.selectionStart() + 2);
    // cursorRect gives viewport coordinates, so the viewport, not the editor, has to map the point
    // to the screen for the popup.
    const QPoint at = Form.mmoMain->cursorRect(word).center();
    const std::unique_ptr<QMenu> menu = Form.Spelling().BodyMenu(at);
    // popup() returns at once, where exec() would block until the menu closes and leave no chance
    // to take the picture.
    menu->popup(Form.mmoMain->viewport()->mapToGlobal(at));
    Settle();
    const QRect around = Form.frameGeometry().united(menu->frameGeometry());
    const QString file = Folder + QStringLiteral("/compose-spelling-menu.png");
    // Window 0 means the whole screen, cut down to the area around both windows, so anything else
    // lying over that area shows up in the picture too.
    Form.screen()
        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
        .save(file);
    std::printf("%s %dx%d\n", qPrintable(file), around.width(), around.height());
    menu->hide();
    // This menu is only borrowed, so it is hidden and not deleted. It is wanted alone, so grab()
    // is enough and no screen picture is needed.
    QMenu* languages = Form.Spelling().Menu();
    languages->popup(Form.mmoMain->viewport()->mapToGlobal(at));
    Settle();
    const QString list = Folder + QStringLiteral("/spelling-menu.png");
    languages->grab().save(list);
    std::printf("%s\n", qPrintable(list));
    languages->hide();
    Form.eSubject->setText(subject);
    Form.mmoMain->setPlainText(body);
}

} // namespace

int main(int argc, char** argv) {
    TTarvoApplication app(argc, argv);
    // Read from the application and not from argv, since Qt has by then taken out the options it
    // handles itself, such as -reverse. The folder has to be the first argument left.
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tarvo_screenshots FOLDER [--dark] [--language LANG]\n");
        return 2;
    }
    Folder = args[1];
    QDir().mkpath(Folder);
    if (args.contains(QStringLiteral("--dark"))) {
        // Fusion paints from the palette, while a platform's native style may keep colours of its
        // own and show the dark palette only in part.
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(DarkPalette());
    }
    TToolWindows tool(args);
    TMainForm& form = tool.Form;
    TIndicatorForm& progress = tool.Progress;
    const QTemporaryDir& home = tool.Home;
    form.mmoMain->setPlainText(
        QStringLiteral("Hello Ann,\n\nthe plan is attached; a long line follows so that the "
                       "editor wraps it on screen while the message keeps it as one line.\n\n"
                       "Bob"));
    // The attachment is made in the tool's temporary home, so the pictures need no file of the
    // user's and it disappears with tool.
    const QString attachment = home.filePath(QStringLiteral("plan.pdf"));
    QFile pdf(attachment);
    if (pdf.open(QIODevice::WriteOnly))
        pdf.write(QByteArray(48000, 'x'));
    // Closed before attaching, so that all 48000 bytes are on disk when the form looks at the
    // file.
    pdf.close();
    form.AttachFiles({attachment});
    Shoot(form, QStringLiteral("compose-opening"));
    form.resize(form.size() + QSize(300, 200));
    Shoot(form, QStringLiteral("compose-larger"));
    form.resize(form.minimumSizeHint());
    Shoot(form, QStringLiteral("compose-minimum"));
    // Prints the size asked for beside the size reached, as the window system or the layout may
    // not grant the minimum.
    std::printf("minimum %dx%d, shown %dx%d\n", form.minimumSizeHint().width(),
                form.minimumSizeHint().height(), form.width(), form.height());
    // Back to the opening size, or the spelling pictures would be taken in the smallest window.
    form.resize(form.OpeningSize());
    ShootSpelling(form);

    TSettingsForm settings(form);
    // Follows the number of pages, so a new settings page gets its picture without a change here.
    // File numbers start at 1: index 0 becomes settings-1.
    for (int page = 0; page < settings.pcSettings->count(); ++page) {
        settings.show();
        settings.pcSettings->setCurrentIndex(page);
        Shoot(settings, QStringLiteral("settings-%1").arg(page + 1));
    }
    settings.hide();

    TFirstStartForm first(form);
    // Answers at once that nothing was found, so no DNS query goes out and the picture does not
    // depend on the network. It has to be in place before ProposeServer is called.
    first.SrvLookup = [](QObject*, const QString&, auto done) { done(std::nullopt); };
    first.eName->setText(QStringLiteral("Ann Example"));
    first.eAddress->setText(QStringLiteral("ann@gmail.com"));
    first.ProposeServer();
    Shoot(first, QStringLiteral("first-start"));
    first.hide();

    // The link opener claims success without opening anything, so no browser starts.
    TAboutForm about(&form, [](const QUrl&) { return true; });
    Shoot(about, QStringLiteral("about"));
    about.hide();

    progress.lblAction->setText(TMainForm::tr("Sending the message\u2026"));
    progress.SetGauge(42);
    Shoot(progress, QStringLiteral("progress"));
    progress.hide();

    // Port 9 on the loopback: refused at once, so the verdict shows.
    TAppSettings refused = form.AppSettings();
    // Changed in a local copy, so the compose window keeps its own settings for the pictures that
    // follow.
    refused.SmtpHost = "127.0.0.1";
    refused.SmtpPort = 9;
    TConnectionForm check(&form, refused, std::string());
    Shoot(check, QStringLiteral("test-connection"));
    check.hide();

    TPasswordForm password(&form, "ann@smtp.gmail.com", true);
    Shoot(password, QStringLiteral("password"));
    password.hide();

    // Built here and merely shown, so it does not block as a prompt run with exec() would, and
    // Shoot can treat it like the other windows. Its texts are plain literals and stay English
    // whatever --language says.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("The message has changes that were neither sent nor saved.\n"
                                   "Save it as a draft?"),
                    QMessageBox::NoButton, &form);
    box.addButton(QStringLiteral("&Save draft"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    Shoot(box, QStringLiteral("close-prompt"));
    box.hide();

    TOutboxPanel& outbox = form.Outbox();
    FillOutbox(outbox.Runner().Outbox());
    // FillOutbox writes to the outbox directly, so the signal is raised by hand to let its
    // listeners show the new messages before the next picture.
    emit outbox.Runner().Changed();
    Shoot(form, QStringLiteral("compose-outbox-status"));
    TOutboxForm& list = outbox.ShowOutbox();
    Shoot(list, QStringLiteral("outbox"));
    list.hide();
    TSendAtDialog at(&form);
    Shoot(at, QStringLiteral("send-at"));
    at.hide();
    // This box is brought up by the outbox panel itself and blocks until closed, hence ShootModal
    // and not Shoot.
    ShootModal(QStringLiteral("keep-in-outbox"), [&] {
        try {
            // A real throw, because OfferToKeep takes an exception_ptr and
            // std::current_exception() yields one only while an exception is being handled. No
            // connection is attempted.
            throw EmsConnectError("smtp.example.org", 587, EWinsockError(10061));
        } catch (...) {
            outbox.OfferToKeep(std::current_exception());
        }
    });
    // Ends without app.exec(): Settle and the modal box's own loop have run all the events the
    // pictures needed.
    return 0;
}
