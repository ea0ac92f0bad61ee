/*
 * Searches a body line by line for words that announce an attachment.
 */
#include "app/compose/attachment_reminder.h"

#include <QRegularExpression>
#include <QStringList>

namespace tarvo {

bool MentionsAttachment(const QString& Body) {
    // Static, so the pattern is compiled once. Unicode properties make \b treat letters such as ä
    // as part of a word.
    static const QRegularExpression words(
        QStringLiteral("\\b(attach(ed|ment|ments|ing)?|enclosed|anbei|anh(a|ä)ng(e|en)?|"
                       "angeh(ä|ae)ngt|beigef(ü|ue)gt|pi(è|e)ces?[ -]jointes?|ci-joint|"
                       "adjunt[oa]s?|allegat[oi]|bijlage)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& line : Body.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1Char('>')) && words.match(line).hasMatch())
            return true;
    }
    return false;
}

} // namespace tarvo
