// The command line of one subcommand: long options ("--to ADDR", "--to=ADDR"), short ones
// ("-o FILE", "-qv"), and the words that are not options.
#pragma once

#include "platform/exceptions.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::cli {

// A bad command line: exit status 2, with a hint at --help.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

struct TOption {
    std::string_view Long; // without the dashes
    char Short = 0;        // 0: none
    bool TakesValue = false;
    bool Repeatable = false;
};

class TArguments {
public:
    bool Has(std::string_view Name) const { return FValues.contains(std::string(Name)); }
    // The option's value; Default when it was not given.
    std::string Value(std::string_view Name, std::string_view Default = {}) const;
    // Every value of a repeatable option, in command-line order.
    const std::vector<std::string>& Values(std::string_view Name) const;
    const std::vector<std::string>& Words() const { return FWords; }
    // The option's value as a whole number in Low..High; EUsageError for anything else.
    int32_t Number(std::string_view Name, int32_t Low, int32_t High) const;

    // The name of the first given option that is not in Allowed, or "" when there is none.
    std::string FirstOutside(std::initializer_list<std::string_view> Allowed) const;

private:
    friend TArguments ParseArguments(std::span<const std::string>, std::span<const TOption>);
    std::map<std::string, std::vector<std::string>, std::less<>> FValues;
    std::vector<std::string> FWords;
};

// The option lists of a subcommand's groups, one after the other.
std::vector<TOption> OptionList(std::initializer_list<std::span<const TOption>> Groups);

// EUsageError for an unknown option, a missing or unwanted value, or a single-valued option
// given twice. "--" ends the options; "-" alone is a word (standard input or output).
TArguments ParseArguments(std::span<const std::string> Args, std::span<const TOption> Options);

} // namespace tarvo::cli
