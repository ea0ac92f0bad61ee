// tarvo-cli as a whole: its version, and a standard output that cannot take what a command
// writes (a full disk here), which every command reports with EX_IOERR.
#include "cli_process.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

TEST(CliProgram, TellsItsVersion) {
    TCliRun cli;
    const TCliResult version = cli.Run({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The literals join at compile time, so TARVO_PROJECT_VERSION must be defined as a quoted
    // string.
    EXPECT_EQ(version.Out, "tarvo-cli " TARVO_PROJECT_VERSION "\n");
    EXPECT_EQ(version.Err, "");
}

TEST(CliProgram, AFullStandardOutputIsAnInputOutputError) {
    const std::string message = "Subject: hi\r\n\r\nPlain text\r\n";
    // Input matters for compose, which reads its body from standard input, and for parse, whose
    // "-" reads the message there.
    const struct {
        std::vector<std::string> Args;
        std::string Input;
    } cases[] = {
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"compose", "--help"}, ""},
        {{"send", "--help"}, ""},
        {{"parse", "--help"}, ""},
        {{"sendmail", "--help"}, ""},
        {{"compose", "--from", "me@here.test", "--to", "a@x.test", "-o", "-"}, "body\n"},
        {{"parse", "-"}, message},
        {{"parse", "-", "--json"}, message},
    };
    for (const auto& c : cases) {
        TCliRun cli;
        // On Linux each write to /dev/full fails with ENOSPC, so no disk has to be filled. Out
        // stays unused, and the error can be seen in Err alone.
        cli.StandardOutputFile = "/dev/full";
        const TCliResult result = cli.Run(c.Args, c.Input);
        const std::string command = c.Args.front();
        // 74 is EX_IOERR. The first and last arguments together tell the cases apart, such as
        // "parse -" from "parse --json".
        EXPECT_EQ(result.ExitCode, 74) << command << " " << c.Args.back() << ": " << result.Err;
        EXPECT_NE(result.Err.find("Cannot write to standard output: No space left on device\n"),
                  std::string::npos)
            << command << ": " << result.Err;
    }
}
