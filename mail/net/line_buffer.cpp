#include "mail/net/line_buffer.h"

#include <algorithm>
#include <cstring>

namespace tarvo {

// Bytes are only received while no line is ready, so what is held then is less than one line:
// moving it to the front keeps the buffer at one line and one piece.
std::span<char> TmsLineBuffer::Space(std::size_t Count) {
    if (FBegin > 0) {
        std::memmove(FBytes.data(), FBytes.data() + FBegin, Held());
        FEnd -= FBegin;
        FBegin = 0;
    }
    if (FBytes.size() < FEnd + Count)
        FBytes.resize(FEnd + Count);
    return {FBytes.data() + FEnd, Count};
}

std::optional<std::size_t> TmsLineBuffer::LineEnd() const {
    if (Empty())
        return std::nullopt;
    const std::size_t scanned = std::min(Held(), FMaxLineLength);
    const void* feed = std::memchr(FBytes.data() + FBegin, '\n', scanned);
    if (feed == nullptr)
        return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(feed) - FBytes.data());
}

bool TmsLineBuffer::Overlong() const {
    return Held() >= FMaxLineLength && !LineEnd().has_value();
}

std::optional<std::string> TmsLineBuffer::TakeLine() {
    const std::optional<std::size_t> end = LineEnd();
    if (!end)
        return std::nullopt;
    std::string line(FBytes.data() + FBegin, *end - FBegin);
    FBegin = *end + 1;
    return line;
}

void TmsLineBuffer::DropOverlong() {
    FBegin += std::min(Held(), FMaxLineLength);
}

std::string TmsLineBuffer::TakeRest() {
    if (Empty())
        return {};
    std::string rest(FBytes.data() + FBegin, Held());
    Clear();
    return rest;
}

} // namespace tarvo
