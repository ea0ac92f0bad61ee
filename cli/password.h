// The SMTP password of tarvo-cli: never on the command line nor in the settings file.
#pragma once

#include <string>

namespace tarvo::cli {

// Where the password comes from, the first that is there: the --password-command option
// (Given), $TARVO_PASSWORD, the settings' password command (Configured), the terminal.
struct TPasswordSources {
    std::string Given;
    std::string Configured;
};

// The password of Sources (RunPasswordCommand for a command); on the terminal it is asked with
// "Password for USER at HOST: " on standard error, the typed text not echoed. An error (exit
// status 2) when there is none, or when the command fails.
std::string AskPassword(const std::string& User, const std::string& Host,
                        const TPasswordSources& Sources = {});

} // namespace tarvo::cli
