// Opening an address (a web page, a "mailto:" address, a local file) in the program the
// desktop chooses for it. Windows take the opener as a value, so tests can put their own.
#pragma once

#include <QUrl>
#include <functional>

namespace tarvo {

// False when no program took the address (no browser, no file manager).
using TShellOpener = std::function<bool(const QUrl& Url)>;

// The desktop's opener.
TShellOpener DesktopOpener();

} // namespace tarvo
