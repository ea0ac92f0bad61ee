// The usage texts that --help prints.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::cli {

extern const std::string_view ProgramUsage;
std::string ComposeUsage();
std::string SendUsage();
extern const std::string_view ParseUsage;
extern const std::string_view SendmailUsage;
extern const std::string_view LoginUsage;

} // namespace tarvo::cli
