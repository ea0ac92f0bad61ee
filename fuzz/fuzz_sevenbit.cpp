// A ready message made 7-bit on hostile input: never a crash, a hang or growth without bound;
// what comes out is plain ASCII, converts to itself, and a message that was 7-bit already
// comes out unchanged.
#include "mail/codec/codings.h"
#include "mail/mime/seven_bit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> converted = tarvo::SevenBitMessage(input);
    if (!converted)
        return 0;
    // Quoted-printable at most triples a byte; each part may gain a header line.
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if (!tarvo::IsASCII(*converted) || converted->size() > 4 * size + 64 * (lines + 1) ||
        tarvo::SevenBitMessage(*converted) != converted ||
        (tarvo::IsASCII(input) && *converted != input))
        std::abort();
    return 0;
}
