// Inputs that once made the parser fail (a crash, a hang, a blow-up), replayed through the
// checks the fuzz target makes.
#include "fuzz/parser_checks.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(ParserRegressions, KeptInputsPassTheFuzzChecks) {
    test::ExpectKeptFuzzInputsPass("parser", [](std::string_view input) {
        for (fuzzcheck::TFinding finding :
             {fuzzcheck::ParseBothKinds(input), fuzzcheck::ReadHeaders(input),
              fuzzcheck::Base64RoundTrip(input), fuzzcheck::TargetGetsWhatTheMessageHolds(input),
              fuzzcheck::Base64LinesAtOnce(input)})
            if (!finding.empty())
                return finding;
        return fuzzcheck::TFinding();
    });
}
