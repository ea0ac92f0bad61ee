#include "msutils.h"

#include "msmsgcls.h"
#include "platform/exceptions.h"
#include "platform/filetypes.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo {

std::string TrimQuotes(std::string_view Text) {
    std::string result = Trim(Text);
    const std::size_t first = result.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    // Some character is not a quote, so this search cannot fail. For "ab" in its quotes first is 1
    // and last is 2, which leaves two characters.
    const std::size_t last = result.find_last_not_of('"');
    return result.substr(first, last - first + 1);
}

void ParseAddress(std::string_view Text, TmsMailAddress& Target) {
    const std::size_t lt = Text.find('<');
    if (lt != std::string_view::npos) {
        const std::size_t gt = Text.find('>');
        if (gt == std::string_view::npos || gt < lt)
            throw Exception("Unable to parse email address");
        Target.SetAddress(TrimQuotes(Text.substr(lt + 1, gt - lt - 1)));
        std::string rest(Text.substr(0, lt));
        rest += Text.substr(gt + 1);
        Target.SetName(TrimQuotes(rest));
        return;
    }
    const std::size_t paren = Text.find('(');
    if (paren != std::string_view::npos) {
        Target.SetAddress(TrimQuotes(Text.substr(0, paren)));
        // Everything after "(" but the text's last character, taken to be the ")".
        const std::size_t nameLength = Text.size() - paren - 1;
        Target.SetName(TrimQuotes(Text.substr(paren + 1, nameLength > 0 ? nameLength - 1 : 0)));
        return;
    }
    Target.SetAddress(Text);
    Target.SetName({});
}

std::string GetParamValue(std::string_view Name, std::string_view Data) {
    // A plain text search, not a walk over parameters: "name" is also found inside
    // filename="a.txt" and gives a.txt.
    const std::size_t found = FindText(Data, Name);
    if (found == std::string_view::npos)
        return {};
    // The name and the character after it, normally its "=".
    std::string_view value = TrimView(Data.substr(std::min(Data.size(), found + Name.size() + 1)));
    if (value.empty())
        return {};
    if (value.front() == '"') {
        value.remove_prefix(1);
        // Without a closing quote find returns npos, and the rest of the text is the value.
        value = value.substr(0, value.find('"'));
    } else {
        value = value.substr(0, value.find(' '));
    }
    if (!value.empty() && value.back() == ';')
        value.remove_suffix(1);
    return Trim(value);
}

std::string FirstToken(std::string_view Text) {
    return Trim(Text.substr(0, Text.find_first_of(" ;")));
}

std::string ExtractFileName(std::string_view FileName) {
    const std::size_t slash = FileName.rfind('/');
    return std::string(slash == std::string_view::npos ? FileName : FileName.substr(slash + 1));
}

std::string ExtractFileExt(std::string_view FileName) {
    // The directory goes first, so the dot in "/a.b/c" is not taken for an extension.
    const std::string name = ExtractFileName(FileName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string GetMimeType(std::string_view FileName) {
    std::string type = RegisteredContentType(ExtractFileExt(FileName));
    return type.empty() ? std::string("application/octet-stream") : type;
}

} // namespace tarvo
