/*
 * Sends the line edit an input method event that holds formats but no text, so underlines change
 * while the contents stay.
 */
#include "app/spelling/line_edit_marks.h"

#include "app/spelling/spell_highlighter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace tarvo {

void MarkMisspelt(QLineEdit& Edit, const std::vector<TWordSpan>& Words) {
    // The field counts a format's start from its caret.
    const int caret = Edit.cursorPosition();
    QList<QInputMethodEvent::Attribute> formats;
    // With the caret at 10, a word starting at 4 gets the start -6.
    for (const TWordSpan& word : Words)
        formats << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, word.Start - caret,
                                                word.Length, MisspeltFormat());
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(&Edit, &event);
}

} // namespace tarvo
