/*
 * Wraps Qt's openUrl in a function value and passes its result on.
 */
#include "app/desktop_services/desktop_open.h"

#include <QDesktopServices>

namespace tarvo {

TShellOpener DesktopOpener() {
    return [](const QUrl& Url) { return QDesktopServices::openUrl(Url); };
}

} // namespace tarvo
