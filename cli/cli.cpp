// The program: picks the subcommand, and turns an error into its message and exit status.
#include "app/program_version.h"
#include "commands.h"
#include "console.h"
#include "exit_status.h"
#include "help.h"
#include "mail/core/errors.h"
#include "options.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace tarvo::cli {

namespace {

using TCommand = std::function<int(std::span<const std::string>)>;

// The map is built at the first call and kept until the program ends, so the iterator RunCli gets
// from find and the end() it compares it with belong to the same object.
const std::map<std::string, TCommand, std::less<>>& Commands() {
    static const std::map<std::string, TCommand, std::less<>> commands = {
        {"compose", RunCompose},   {"send", RunSend},     {"parse", RunParse},
        {"sendmail", RunSendmail}, {"outbox", RunOutbox}, {"login", RunLogin}};
    return commands;
}

// A reply of several lines keeps them, each with the program's name.
void ReportError(std::string_view Text) {
    std::size_t end = 0;
    // The body runs before the test, so an empty text still gives one line. With "busy\ntry later"
    // the first pass finds the break at 4, prints "busy" and drops 5 bytes; the second finds none,
    // prints the rest and ends the loop.
    do {
        end = Text.find('\n');
        // Printable sees one line at a time: given the whole text, it would turn the line breaks
        // into "?" as well.
        WriteError("tarvo-cli: " + Printable(Text.substr(0, end)) + "\n");
        Text.remove_prefix(end == std::string_view::npos ? Text.size() : end + 1);
    } while (end != std::string_view::npos);
}

// Handlers are tried in order, so the two special errors stand before std::exception, which would
// otherwise take them: a usage error would lose its hint, and a kill its own status, such as 143.
int RunCommand(const TCommand& Command, const std::string& Name,
               std::span<const std::string> Args) {
    try {
        return Command(Args);
    } catch (const EUsageError& e) {
        ReportError(e.Message());
        WriteError("Try 'tarvo-cli " + Name + " --help'.\n");
        return esInputError;
    } catch (const ECanceledBySignal& e) {
        ReportError(e.Message());
        return e.Status();
    } catch (const std::exception& e) {
        const TmsErrorFacts facts = ErrorFacts(e);
        ReportError(facts.Kind == ekCanceled ? "Process canceled by user." : ErrorText(facts));
        return ExitStatusFor(e);
    }
}

// What the program itself answers, without a command: its usage, its version.
std::optional<std::string> ProgramAnswer(std::string_view Word) {
    // Tested before the command table, so a subcommand named "help" could not be reached.
    if (Word == "--help" || Word == "-h" || Word == "help")
        return std::string(ProgramUsage);
    if (Word == "--version")
        return std::string("tarvo-cli ") + ProgramVersion + "\n";
    return std::nullopt;
}

} // namespace

std::optional<TArguments> CommandLine(std::span<const std::string> Args,
                                      std::span<const TOption> Options, std::string_view Usage,
                                      std::size_t MaxWords) {
    TArguments args = ParseArguments(Args, Options);
    // Help comes before the word count, so a line with too many words still gets the usage when it
    // also has --help.
    if (args.Has("help")) {
        WriteStandardOutput(Usage);
        return std::nullopt;
    }
    // More than MaxWords words means that index MaxWords exists, and it is the first word too
    // many: with 0 allowed, word 0 is named.
    if (args.Words().size() > MaxWords)
        throw EUsageError("unexpected argument '" + args.Words()[MaxWords] + "'");
    return args;
}

int RunCli(std::span<const std::string> Args) {
    if (Args.empty()) {
        WriteError(ProgramUsage);
        return esInputError;
    }
    const std::string& name = Args.front();
    // The answer goes through RunCommand like a subcommand, so that a standard output that fails
    // ends in a message and status 74 instead of an exception leaving RunCli.
    if (const std::optional<std::string> answer = ProgramAnswer(name))
        return RunCommand(
            [&answer](std::span<const std::string>) {
                WriteStandardOutput(*answer);
                return esDone;
            },
            name, {});
    const auto command = Commands().find(name);
    if (command == Commands().end()) {
        ReportError("unknown command '" + name + "'");
        WriteError("Try 'tarvo-cli --help'.\n");
        return esInputError;
    }
    return RunCommand(command->second, name, Args.subspan(1));
}

} // namespace tarvo::cli
