// The sender's signature in a new message: below the body, after the line "-- " that mail
// programs know as the signature's start (and leave out of a quote).
#pragma once

#include "platform/stringlist.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Appends "-- " and the lines of Signature (apart by LF; a last line end adds no empty line)
// to Body; nothing for an empty signature. A signature that already starts with its "-- "
// line gets no second one.
void AppendSignature(TStringList& Body, std::string_view Signature);

// The block the window puts at a new message's end, lines apart by LF: an empty line, "-- "
// and the signature's lines (as AppendSignature adds them to an empty body); "" for none.
std::string SignatureBlock(std::string_view Signature);

// Body once the sender changes from one signed Old to one signed New: Old's block at Body's
// end, as it was placed, gives way to New's; with no Old, New's is appended unless Body has
// a "-- " line of its own. Nothing when Old's block was edited or moved: it is the user's
// text now, as is everything above it.
std::optional<std::string> SwitchSignature(std::string_view Body, std::string_view Old,
                                           std::string_view New);

} // namespace tarvo
