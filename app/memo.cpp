/*
 * A plain-text editor that passes mouse and key events on to optional callbacks, each after Qt's
 * own handling, and turns a character position into a line number in which wrapped lines count.
 */
#include "memo.h"

#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

namespace tarvo {

namespace {
void Fire(const std::function<void()>& handler) {
    if (handler)
        handler();
}
} // namespace

// Adds up the lines of the blocks before Position's, then the line within that block. After blocks
// of 3 and 1 lines, a position on the second line of the third block gives 3 + 1 + 1 = 5, counted
// from 0. When no block holds Position, the loop runs to the end and the result is the total of
// all lines.
int TMemo::LineFromChar(int Position) const {
    QTextDocument* text = document();
    // Blocks outside the view may not be laid out yet; their lines count all the same.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(text->documentLayout());
    const QTextBlock target = text->findBlock(Position);
    int line = 0;
    for (QTextBlock block = text->begin(); block.isValid() && block != target;
         block = block.next()) {
        layout->ensureBlockLayout(block);
        line += block.layout()->lineCount();
    }
    if (target.isValid()) {
        layout->ensureBlockLayout(target);
        const QTextLine inBlock =
            target.layout()->lineForTextPosition(Position - target.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

void TMemo::mousePressEvent(QMouseEvent* Event) {
    QPlainTextEdit::mousePressEvent(Event);
    Fire(OnMouseDown);
}

void TMemo::mouseReleaseEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseReleaseEvent(Event);
    // The other buttons reach Qt but do not count as a click.
    if (Event->button() == Qt::LeftButton)
        Fire(OnClick);
}

void TMemo::keyReleaseEvent(QKeyEvent* Event) {
    QPlainTextEdit::keyReleaseEvent(Event);
    Fire(OnKeyUp);
}

} // namespace tarvo
