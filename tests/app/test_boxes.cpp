// The message boxes, the top-level error handler and the progress window.
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/progress_window.h"
#include "apptest.h"
#include "mail/core/errors.h"
#include "platform/exceptions.h"

#include <QMessageBox>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// An object whose event handler fails, as a command's handler can.
class TFailingHandler : public QObject {
public:
    int Events = 0;
    bool Fail = true;

protected:
    // Only QEvent::User can fail; events Qt sends on its own take the normal path and are not
    // counted.
    bool event(QEvent* Event) override {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        // Counted before the throw, so a failed delivery counts too.
        ++Events;
        if (Fail)
            throw EFOpenError("/nowhere/file.txt");
        return true;
    }
};

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

private slots:
    // The rows turn on the code of the last character. Those up to '.' (46) get no full stop: '!'
    // is 33, ')' 41, '-' 45. Those above it do: '/' is 47, '1' 49, '?' 63, and letters lie higher
    // still.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Operation timed out"
                                << "Operation timed out.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("parenthesis") << "List index out of bounds (3)"
                                     << "List index out of bounds (3)";
        QTest::newRow("hyphen, before '.'") << "a-"
                                            << "a-";
        QTest::newRow("slash, after '.'") << "a/"
                                          << "a/.";
        QTest::newRow("question mark") << "Why?"
                                       << "Why?.";
        QTest::newRow("digit") << "Error 10061"
                               << "Error 10061.";
        // The last UTF-8 byte here is 0xa9, negative where char is signed. It must still count as
        // above '.', so a comparison by byte has to be unsigned.
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9.");
        // There is no last character to look at, and no lone full stop may appear.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    // Only a message the server may have taken gets a word on what to check.
    void errorTextByKind() {
        // The exception gets just the path; the words around it come from its class and the full
        // stop from the box text.
        QCOMPARE(ApplicationErrorText(EFOpenError("/x")), QStringLiteral("Cannot open file /x."));
        QCOMPARE(ApplicationErrorText(EmsServerError("550 no")), QStringLiteral("550 no."));
        const QString unconfirmed = ApplicationErrorText(EmsUnconfirmedError());
        // Only the opening and one later phrase are pinned, so the rest of the advice can be
        // reworded without breaking the test.
        QVERIFY(unconfirmed.startsWith(QStringLiteral(
            "The server did not confirm the message; it may have been delivered.\n\n")));
        QVERIFY(unconfirmed.contains(
            QStringLiteral("Before you send it again, check whether it arrived")));
    }

    // An error leaving an event handler shows the "Tarvo" box; the next event is handled.
    void topLevelHandlerShowsTheErrorAndGoesOn() {
        TFailingHandler handler;
        TBoxSeen seen;
        // The answer has to be arranged before the event is sent, because the box opens and waits
        // inside sendEvent.
        AnswerNextBox(seen);
        QEvent failing(QEvent::User);
        // The exception must be caught before it reaches this caller, and the failed event
        // reported as not handled.
        QVERIFY(!QCoreApplication::sendEvent(&handler, &failing));
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Tarvo"));
        QCOMPARE(seen.Text, QStringLiteral("Cannot open file /nowhere/file.txt."));
        QCOMPARE(seen.Icon, int(QMessageBox::Critical));
        QCOMPARE(seen.Buttons, QStringList{QStringLiteral("OK")});

        // The same object is used again, to show that one failure does not stop later events from
        // reaching it. With the failed delivery, Events comes to 2.
        handler.Fail = false;
        QEvent next(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&handler, &next));
        QCOMPARE(handler.Events, 2);
    }

    void boxKinds() {
        TBoxSeen error;
        AnswerNextBox(error);
        ErrorBox(nullptr, QStringLiteral("The To field is empty."));
        QCOMPARE(error.Caption, QStringLiteral("Error"));
        QCOMPARE(error.Text, QStringLiteral("The To field is empty."));
        QCOMPARE(error.Icon, int(QMessageBox::Critical));
        QCOMPARE(error.Buttons, QStringList{QStringLiteral("OK")});

        TBoxSeen info;
        AnswerNextBox(info);
        InformationBox(nullptr, QStringLiteral("The send was canceled."));
        QCOMPARE(info.Caption, QStringLiteral("Information"));
        QCOMPARE(info.Icon, int(QMessageBox::Information));
        QCOMPARE(info.Buttons, QStringList{QStringLiteral("OK")});
    }

    // A server's reply holds angle brackets: every box shows its text as it stands.
    void everyBoxShowsPlainText() {
        // The tags matter: under Qt's automatic format detection such a text could be taken for
        // rich text, and the bracketed mailbox could vanish from view.
        const QString reply = QStringLiteral("501 Syntax: RCPT TO:<a@b> <b>bold</b>");
        const std::vector<std::function<void()>> boxes = {
            [&] { ErrorBox(nullptr, reply); }, [&] { InformationBox(nullptr, reply); },
            [&] { ConfirmBox(nullptr, reply); },
            [&] { ShowApplicationError(reply.toStdString()); }};
        for (const auto& show : boxes) {
            // A fresh record for each box, so that Shown from an earlier pass cannot stand in for
            // a box that never came.
            TBoxSeen seen;
            AnswerNextBox(seen);
            show();
            QVERIFY(seen.Shown);
            QCOMPARE(seen.Format, Qt::PlainText);
            // Not an equality check, since the error box may end the text with a full stop of its
            // own.
            QVERIFY(seen.Text.startsWith(reply));
        }
    }

    // Enter presses "&Yes", Esc "&No"; only No stops, a close by the title bar goes on.
    void confirmationAnswers_data() {
        // A key of 0 means the button column decides: the text of the button to click, access key
        // mark included, or "close" for closing the box itself.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "" << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("Yes") << 0 << "&Yes" << true;
        QTest::newRow("No") << 0 << "&No" << false;
        QTest::newRow("title bar") << 0 << "close" << true;
    }
    void confirmationAnswers() {
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(bool, goesOn);
        TBoxSeen seen;
        // The box is described before it is answered, since ConfirmBox returns as soon as the
        // answer closes it.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seen.Shown = true;
            seen.Caption = box->windowTitle();
            seen.Icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.Buttons << b->text();
            if (key != 0)
                QTest::keyClick(box, Qt::Key(key));
            else if (button == QLatin1String("close"))
                box->close();
            else
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == button)
                        b->click();
        });
        const bool answer = ConfirmBox(nullptr, QStringLiteral("Are you sure?"));
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Confirm"));
        QCOMPARE(seen.Icon, int(QMessageBox::Question));
        QVERIFY(seen.Buttons.contains(QStringLiteral("&Yes")));
        QVERIFY(seen.Buttons.contains(QStringLiteral("&No")));
        QCOMPARE(answer, goesOn);
    }

    void progressWindow() {
        TIndicatorForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Sending"));
        const Qt::WindowFlags flags = form.windowFlags();
        // With this flag Qt shows only the title bar parts asked for by name, so the four hints
        // checked next must be absent for the window to have no close, menu or size buttons.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.btnCancel->text(), QStringLiteral("&Cancel"));

        // Values are clamped to 0 to 100. The order counts: 150 follows 42, so a gauge that merely
        // ignored values out of range would still show 42 and fail. The last value leaves 100 for
        // the text check below.
        for (const auto& [value, shown] : {std::pair{-5, 0}, {42, 42}, {150, 100}, {100, 100}}) {
            form.SetGauge(value);
            QCOMPARE(form.ggIndicator->value(), shown);
        }
        QCOMPARE(form.ggIndicator->text(), QStringLiteral("100%"));

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.btnCancel, Qt::LeftButton); // no callback yet: nothing happens
        int cancels = 0;
        form.OnCancel = [&cancels] { ++cancels; };
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        // One, not two: the click made before OnCancel was set is not kept and delivered later.
        QCOMPARE(cancels, 1);
    }
};

TARVO_APP_TEST(TestBoxes)
#include "test_boxes.moc"
