#include "msSmtp.h"

#include <cstring>

namespace tarvo {

// Only the dots are inserted; everything between them is copied in one piece, so a chunk
// without a leading dot costs one search and one copy.
void TmsDataFilter::Filter(const char* Text, std::size_t Count, std::string& Out) {
    if (Count == 0)
        return;
    const char* end = Text + Count;
    const char* copied = Text;
    if (FLast[1] == '\n' && *Text == '.')
        Out.push_back('.');
    for (const char* p = Text;;) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (p == nullptr || ++p == end)
            break;
        if (*p == '.') {
            Out.append(copied, p);
            Out.push_back('.');
            copied = p;
        }
    }
    Out.append(copied, end);
    FLast[0] = Count >= 2 ? end[-2] : FLast[1];
    FLast[1] = end[-1];
}

} // namespace tarvo
