// Inputs that once made the mailto fuzz target fail, replayed through the checks it makes.
#include "fuzz/mailto_checks.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(MailtoRegressions, KeptInputsPassTheFuzzChecks) {
    const std::string folder = std::string(TARVO_FIXTURES_DIR) + "/fuzz-regressions/mailto";
    const std::vector<std::string> names = test::FilesIn(folder);
    ASSERT_FALSE(names.empty()) << "no inputs in " << folder;
    for (const std::string& name : names)
        EXPECT_EQ(fuzzcheck::CheckMailtoInput(test::ReadFileBytes(folder + "/" + name)), "")
            << name;
}
