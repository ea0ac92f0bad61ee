// Where the sign-in's address is opened: the command in $TARVO_BROWSER when it is set (a
// browser of the user's choice, or a test's script), else the desktop's own way.
#pragma once

#include "app/oauth/oauth_flow.h"

#include <string>

namespace tarvo {

// An opener that starts Command with the address as its one argument and does not wait for
// it; EOAuthError when it cannot be started.
TOAuthOpener CommandOpener(std::string Command);

// $TARVO_BROWSER's opener when the variable is set, else Fallback.
TOAuthOpener BrowserOpener(TOAuthOpener Fallback);

} // namespace tarvo
