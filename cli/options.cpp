#include "options.h"

#include <algorithm>

namespace tarvo::cli {

namespace {

class TParser {
public:
    TParser(std::span<const std::string> Args, std::span<const TOptionSpec> Specs)
        : FArgs(Args), FSpecs(Specs) {}

    void Run(std::map<std::string, std::vector<std::string>, std::less<>>& Values,
             std::vector<std::string>& Words) {
        FValues = &Values;
        bool optionsEnded = false;
        while (FNext < FArgs.size()) {
            const std::string& arg = FArgs[FNext++];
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
        const std::size_t equals = Text.find('=');
        const std::string_view name = Text.substr(0, equals);
        const TOptionSpec& spec = Find(name, "--" + std::string(name));
        if (equals != std::string_view::npos) {
            if (!spec.TakesValue)
                throw EUsageError("option '--" + std::string(name) + "' takes no value");
            Store(spec, std::string(Text.substr(equals + 1)));
        } else {
            Store(spec, spec.TakesValue ? TakeValue(spec) : std::string());
        }
    }

    // "-qv" sets both flags; "-oFILE" and "-o FILE" give -o its value.
    void ShortOptions(std::string_view Text) {
        for (std::size_t i = 0; i < Text.size(); ++i) {
            const TOptionSpec& spec = FindShort(Text[i]);
            if (!spec.TakesValue) {
                Store(spec, {});
                continue;
            }
            const std::string_view rest = Text.substr(i + 1);
            Store(spec, rest.empty() ? TakeValue(spec) : std::string(rest));
            return;
        }
    }

    const TOptionSpec& Find(std::string_view Name, const std::string& Shown) const {
        const auto it = std::find_if(FSpecs.begin(), FSpecs.end(),
                                     [&](const TOptionSpec& s) { return s.Long == Name; });
        if (it == FSpecs.end())
            throw EUsageError("unknown option '" + Shown + "'");
        return *it;
    }

    const TOptionSpec& FindShort(char Letter) const {
        const auto it = std::find_if(FSpecs.begin(), FSpecs.end(),
                                     [&](const TOptionSpec& s) { return s.Short == Letter; });
        if (it == FSpecs.end())
            throw EUsageError("unknown option '-" + std::string(1, Letter) + "'");
        return *it;
    }

    std::string TakeValue(const TOptionSpec& Spec) {
        if (FNext >= FArgs.size())
            throw EUsageError("option '--" + std::string(Spec.Long) + "' needs a value");
        return FArgs[FNext++];
    }

    void Store(const TOptionSpec& Spec, std::string Value) {
        std::vector<std::string>& values = (*FValues)[std::string(Spec.Long)];
        if (!values.empty() && !Spec.Repeatable)
            throw EUsageError("option '--" + std::string(Spec.Long) + "' given more than once");
        values.push_back(std::move(Value));
    }

    std::span<const std::string> FArgs;
    std::span<const TOptionSpec> FSpecs;
    std::size_t FNext = 0;
    std::map<std::string, std::vector<std::string>, std::less<>>* FValues = nullptr;
};

} // namespace

std::string TArguments::Value(std::string_view Name, std::string_view Default) const {
    const auto it = FValues.find(Name);
    return it == FValues.end() ? std::string(Default) : it->second.back();
}

const std::vector<std::string>& TArguments::Values(std::string_view Name) const {
    static const std::vector<std::string> none;
    const auto it = FValues.find(Name);
    return it == FValues.end() ? none : it->second;
}

std::string TArguments::FirstOutside(std::initializer_list<std::string_view> Allowed) const {
    for (const auto& [name, values] : FValues) {
        if (std::find(Allowed.begin(), Allowed.end(), name) == Allowed.end())
            return name;
    }
    return {};
}

std::vector<TOptionSpec> OptionSpecs(std::initializer_list<std::span<const TOptionSpec>> Groups) {
    std::vector<TOptionSpec> specs;
    for (const auto& group : Groups)
        specs.insert(specs.end(), group.begin(), group.end());
    return specs;
}

TArguments ParseArguments(std::span<const std::string> Args, std::span<const TOptionSpec> Specs) {
    TArguments result;
    TParser(Args, Specs).Run(result.FValues, result.FWords);
    return result;
}

} // namespace tarvo::cli
