// The box that asks before the files a mailto: link names are attached: a web page must not
// attach a file the user has not seen.
#pragma once

#include <QStringList>

class QWidget;

namespace tarvo {

// "Confirm", question mark, the files one a line, "&Attach" and "&Don't attach"; not
// attaching is the default for Enter, Esc and the title bar's close.
bool ConfirmLinkAttachments(QWidget* Parent, const QStringList& Files);

} // namespace tarvo
