#include "app/spelling/spell_highlighter.h"

#include "app/spelling/word_splitter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tarvo {

namespace {

// What a block remembers: the round of checking it was last checked in.
struct TBlockCheck : QTextBlockUserData {
    explicit TBlockCheck(int Round) : Generation(Round) {}
    int Generation;
};

// A block checked in generation 0 was never checked: generations count from 1.
int CheckedIn(const QTextBlock& Block) {
    const auto* check = static_cast<const TBlockCheck*>(Block.userData());
    return check ? check->Generation : 0;
}

} // namespace

QTextCharFormat MisspeltFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

TSpellHighlighter::TSpellHighlighter(QPlainTextEdit* Editor)
    : QSyntaxHighlighter(static_cast<QObject*>(Editor)), FEditor(Editor) {
    // Attached to the document only while there is a checker: without one it costs nothing.
    connect(Editor->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TSpellHighlighter::ScheduleCheck);
    connect(Editor, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int Scrolled) {
        if (Scrolled != 0)
            ScheduleCheck();
    });
    connect(Editor->document(), &QTextDocument::blockCountChanged, this,
            &TSpellHighlighter::ScheduleCheck);
}

void TSpellHighlighter::SetChecker(TIsCorrect IsCorrect) {
    FIsCorrect = std::move(IsCorrect);
    ++FGeneration;
    QTextDocument* text = FEditor->document();
    // Underlines change no text: the document is kept from saying it changed (the window
    // would take the message as edited).
    const QSignalBlocker quiet(text);
    if (!FIsCorrect) {
        setDocument(nullptr); // every underline goes
        FEditor->viewport()->update();
        return;
    }
    if (!document()) {
        setDocument(text);
        // Attaching highlights every block once, later; done now, while the document is quiet.
        // Those off screen only lose their mark.
        QMetaObject::invokeMethod(this, "_q_delayedRehighlight", Qt::DirectConnection);
        return;
    }
    CheckOnScreen();
}

void TSpellHighlighter::Recheck() {
    ++FGeneration;
    CheckOnScreen();
}

int TSpellHighlighter::TakeCheckedCount() {
    return std::exchange(FChecked, 0);
}

QTextBlock TSpellHighlighter::FirstOnScreen() const {
    // The editor scrolls by lines: its scroll bar's value is the top line's number.
    return FEditor->document()->findBlockByLineNumber(FEditor->verticalScrollBar()->value());
}

bool TSpellHighlighter::OnScreen(int BlockNumber) const {
    const int first = FirstOnScreen().blockNumber();
    // At most one block a line: a block wrapped over several lines only makes this generous.
    const int lines =
        FEditor->viewport()->height() / std::max(1, FEditor->fontMetrics().lineSpacing()) + 1;
    return BlockNumber >= first && BlockNumber <= first + lines;
}

void TSpellHighlighter::highlightBlock(const QString& Text) {
    const QTextBlock block = currentBlock();
    if (!FIsCorrect || !OnScreen(block.blockNumber())) {
        setCurrentBlockUserData(nullptr); // to be checked once it shows
        return;
    }
    ++FChecked;
    setCurrentBlockUserData(new TBlockCheck(FGeneration));
    static const QTextCharFormat misspelt = MisspeltFormat();
    for (const TWordSpan& word : MisspeltWords(Text, FIsCorrect))
        setFormat(word.Start, word.Length, misspelt);
}

void TSpellHighlighter::ScheduleCheck() {
    if (FCheckDue || !FIsCorrect)
        return;
    FCheckDue = true;
    // After the scroll or the edit has settled, and once however many came at once.
    QTimer::singleShot(0, this, [this] {
        FCheckDue = false;
        CheckOnScreen();
    });
}

void TSpellHighlighter::Rehighlight(const QTextBlock& Block) {
    const QSignalBlocker quiet(document()); // as in SetChecker
    rehighlightBlock(Block);
}

void TSpellHighlighter::CheckOnScreen() {
    if (!document())
        return;
    const QTextBlock first = FirstOnScreen();
    for (QTextBlock block = first; block.isValid() && OnScreen(block.blockNumber());
         block = block.next())
        if (CheckedIn(block) != FGeneration)
            Rehighlight(block);
}

} // namespace tarvo
