/*
 * Text helpers that work byte by byte: trimming, ASCII case mapping and matching, number and size
 * parsing, escaping and UTF-8 checks. Bytes of 128 and above pass through case mapping unchanged,
 * so UTF-8 text survives it. The case-blind comparisons all go through UpCase, and the two size
 * functions share one unit table. Parsers that return an optional report bad input as an empty
 * result, which StrToInt turns into an exception. No state is kept between calls, but a returned
 * view points into the caller's text, which must outlive it.
 */
#include "strutils.h"

#include "exceptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace tarvo {

namespace {
bool IsTrimmed(char c) {
    // Without the cast, bytes of 128 and above would be negative where char is signed and count as
    // blanks, eating the ends of UTF-8 text.
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::string TrimLeft(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsTrimmed(text[b]))
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsTrimmed(text[e - 1]))
        --e;
    return std::string(text.substr(0, e));
}

std::string_view TrimView(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsTrimmed(text[b]))
        ++b;
    // In a text of blanks only, the first loop has already brought b up to e, so this one stops at
    // once and the view is empty.
    while (e > b && IsTrimmed(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

char UpCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

namespace {
char LowCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpCase(c);
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = LowCase(c);
    return result;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpCase(a[i]) != UpCase(b[i]))
            return false;
    return true;
}

bool StartsText(std::string_view prefix, std::string_view text) {
    return text.size() >= prefix.size() && SameText(prefix, text.substr(0, prefix.size()));
}

std::size_t FindText(std::string_view text, std::string_view sub) {
    const auto found = std::search(text.begin(), text.end(), sub.begin(), sub.end(),
                                   [](char a, char b) { return UpCase(a) == UpCase(b); });
    // An empty sub matches at 0. In an empty text that position is also end(), hence the extra
    // test.
    return found == text.end() && !sub.empty() ? std::string_view::npos
                                               : static_cast<std::size_t>(found - text.begin());
}

bool ContainsText(std::string_view text, std::string_view sub) {
    return FindText(text, sub) != std::string_view::npos;
}

std::optional<int32_t> TryStrToInt(std::string_view text) {
    std::size_t i = 0;
    // Only spaces are skipped, not tabs, and a blank after the digits makes the text invalid.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix without digits, such as "-" or "0x", is no number.
    if (i >= text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The limit below is checked after each digit, so value never grows far enough to overflow
        // 64 bits. In decimal it is 2147483648, one above the int32_t maximum, so that
        // "-2147483648" gets through; the sign is applied later.
        value = value * base + digit;
        // Hexadecimal texts may spell the full 32-bit pattern (like $FFFFFFFF = -1).
        if (value > (base == 16 ? int64_t{0xFFFFFFFF} : int64_t{1} << 31))
            return std::nullopt;
    }
    // Patterns with the top bit set become negative: $80000000 is 2147483648 - 4294967296 =
    // -2147483648.
    if (base == 16 && value > std::numeric_limits<int32_t>::max())
        value -= int64_t{1} << 32;
    if (negative)
        value = -value;
    // Catches what the digit loop let through: 2147483648 without a minus, and -$80000000, whose
    // negation is one too large.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text))
        return *value;
    throw EConvertError::InvalidInteger(std::string(text));
}

bool HasLineBreak(std::string_view text) {
    // The length is given because the literal holds a zero byte, at which a view made from the
    // bare pointer would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HasControlCharacter(std::string_view text) {
    // Taking the byte as unsigned keeps UTF-8 bytes from passing for values below 32.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return IsControlCharacter(c) && c != '\t'; });
}

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (!IsControlCharacter(code) || c == '\t') {
            shown += c;
            continue;
        }
        // Code 127 gives 7 and 15, so "\x7f". A backslash already in the text is not doubled, so
        // the result cannot be turned back with certainty.
        shown += "\\x";
        shown += Hex[code >> 4];
        shown += Hex[code & 15];
    }
    return shown;
}

namespace {

// Largest first, since ByteSizeText takes the first unit that divides evenly: 1073741824 is "1
// GiB", not "1024 MiB".
constexpr std::pair<char, int> SizeUnits[] = {{'G', 30}, {'M', 20}, {'K', 10}};

} // namespace

std::string ByteSizeText(int64_t Bytes) {
    for (const auto& [unit, shift] : SizeUnits) {
        const int64_t one = int64_t{1} << shift;
        // Nothing is rounded: 1572864 is one and a half MiB and shows as "1536 KiB", while 1536
        // shows as "1536 bytes". Zero and negative sizes fit no unit and fall through to bytes.
        if (Bytes >= one && Bytes % one == 0)
            return std::to_string(Bytes / one) + ' ' + unit + "iB";
    }
    return std::to_string(Bytes) + (Bytes == 1 ? " byte" : " bytes");
}

std::optional<int64_t> ParseByteSize(std::string_view Text) {
    int shift = 0;
    if (!Text.empty()) {
        for (const auto& [unit, unitShift] : SizeUnits) {
            // Just one letter is taken off, so "5KB" keeps its K and fails below, and "K" alone
            // leaves an empty text, which fails too.
            if (UpCase(Text.back()) == unit) {
                shift = unitShift;
                Text.remove_suffix(1);
                break;
            }
        }
    }
    int64_t value = 0;
    // from_chars accepts neither leading blanks nor a plus sign, but it does accept a minus, hence
    // the test for a negative value.
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // Shifting the limit down instead of the value up keeps the final shift from overflowing: with
    // G, the largest number accepted is 8589934591.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || value < 0 ||
        value > (std::numeric_limits<int64_t>::max() >> shift))
        return std::nullopt;
    return value << shift;
}

// ---- UTF-8

namespace {

bool IsContinuationByte(char C) {
    return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

bool IsLeadByte(char C) {
    return static_cast<unsigned char>(C) >= 0xC0;
}

} // namespace

std::string_view CutUTF8(std::string_view Text, std::size_t MaxLen) {
    if (Text.size() <= MaxLen)
        return Text;
    // Text[cut] is the first byte to be dropped; it exists because Text is longer than MaxLen. For
    // bytes 61 C3 A9 and MaxLen 2, it is A9, so cut moves back to C3, a lead, and only 61 is kept.
    std::size_t cut = MaxLen;
    // A sequence holds at most three bytes after its lead.
    for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(Text[cut]); ++back)
        --cut;
    // With cut still at MaxLen, the limit falls between sequences or on stray bytes, and the plain
    // cut stands.
    return Text.substr(0, cut < MaxLen && IsLeadByte(Text[cut]) ? cut : MaxLen);
}

bool IsUTF8(std::string_view Text) {
    for (std::size_t i = 0; i < Text.size();) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        // The bytes after the lead, and the least value that needs that many.
        const int more = lead < 0x80   ? 0
                         : lead < 0xC2 ? -1
                         : lead < 0xE0 ? 1
                         : lead < 0xF0 ? 2
                         : lead < 0xF5 ? 3
                                       : -1;
        // This also keeps the reads of Text[i + k] below within the text.
        if (more < 0 || Text.size() - i <= static_cast<std::size_t>(more))
            return false;
        // The mask drops the length marker. For E2 82 AC it leaves 2, and the loop makes that
        // 0x82, then 0x20AC.
        uint32_t code = lead & (0x7F >> more);
        for (int k = 1; k <= more; ++k) {
            if (!IsContinuationByte(Text[i + k]))
                return false;
            code = code << 6 | (static_cast<unsigned char>(Text[i + k]) & 0x3F);
        }
        constexpr uint32_t Least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates, and values past
        // the Unicode range, such as F4 90 80 80.
        if (code < Least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

} // namespace tarvo
