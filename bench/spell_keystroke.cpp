// Keystroke to repaint in a 1 MiB body: the same keys typed into two editors on screen, one
// checked for spelling and one not, in interleaved rounds; medians and their ratio.
// Usage: QT_QPA_PLATFORM=offscreen spell_keystroke [ROUNDS [right]] (or under Xvfb with xcb);
// "right": no misspelt word in the body, so no underline is painted. The language is en_US when
// hunspell-en-us is installed, else the tests' small dictionary.
#include "app/compose/body_editor.h"
#include "app/spelling/spell_checking.h"
#include "app/spelling/spell_highlighter.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace tarvo;

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point Start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

// About 1 MiB of lines of 60 to 75 characters, some words misspelt, the same every run.
QString LongBody(bool AllRight) {
    QStringList words{"the",     "message",  "recieve", "before",  "meeting", "plan",
                      "atached", "tomorrow", "please",  "teh",     "answer",  "quickly",
                      "wrod",    "friends",  "office",  "schedule"};
    if (AllRight)
        words.removeIf([](const QString& Word) {
            return Word == QLatin1String("recieve") || Word == QLatin1String("atached") ||
                   Word == QLatin1String("teh") || Word == QLatin1String("wrod");
        });
    QString body;
    QString line;
    unsigned seed = 12345;
    while (body.size() < (1 << 20)) {
        seed = seed * 1103515245u + 12345u;
        line += words[static_cast<int>((seed >> 16) % words.size())];
        if (line.size() > 60) {
            body += line + QLatin1Char('\n');
            line.clear();
        } else {
            line += QLatin1Char(' ');
        }
    }
    return body;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// One key pressed and released, then the editor painted: the time until the paint is done.
double Keystroke(TMemo& Editor, int Key, const QString& Text) {
    const TClock::time_point start = TClock::now();
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(&Editor, &press);
    QCoreApplication::sendEvent(&Editor, &release);
    QCoreApplication::processEvents(); // what the keystroke queued
    Editor.viewport()->repaint();
    return MsSince(start);
}

struct TFigures {
    double Median;
    double P90;
    double Max;
};

TFigures Figures(std::vector<double> Times) {
    std::sort(Times.begin(), Times.end());
    return {Times[Times.size() / 2], Times[Times.size() * 9 / 10], Times.back()};
}

// The caret in the middle of the body, and the view scrolled to it.
void PlaceInTheMiddle(TMemo& Editor) {
    QTextCursor cursor(Editor.document()->findBlockByNumber(Editor.document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfWord);
    Editor.setTextCursor(cursor);
    Editor.centerCursor();
    Settle();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const bool english = QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    qputenv("TARVO_DICTIONARY_DIR", english ? "/usr/share/hunspell" : TARVO_TEST_DICTIONARIES);
    const QTemporaryDir data;

    const bool allRight = argc > 2 && QByteArray(argv[2]) == "right";
    const QString body = LongBody(allRight);
    TMemo checked, plain;
    QLineEdit subject;
    for (TMemo* editor : {&checked, &plain}) {
        editor->resize(800, 600);
        editor->setPlainText(body);
        editor->show();
    }
    Settle();
    TSpellChecking spelling(&checked, &subject,
                            data.filePath(QStringLiteral("tarvo.ini")).toStdString(), nullptr,
                            data.filePath(QStringLiteral("words")));
    TClock::time_point start = TClock::now();
    spelling.Start();
    const double load = MsSince(start);
    start = TClock::now();
    Settle();
    const double firstCheck = MsSince(start);
    const int firstBlocks = spelling.Highlighter().TakeCheckedCount();
    for (TMemo* editor : {&checked, &plain})
        PlaceInTheMiddle(*editor);
    spelling.Highlighter().TakeCheckedCount();

    // A letter, a space that ends a word, and two backspaces: the text returns to where it was.
    const struct {
        int Key;
        const char* Text;
    } keys[] = {
        {Qt::Key_X, "x"}, {Qt::Key_Space, " "}, {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}};
    std::vector<double> on, off;
    for (int warm = 0; warm < 8; ++warm)
        for (TMemo* editor : {&checked, &plain})
            Keystroke(*editor, keys[warm % 4].Key, QString::fromLatin1(keys[warm % 4].Text));
    spelling.Highlighter().TakeCheckedCount();
    for (int round = 0; round < rounds; ++round) {
        const auto& key = keys[round % 4];
        const QString text = QString::fromLatin1(key.Text);
        // Interleaved, the order swapped every round, so a drift of the machine hits both.
        if (round % 2 == 0) {
            on.push_back(Keystroke(checked, key.Key, text));
            off.push_back(Keystroke(plain, key.Key, text));
        } else {
            off.push_back(Keystroke(plain, key.Key, text));
            on.push_back(Keystroke(checked, key.Key, text));
        }
    }
    const int typedBlocks = spelling.Highlighter().TakeCheckedCount();

    // Scrolling a page down checks the blocks that come into view.
    std::vector<double> scrolls;
    for (int page = 0; page < 20; ++page) {
        start = TClock::now();
        checked.verticalScrollBar()->setValue(checked.verticalScrollBar()->value() + 30);
        Settle();
        checked.viewport()->repaint();
        scrolls.push_back(MsSince(start));
    }

    const TFigures withSpelling = Figures(on), without = Figures(off), scrolled = Figures(scrolls);
    std::printf("body: %lld characters, %d lines, %s; dictionary %s\n",
                static_cast<long long>(body.size()), checked.document()->blockCount(),
                allRight ? "no word misspelt" : "a quarter of the words misspelt",
                qPrintable(spelling.Speller().Language()));
    std::printf("start (module, dictionary, the pass over the body): %.1f ms; then %.1f ms, %d "
                "blocks checked\n",
                load, firstCheck, firstBlocks);
    std::printf(
        "keystroke to repaint, %d rounds: spelling on  median %.3f ms, p90 %.3f, max %.3f\n",
        rounds, withSpelling.Median, withSpelling.P90, withSpelling.Max);
    std::printf(
        "                                 spelling off median %.3f ms, p90 %.3f, max %.3f\n",
        without.Median, without.P90, without.Max);
    std::printf("ratio of medians (on / off): %.2f; blocks checked while typing: %d\n",
                withSpelling.Median / without.Median, typedBlocks);
    std::printf("scroll by 30 lines and repaint: median %.3f ms, max %.3f\n", scrolled.Median,
                scrolled.Max);
    return 0;
}
