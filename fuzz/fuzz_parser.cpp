// The parser and the header readers on hostile input: any bytes, read as a whole message by
// both kinds of message component and as header lines and values, and carried exactly by a
// composed Base64 attachment; read with a target for the attachments as without, and as
// Base64 lines a block at a time as one by one.
#include "fuzz/parser_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::ParseBothKinds(input));
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::ReadHeaders(input));
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::Base64RoundTrip(input));
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::TargetGetsWhatTheMessageHolds(input));
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::Base64LinesAtOnce(input));
    return 0;
}
