// The body editor: a plain-text editor that reports a press, a click and a released key after
// it has moved its caret for them, so handlers see the caret where the user put it.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

namespace tarvo {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    std::function<void()> OnMouseDown;
    std::function<void()> OnClick;
    std::function<void()> OnKeyUp;

    // The number of the displayed line (wrapped lines counted) that holds Position, from 0.
    int LineFromChar(int Position) const;
    // Where Position stands among the lines as typed (see TypedLines), both counted from 1:
    // the line, and the character in it.
    struct TTypedPlace {
        int Line = 1;
        int Column = 1;
    };
    TTypedPlace TypedPlace(int Position) const;
    // The lines as typed: one per line the user ended with Enter (or Shift+Enter), however
    // the editor wraps them on screen, without line breaks. A last line left empty by a final
    // line break is no line: an editor without a character has none.
    QStringList TypedLines() const;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    // Where Tab types a tab, Ctrl+Tab and Ctrl+Shift+Tab move on, so the keyboard alone is
    // never kept in the text.
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace tarvo
