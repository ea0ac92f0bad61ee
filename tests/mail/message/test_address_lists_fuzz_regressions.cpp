// Inputs that once made the address fuzz target fail, replayed through the checks it makes.
#include "fuzz/address_checks.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(AddressRegressions, KeptInputsPassTheFuzzChecks) {
    test::ExpectKeptFuzzInputsPass("address", fuzzcheck::CheckAddressInput);
}
