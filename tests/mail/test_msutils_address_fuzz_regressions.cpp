// Inputs that once made the address fuzz target fail, replayed through the checks it makes.
#include "fuzz/address_checks.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(AddressRegressions, KeptInputsPassTheFuzzChecks) {
    const std::string folder = std::string(TARVO_FIXTURES_DIR) + "/fuzz-regressions/address";
    const std::vector<std::string> names = test::FilesIn(folder);
    ASSERT_FALSE(names.empty()) << "no inputs in " << folder;
    for (const std::string& name : names)
        EXPECT_EQ(fuzzcheck::CheckAddressInput(test::ReadFileBytes(folder + "/" + name)), "")
            << name;
}
