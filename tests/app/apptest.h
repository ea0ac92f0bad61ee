// Shared pieces of the window tests: registering a test class, acting on a modal window while
// its exec() runs, and a compose window over a settings file of its own.
#pragma once

#include "app/compose/compose_window.h"
#include "support/tempdir.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;

namespace tarvo::test {

using TTestFactory = std::function<std::unique_ptr<QObject>()>;
int RegisterAppTest(TTestFactory Factory);
const std::vector<TTestFactory>& AppTests();

// Runs Action on the modal window once it is up, from inside the exec() that shows it.
// Waits at most WaitMs; the test then fails.
void WhenModal(std::function<void(QWidget* Modal)> Action, int WaitMs = 2000);

// The text, caption and icon of a message box, read and closed by AnswerNextBox.
struct TBoxSeen {
    QString Caption;
    QString Text;
    int Icon = -1;
    Qt::TextFormat Format = Qt::AutoText;
    QStringList Buttons;
    bool Shown = false;
};
// Reads the next message box and presses its button named Press (the first one when empty).
// WaitMs: how long the box may take to come.
void AnswerNextBox(TBoxSeen& Seen, const QString& Press = QString(), int WaitMs = 2000);
// Answers the boxes that come up one after another, pressing Presses[i] in the i-th; Seen
// gets one entry per press, Shown false for a box that never came; WaitMs: how long the first
// box may take to come.
void AnswerBoxes(std::vector<TBoxSeen>& Seen, const QStringList& Presses, int WaitMs = 2000);

// A compose window whose settings file is Dir/tarvo.ini (written first when Ini is given),
// recording what it opens and offering Files to its open-file dialog.
struct TComposeFixture {
    explicit TComposeFixture(const std::string* Ini = nullptr);
    std::string ConfigFile() const { return Dir.File("tarvo.ini"); }
    // Shows the window and waits until it is exposed.
    void Show();

    TempDir Dir;
    std::vector<QUrl> Opened;
    bool OpenerFinds = true; // false: no program takes what is opened
    QStringList Files;
    std::unique_ptr<TMainForm> Form;
};

// The rows of a replay test: a "path" column with every input kept for the fuzz target Target
// (tests/fixtures/fuzz-regressions/TARGET/); a test fails when there is none.
void AddKeptFuzzInputs(const QString& Target);

} // namespace tarvo::test

#define TARVO_APP_TEST(Class)                                                                      \
    static const int Class##Registered =                                                           \
        tarvo::test::RegisterAppTest([] { return std::make_unique<Class>(); });
