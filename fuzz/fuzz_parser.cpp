// The parser and the header readers on hostile input: any bytes, read as a whole message by
// both kinds of message component and as header lines and values, and carried exactly by a
// composed Base64 attachment.
#include "fuzz/parser_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Require(const tarvo::fuzzcheck::TFinding& Finding) {
    if (Finding.empty())
        return;
    std::fprintf(stderr, "broken: %s\n", Finding.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Require(tarvo::fuzzcheck::ParseBothKinds(input));
    Require(tarvo::fuzzcheck::ReadHeaders(input));
    Require(tarvo::fuzzcheck::Base64RoundTrip(input));
    return 0;
}
