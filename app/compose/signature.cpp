/*
 * Builds the signature block and swaps one for another by building the old block again and
 * comparing it with the body's end, so SignatureBlock must give the same text for the same
 * signature each time.
 */
#include "app/compose/signature.h"

namespace tarvo {

namespace {
constexpr std::string_view Separator = "-- ";
} // namespace

void AppendSignature(TStringList& Body, std::string_view Signature) {
    if (Signature.empty())
        return;
    TStringList lines;
    lines.SetText(Signature);
    if (lines.Empty() || lines[0] != Separator)
        Body.Add(std::string(Separator));
    for (int i = 0; i < lines.Count(); ++i)
        Body.Add(std::string(lines[i]));
}

std::string SignatureBlock(std::string_view Signature) {
    TStringList lines;
    lines.Add("");
    AppendSignature(lines, Signature);
    // Only the empty line added above is there when the signature was empty.
    if (lines.Count() == 1)
        return {};
    std::string block;
    // The first line is empty, so the block opens with a line feed: the signature "Bye" gives
    // "\n-- \nBye".
    for (int i = 0; i < lines.Count(); ++i)
        block.append(i ? "\n" : "").append(lines[i]);
    return block;
}

std::optional<std::string> SwitchSignature(std::string_view Body, std::string_view Old,
                                           std::string_view New) {
    const std::string old = SignatureBlock(Old);
    if (old.empty()) {
        TStringList lines;
        lines.SetText(Body);
        if (lines.IndexOf(Separator) >= 0)
            return std::nullopt;
        return std::string(Body) + SignatureBlock(New);
    }
    if (!Body.ends_with(old))
        return std::nullopt;
    return std::string(Body.substr(0, Body.size() - old.size())) + SignatureBlock(New);
}

} // namespace tarvo
