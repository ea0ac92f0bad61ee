// Whether a body speaks of an attachment, so a send without one can ask first.
#pragma once

#include <QString>

namespace tarvo {

// True when a line of Body that is not quoted ("> ...") holds a word that announces an
// attachment, in English, German, French, Spanish, Italian or Dutch ("attached", "Anhang",
// "pièce jointe", "adjunto"...), in any letter case.
bool MentionsAttachment(const QString& Body);

} // namespace tarvo
