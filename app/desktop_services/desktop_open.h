// Opening an address (a web page, a "mailto:" address, a local file) in the program the
// desktop chooses for it. Windows take the opener as a value, so tests can put their own.
#pragma once

#include <QUrl>
#include <functional>

namespace tarvo {

using TShellOpener = std::function<void(const QUrl& Url)>;

// The desktop's opener; its result is not looked at.
TShellOpener DesktopOpener();

} // namespace tarvo
