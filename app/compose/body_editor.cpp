/*
 * Adds line counting and event callbacks to the plain-text editor. Lines are counted in two ways:
 * LineFromChar asks the layout for lines as displayed, while TypedPlace and TypedLines look only
 * at paragraphs and the line separators inside them, so wrapping does not affect them.
 */
#include "app/compose/body_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

namespace tarvo {

namespace {
void Fire(const std::function<void()>& handler) {
    // Calling an empty std::function would throw, and a callback may be left unset.
    if (handler)
        handler();
}
} // namespace

namespace {
// Blocks outside the view may not be laid out yet; their lines count all the same.
QTextLayout& LaidOut(const QTextDocument& text, const QTextBlock& block) {
    qobject_cast<QPlainTextDocumentLayout*>(text.documentLayout())->ensureBlockLayout(block);
    return *block.layout();
}
} // namespace

int TMemo::LineFromChar(int Position) const {
    const QTextDocument* text = document();
    const QTextBlock target = text->findBlock(Position);
    int line = 0;
    for (QTextBlock block = text->begin(); block.isValid() && block != target;
         block = block.next()) {
        // Adds up the displayed lines of the paragraphs before the target: after one wrapped onto
        // 3 lines, a position in the second line of the next gives 3 + 1 = 4.
        line += LaidOut(*text, block).lineCount();
    }
    if (target.isValid()) {
        const QTextLine inBlock =
            LaidOut(*text, target).lineForTextPosition(Position - target.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

TMemo::TTypedPlace TMemo::TypedPlace(int Position) const {
    const QTextBlock target = document()->findBlock(Position);
    TTypedPlace place;
    for (QTextBlock block = document()->begin(); block.isValid() && block != target;
         block = block.next())
        place.Line += 1 + static_cast<int>(block.text().count(QChar::LineSeparator));
    // Shift+Enter ends a line inside a paragraph.
    const QString before = target.text().left(Position - target.position());
    place.Line += static_cast<int>(before.count(QChar::LineSeparator));
    // lastIndexOf gives -1 when there is no separator, which makes the column count from 1: "ab"
    // before the caret gives 2 + 1 = 3.
    place.Column = static_cast<int>(before.size() - before.lastIndexOf(QChar::LineSeparator));
    return place;
}

QStringList TMemo::TypedLines() const {
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text().split(QChar::LineSeparator);
    // Only one empty line is dropped: "a", Enter, Enter leaves "a" and an empty line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void TMemo::mousePressEvent(QMouseEvent* Event) {
    QPlainTextEdit::mousePressEvent(Event);
    Fire(OnMouseDown);
}

void TMemo::mouseReleaseEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton)
        Fire(OnClick);
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
    // Qt reports Shift+Tab as Key_Backtab, so both keys are checked, and either Backtab or Shift
    // means backwards.
    const bool tab = Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab;
    if (tab && Event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back =
            Event->key() == Qt::Key_Backtab || Event->modifiers().testFlag(Qt::ShiftModifier);
        // The editor's own override keeps the focus while Tab types a tab.
        QWidget::focusNextPrevChild(!back);
        Event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TMemo::keyReleaseEvent(QKeyEvent* Event) {
    QPlainTextEdit::keyReleaseEvent(Event);
    Fire(OnKeyUp);
}

} // namespace tarvo
