// The spelling's word splitter on hostile text: any bytes as a line typed or opened from a
// draft (fuzz/words_checks.h says what must hold).
#include "fuzz/words_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::CheckWordsInput(input));
    return 0;
}
