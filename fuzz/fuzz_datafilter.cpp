// The DATA filter on hostile text, fed in pieces the first byte sizes: what goes out has every
// line end as CR LF, no line that is a lone "." before the end, and it gives the text back
// with its line ends made CR LF once the doubled dots are undone.
#include "mail/smtp/client.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tarvo;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Text with each lone CR or LF made CR LF, as a reader of the message sees it.
std::string CrLfLineEnds(std::string_view Text) {
    std::string out;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            out += "\r\n";
            if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    const std::size_t piece = 1 + Data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    TmsDataFilter filter;
    std::string sent;
    std::string spare;
    for (std::size_t at = 0; at < text.size(); at += piece)
        sent += filter.Filter(text.substr(at, piece), spare);
    sent += filter.Finish();

    // Line by line: CR LF only, and the only "." line is the last.
    std::string undone;
    std::size_t start = 0;
    while (start < sent.size()) {
        const std::size_t end = sent.find("\r\n", start);
        Check(end != std::string::npos);
        const std::string_view line = std::string_view(sent).substr(start, end - start);
        Check(line.find_first_of("\r\n") == std::string_view::npos);
        start = end + 2;
        if (start == sent.size()) {
            Check(line == ".");
            break;
        }
        Check(!line.empty() ? line.front() != '.' || line.size() > 1 : true);
        undone += line.substr(!line.empty() && line.front() == '.' ? 1 : 0);
        undone += "\r\n";
    }
    std::string expected = CrLfLineEnds(text);
    if (!expected.empty() && !expected.ends_with("\r\n"))
        expected += "\r\n";
    Check(undone == expected);
    return 0;
}
