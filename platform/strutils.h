// Text helpers shared by every layer. Texts are byte strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// A short text keeps at most this many bytes; longer texts are cut without report.
inline constexpr std::size_t ShortStringMax = 255;

// The first 255 bytes of a text.
inline std::string ShortString(std::string_view text) {
    return std::string(text.substr(0, ShortStringMax));
}

// Removes every character of code 32 or below from both ends.
std::string Trim(std::string_view text);
// The same, as a view into text.
std::string_view TrimView(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// ASCII case mapping: only a-z and A-Z change.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
char UpCase(char c);

// Case-insensitive (ASCII) comparisons.
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view text);
// The position of the first sub in text, or npos.
std::size_t FindText(std::string_view text, std::string_view sub);
bool ContainsText(std::string_view text, std::string_view sub);

// A line break or a zero byte: what would end or cut a line of a settings file or a header.
bool HasLineBreak(std::string_view text);
// A control character: below 32, or 127.
constexpr bool IsControlCharacter(unsigned char c) {
    return c < 32 || c == 127;
}
// A control character other than the tab, which a header line may hold.
bool HasControlCharacter(std::string_view text);
// Text with each such control character written as "\x" and two hexadecimal digits ("\x1b"),
// so that it shows on a terminal instead of acting on it.
std::string EscapeControlCharacters(std::string_view text);

// A size as people read it: whole KiB, MiB or GiB where it is one ("1 GiB"), else bytes.
std::string ByteSizeText(int64_t Bytes);
// The inverse for a setting or an option: decimal digits, optionally followed by K, M or G
// (binary, either case); nothing for anything else, for a negative size or one beyond int64.
std::optional<int64_t> ParseByteSize(std::string_view Text);

// Reads an optional sign and decimal digits, or "$" and hexadecimal digits, with optional
// leading blanks; the whole text must be used and the value must fit 32 bits.
std::optional<int32_t> TryStrToInt(std::string_view text);
// As TryStrToInt, but raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// Text cut to at most MaxLen bytes; a UTF-8 sequence the cut would split is left out whole.
// Bytes that are not UTF-8 are cut at MaxLen.
std::string_view CutUTF8(std::string_view Text, std::size_t MaxLen);

// Text is well-formed UTF-8 (ASCII text is).
bool IsUTF8(std::string_view Text);

} // namespace tarvo
