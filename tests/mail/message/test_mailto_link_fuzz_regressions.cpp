// Inputs that once made the mailto fuzz target fail, replayed through the checks it makes.
#include "fuzz/mailto_checks.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(MailtoRegressions, KeptInputsPassTheFuzzChecks) {
    test::ExpectKeptFuzzInputsPass("mailto", fuzzcheck::CheckMailtoInput);
}
