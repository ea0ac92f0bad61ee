// The sender's signature in a new message: below the body, after the line "-- " that mail
// programs know as the signature's start (and leave out of a quote).
#pragma once

#include "platform/stringlist.h"

#include <string_view>

namespace tarvo {

// Appends "-- " and the lines of Signature (apart by LF; a last line end adds no empty line)
// to Body; nothing for an empty signature. A signature that already starts with its "-- "
// line gets no second one.
void AppendSignature(TStringList& Body, std::string_view Signature);

} // namespace tarvo
