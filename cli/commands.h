// tarvo-cli's subcommands. Each takes the words after its name and returns the exit status;
// errors leave as exceptions, which RunCli turns into a message and a status.
#pragma once

#include "options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::cli {

int RunCompose(std::span<const std::string> Args);
int RunSend(std::span<const std::string> Args);
int RunParse(std::span<const std::string> Args);
// Reports its own errors, with sendmail's exit statuses.
int RunSendmail(std::span<const std::string> Args);
// list, send and remove the messages kept in the outbox.
int RunOutbox(std::span<const std::string> Args);
// The OAuth2 sign-in of an account, in the browser.
int RunLogin(std::span<const std::string> Args);

// A subcommand's command line with at most MaxWords words (EUsageError for more); nothing
// when --help was asked for and Usage has been printed.
std::optional<TArguments> CommandLine(std::span<const std::string> Args,
                                      std::span<const TOption> Options, std::string_view Usage,
                                      std::size_t MaxWords = 0);

// The whole program: Args are the words after the program's name.
int RunCli(std::span<const std::string> Args);

} // namespace tarvo::cli
