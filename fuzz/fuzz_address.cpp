// The address-list reader on hostile text: any bytes as a list typed into a field and as one
// received in a header (fuzz/address_checks.h says what must hold).
#include "fuzz/address_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::CheckAddressInput(input));
    return 0;
}
