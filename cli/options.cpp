/*
 * Parses a subcommand's arguments against its option table and answers queries on the result.
 * ParseArguments runs a TParser once, which sorts each argument into a word, a long option or a
 * group of short ones, and files values under the option's long name. TakeValue and the main loop
 * share FNext, so an argument used as a value is not parsed again. The query methods of TArguments
 * then read the finished map.
 */
#include "options.h"

#include "platform/strutils.h"

#include <algorithm>

namespace tarvo::cli {

namespace {

class TParser {
public:
    TParser(std::span<const std::string> Args, std::span<const TOption> Options)
        : FArgs(Args), FOptions(Options) {}

    void Run(std::map<std::string, std::vector<std::string>, std::less<>>& Values,
             std::vector<std::string>& Words) {
        FValues = &Values;
        bool optionsEnded = false;
        while (FNext < FArgs.size()) {
            const std::string& arg = FArgs[FNext++];
            // "-" must be tested before the dash prefix, or it would count as an empty group of
            // short options. After "--", even "--to" is a word.
            if (optionsEnded || arg == "-" || !arg.starts_with("-"))
                Words.push_back(arg);
            else if (arg == "--")
                optionsEnded = true;
            else if (arg.starts_with("--"))
                LongOption(std::string_view(arg).substr(2));
            else
                ShortOptions(std::string_view(arg).substr(1));
        }
    }

private:
    void LongOption(std::string_view Text) {
        // The split is at the first equals sign: "--subject=a=b" stores "a=b". "--subject=" stores
        // an empty value and does not take the next argument.
        const std::size_t equals = Text.find('=');
        const std::string_view name = Text.substr(0, equals);
        const TOption& option = Find(name, "--" + std::string(name));
        if (equals != std::string_view::npos) {
            if (!option.TakesValue)
                throw EUsageError("option '--" + std::string(name) + "' takes no value");
            Store(option, std::string(Text.substr(equals + 1)));
        } else {
            // A flag stores an empty string, so that its name is in the map and Has finds it.
            Store(option, option.TakesValue ? TakeValue(option) : std::string());
        }
    }

    // "-qv" sets both flags; "-oFILE" and "-o FILE" give -o its value.
    void ShortOptions(std::string_view Text) {
        for (std::size_t i = 0; i < Text.size(); ++i) {
            const TOption& option = FindShort(Text[i]);
            if (!option.TakesValue) {
                Store(option, {});
                continue;
            }
            // The first option that takes a value ends the group. If q is a flag and o takes a
            // value, "-qoFILE" sets q and gives o "FILE"; "-o=FILE" keeps the equals sign in the
            // value.
            const std::string_view rest = Text.substr(i + 1);
            Store(option, rest.empty() ? TakeValue(option) : std::string(rest));
            return;
        }
    }

    // Names must match in full; abbreviations are not accepted.
    const TOption& Find(std::string_view Name, const std::string& Shown) const {
        const auto it = std::find_if(FOptions.begin(), FOptions.end(),
                                     [&](const TOption& s) { return s.Long == Name; });
        if (it == FOptions.end())
            throw EUsageError("unknown option '" + Shown + "'");
        return *it;
    }

    const TOption& FindShort(char Letter) const {
        const auto it = std::find_if(FOptions.begin(), FOptions.end(),
                                     [&](const TOption& s) { return s.Short == Letter; });
        if (it == FOptions.end())
            throw EUsageError("unknown option '-" + std::string(1, Letter) + "'");
        return *it;
    }

    std::string TakeValue(const TOption& Option) {
        if (FNext >= FArgs.size())
            throw EUsageError("option '--" + std::string(Option.Long) + "' needs a value");
        // The next argument is taken whatever it looks like: "--to --cc" gives to the value
        // "--cc".
        return FArgs[FNext++];
    }

    void Store(const TOption& Option, std::string Value) {
        // The key is the long name, so "-h" and "--help" count as the same option, and giving both
        // is a repeat.
        std::vector<std::string>& values = (*FValues)[std::string(Option.Long)];
        if (!values.empty() && !Option.Repeatable)
            throw EUsageError("option '--" + std::string(Option.Long) + "' given more than once");
        values.push_back(std::move(Value));
    }

    // Both spans only view the caller's data, which must stay alive until Run returns.
    std::span<const std::string> FArgs;
    std::span<const TOption> FOptions;
    std::size_t FNext = 0;
    std::map<std::string, std::vector<std::string>, std::less<>>* FValues = nullptr;
};

} // namespace

int32_t TArguments::Number(std::string_view Name, int32_t Low, int32_t High) const {
    const std::string text = Value(Name);
    const std::optional<int32_t> value = TryStrToInt(text);
    // Both bounds are inclusive: with Low 1 and High 10, 10 passes and 11 is refused.
    if (!value || *value < Low || *value > High)
        throw EUsageError("--" + std::string(Name) + " must be a number from " +
                          std::to_string(Low) + " to " + std::to_string(High) + ", not '" + text +
                          "'");
    return *value;
}

std::string TArguments::Value(std::string_view Name, std::string_view Default) const {
    const auto it = FValues.find(Name);
    // back is valid because Store leaves no empty vector in the map.
    return it == FValues.end() ? std::string(Default) : it->second.back();
}

const std::vector<std::string>& TArguments::Values(std::string_view Name) const {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::vector<std::string> none;
    const auto it = FValues.find(Name);
    return it == FValues.end() ? none : it->second;
}

std::string TArguments::FirstOutside(std::initializer_list<std::string_view> Allowed) const {
    // The map is sorted by name, so "first" is alphabetical: with --to before --cc and neither
    // allowed, the answer is "cc".
    for (const auto& [name, values] : FValues) {
        if (std::find(Allowed.begin(), Allowed.end(), name) == Allowed.end())
            return name;
    }
    return {};
}

std::vector<TOption> OptionList(std::initializer_list<std::span<const TOption>> Groups) {
    std::vector<TOption> options;
    // If two groups share a name, both entries are kept and Find uses the earlier one.
    for (const auto& group : Groups)
        options.insert(options.end(), group.begin(), group.end());
    return options;
}

TArguments ParseArguments(std::span<const std::string> Args, std::span<const TOption> Options) {
    TArguments result;
    TParser(Args, Options).Run(result.FValues, result.FWords);
    return result;
}

} // namespace tarvo::cli
