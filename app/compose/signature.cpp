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

} // namespace tarvo
