#include "msSmtp.h"

#include <cstring>

namespace tarvo {

namespace {

// The first dot from From on that begins a line, or null; From begins a line when AtLineStart.
const char* NextLineDot(const char* From, const char* End, bool AtLineStart) {
    if (AtLineStart && From < End && *From == '.')
        return From;
    for (const char* p = From;;) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(End - p)));
        if (p == nullptr || ++p == End)
            return nullptr;
        if (*p == '.')
            return p;
    }
}

} // namespace

// Most chunks have no line that begins with a dot (Base64 has no dots at all): those are
// passed on as they are, without a copy.
std::string_view TmsDataFilter::Filter(std::string_view Text, std::string& Spare) {
    if (Text.empty())
        return Text;
    const char* end = Text.data() + Text.size();
    const char* dot = NextLineDot(Text.data(), end, FLast[1] == '\n');
    FLast[0] = Text.size() >= 2 ? end[-2] : FLast[1];
    FLast[1] = end[-1];
    if (dot == nullptr)
        return Text;
    Spare.clear();
    const char* copied = Text.data();
    do {
        Spare.append(copied, dot);
        Spare.push_back('.');
        copied = dot;
        dot = NextLineDot(dot + 1, end, false);
    } while (dot != nullptr);
    Spare.append(copied, end);
    return Spare;
}

} // namespace tarvo
