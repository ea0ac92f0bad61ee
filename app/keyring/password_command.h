// A password or token printed by a command of the user's (a keyring's lookup tool, a password
// manager, a token helper), so no password needs to be typed or kept by Tarvo.
#pragma once

#include <string>

namespace tarvo {

// Runs Command with /bin/sh -c, its standard output read through a pipe (standard input and
// standard error are the caller's, so a helper may ask on the terminal), and returns the first
// line it printed, without the line end. The password never goes into an argument, a variable
// or a file: TARVO_PASSWORD is taken out of the environment before the command starts.
// Exception when the command cannot be started, ends with a status other than 0 or by a
// signal, or prints nothing on its first line; the text never holds what it printed.
std::string RunPasswordCommand(const std::string& Command);

} // namespace tarvo
