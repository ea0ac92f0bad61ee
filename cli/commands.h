// tarvo-cli's subcommands. Each takes the words after its name and returns the exit status;
// errors leave as exceptions, which RunCli turns into a message and a status.
#pragma once

#include <span>
#include <string>

namespace tarvo::cli {

int RunCompose(std::span<const std::string> Args);
int RunSend(std::span<const std::string> Args);
int RunParse(std::span<const std::string> Args);

// The whole program: Args are the words after the program's name.
int RunCli(std::span<const std::string> Args);

} // namespace tarvo::cli
