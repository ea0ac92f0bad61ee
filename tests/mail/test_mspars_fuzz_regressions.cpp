// Inputs that once made the parser fail (a crash, a hang, a blow-up), replayed through the
// checks the fuzz target makes.
#include "fuzz/parser_checks.h"
#include "support/expect.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;

TEST(ParserRegressions, KeptInputsPassTheFuzzChecks) {
    const std::filesystem::path folder =
        std::string(TARVO_FIXTURES_DIR) + "/fuzz-regressions/parser";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string input = test::ReadFileBytes(entry.path().string());
        EXPECT_EQ(fuzzcheck::ParseBothKinds(input), "");
        EXPECT_EQ(fuzzcheck::ReadHeaders(input), "");
        EXPECT_EQ(fuzzcheck::Base64RoundTrip(input), "");
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no inputs in " << folder;
}
