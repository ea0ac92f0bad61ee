// The SMTP password of tarvo-cli: never on the command line nor in the settings file.
#pragma once

#include <string>

namespace tarvo::cli {

// $TARVO_PASSWORD when it is set; else asked on the terminal with "Password for USER at HOST: "
// on standard error, the typed text not echoed. An error (exit status 2) when there is neither.
std::string AskPassword(const std::string& User, const std::string& Host);

} // namespace tarvo::cli
