/*
 * Support for application tests: a registry of test factories, timers that answer modal windows,
 * and a fixture around the main form. A modal window holds up its caller in an event loop of its
 * own, so the answer is arranged before the call that opens it, and the timer fires inside that
 * loop. What a box showed goes into storage owned by the caller, which must outlive the wait.
 */
#include "apptest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tarvo::test {

namespace {
std::vector<TTestFactory>& Registry() {
    // Built on first use, so a registration during static initialisation finds it ready in
    // whatever order the files are initialised.
    static std::vector<TTestFactory> tests;
    return tests;
}
} // namespace

int RegisterAppTest(TTestFactory Factory) {
    Registry().push_back(std::move(Factory));
    return static_cast<int>(Registry().size());
}

const std::vector<TTestFactory>& AppTests() {
    return Registry();
}

void WhenModal(std::function<void(QWidget* Modal)> Action, int WaitMs) {
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(WaitMs);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, Action = std::move(Action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Past the deadline the poll ends with a warning only, and Action never runs; a test has
        // to check for itself that the window came.
        if (!modal && !deadline.hasExpired())
            return;
        // Stopped before Action runs, since an event loop started in there would let the timer
        // fire again.
        poll->stop();
        poll->deleteLater();
        if (modal)
            Action(modal);
        else
            qWarning("no modal window came up");
    });
    poll->start();
}

namespace {
void ReadAndAnswer(QWidget* modal, TBoxSeen& Seen, const QString& Press) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Another kind of modal window is closed to free its caller, and Seen stays untouched.
    if (!box) {
        modal->close();
        return;
    }
    Seen.Shown = true;
    Seen.Caption = box->windowTitle();
    Seen.Text = box->text();
    Seen.Icon = box->icon();
    Seen.Format = box->textFormat();
    QAbstractButton* press = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        Seen.Buttons << button->text();
        // An empty Press takes the first button. Otherwise the text must match exactly, including
        // the ampersand of a mnemonic.
        if (!press && (Press.isEmpty() || button->text() == Press))
            press = button;
    }
    // With no matching button the box is still closed, or the test would hang in it.
    if (press)
        press->click();
    else
        box->close();
}

// WaitMs covers the first box to come; each later one gets the default, counted from when the box
// before it was found.
void AnswerBoxesFrom(std::vector<TBoxSeen>& Seen, const QStringList& Presses, qsizetype Next,
                     int WaitMs = 2000) {
    if (Next >= Presses.size())
        return;
    WhenModal(
        [&Seen, Presses, Next](QWidget* modal) {
            // Armed before this box closes, so a box that follows at once is caught too.
            AnswerBoxesFrom(Seen, Presses, Next + 1);
            ReadAndAnswer(modal, Seen[static_cast<std::size_t>(Next)], Presses[Next]);
        },
        WaitMs);
}
} // namespace

void AnswerNextBox(TBoxSeen& Seen, const QString& Press, int WaitMs) {
    WhenModal([&Seen, Press](QWidget* modal) { ReadAndAnswer(modal, Seen, Press); }, WaitMs);
}

void AnswerBoxes(std::vector<TBoxSeen>& Seen, const QStringList& Presses, int WaitMs) {
    // Sized in advance because the timers index into Seen; it must not shrink while they wait. A
    // box that never came leaves its default entry.
    Seen.assign(static_cast<std::size_t>(Presses.size()), TBoxSeen());
    AnswerBoxesFrom(Seen, Presses, 0, WaitMs);
}

TComposeFixture::TComposeFixture(const std::string* Ini) {
    // Written before the form is constructed with the path of its settings; a null Ini writes
    // nothing.
    if (Ini)
        Dir.Write("tarvo.ini", *Ini);
    Form = std::make_unique<TMainForm>(ConfigFile());
    // OpenerFinds, like Files below, is read at the time of the call, so a test can change it
    // after construction.
    Form->SetShellOpener([this](const QUrl& url) {
        Opened.push_back(url);
        return OpenerFinds;
    });
    Form->odMain = [this](QWidget*) { return Files; };
}

void TComposeFixture::Show() {
    Form->show();
    // On failure QVERIFY returns from this function only; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void AddKeptFuzzInputs(const QString& Target) {
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(TARVO_FIXTURES_DIR "/fuzz-regressions/") + Target);
    const QStringList names = folder.entryList(QDir::Files);
    // A wrong or empty folder fails here instead of leaving a test without rows.
    QVERIFY2(!names.isEmpty(), qPrintable("no inputs in " + folder.path()));
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

} // namespace tarvo::test
