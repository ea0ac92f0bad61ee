// UU encoding, one line at a time: the data lines of a "begin" ... "end" block.
#pragma once

#include "platform/strutils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// The 64 characters in value order: the grave accent for 0, then "!" to "_" for 1 to 63.
inline constexpr std::string_view UUAlphabet =
    "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";

// The most bytes one line carries (length character "M", 60 data characters).
inline constexpr std::size_t UULineBytes = 45;

// The value 0..63 of an alphabet character; a blank is 0 too, as older encoders wrote it.
// Anything else raises EInOutError "Invalid Character".
uint8_t UUValue(char C);

// Whether Line opens a UU block: "begin" in any case, then a three-character mode number.
bool IsUUBeginLine(std::string_view Line);

// The file name of a "begin" line: all after "begin" and the mode, or the text between double
// quotes; empty when there is none.
std::string GetUUFileName(std::string_view Line);

// Appends the bytes one UU line carries. A count above 45 counts as 45; characters missing
// from a short line count as zero bits. Every data character the count reaches must be of the
// alphabet or blank, else "Invalid Character" (nothing is appended then).
void DecodeUULine(std::string_view Line, std::string& Dest);
// The bytes of Line, cut at MaxLen.
std::string DecodeUULine(std::string_view Line, std::size_t MaxLen = ShortStringMax);

// Appends one UU line carrying Data; only its first 45 bytes fit a line.
void EncodeUULine(std::string_view Data, std::string& Dest);
// One UU line for Data, cut at MaxLen.
std::string EncodeUULine(std::string_view Data, std::size_t MaxLen = ShortStringMax);

} // namespace tarvo
