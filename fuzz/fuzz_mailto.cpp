// The mailto: link reader on hostile text: any bytes as a link another program hands over
// (fuzz/mailto_checks.h says what must hold).
#include "fuzz/mailto_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::CheckMailtoInput(input));
    return 0;
}
