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

QStringList TMemo::DisplayedLines() const {
    const QTextDocument* text = document();
    QStringList lines;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = LaidOut(*text, block);
        const QString paragraph = block.text();
        if (layout.lineCount() == 0)
            lines << QString();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            // A line break typed inside a paragraph (Shift+Enter) ends its line.
            if (shown.endsWith(QChar::LineSeparator))
                shown.chop(1);
            lines << shown;
        }
    }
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

void TMemo::keyReleaseEvent(QKeyEvent* Event) {
    QPlainTextEdit::keyReleaseEvent(Event);
    Fire(OnKeyUp);
}

} // namespace tarvo
