// What every fuzz target shares: a broken rule as a finding, which a target aborts on and a
// test that replays the target's kept inputs reports.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvo::fuzzcheck {

// The first broken rule, or empty.
using TFinding = std::string;

// Returns the condition's text as the finding when it does not hold.
#define TARVO_CHECK(condition)                                                                     \
    do {                                                                                           \
        if (!(condition))                                                                          \
            return #condition;                                                                     \
    } while (false)

// Returns the finding of a step that has one.
#define TARVO_CHECK_STEP(step)                                                                     \
    do {                                                                                           \
        if (::tarvo::fuzzcheck::TFinding finding = (step); !finding.empty())                       \
            return finding;                                                                        \
    } while (false)

// Ends the run on a finding, so libFuzzer keeps the input.
inline void Require(const TFinding& Finding) {
    if (Finding.empty())
        return;
    std::fprintf(stderr, "broken: %s\n", Finding.c_str());
    std::abort();
}

} // namespace tarvo::fuzzcheck
