// Misspelt words of the body underlined as the user types. Only the blocks that change and the
// blocks on screen are checked: a block changed out of sight waits until it is scrolled into
// view, so a long body costs a keystroke no more than a short one.
#pragma once

#include <QSyntaxHighlighter>
#include <functional>

class QPlainTextEdit;

namespace tarvo {

// How a misspelt word looks: the desktop's spell-check underline, in red.
QTextCharFormat MisspeltFormat();

class TSpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    using TIsCorrect = std::function<bool(const QString& Word)>;
    // Checks Editor's text with IsCorrect once it is set.
    explicit TSpellHighlighter(QPlainTextEdit* Editor);

    // Checks with IsCorrect from now on (nothing: no underlines): every block is to be checked
    // anew, those on screen at once.
    void SetChecker(TIsCorrect IsCorrect);
    // The checker's verdicts may have changed (a word added): checks anew as SetChecker does.
    void Recheck();

    // How many blocks were checked since the last call (for the tests and the bench).
    int TakeCheckedCount();

protected:
    void highlightBlock(const QString& Text) override;

private:
    QTextBlock FirstOnScreen() const;
    bool OnScreen(int BlockNumber) const;
    // The blocks on screen not checked since they last changed, checked now.
    void CheckOnScreen();
    void ScheduleCheck();
    void Rehighlight(const QTextBlock& Block);

    QPlainTextEdit* FEditor;
    TIsCorrect FIsCorrect;
    int FGeneration = 0; // a block checked in an older one is checked anew
    int FChecked = 0;
    bool FCheckDue = false;
};

} // namespace tarvo
