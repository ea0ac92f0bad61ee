/*
 * Turns received bytes into UTF-8 according to the charset label they came with. ReadingCharSet
 * cleans the label and maps it through Aliases, and TReceivedCharSet works out its flags from the
 * result once, so that one label can serve many texts. ToUTF8 then copies bytes that already stand
 * for themselves, guesses the charset of undeclared text, and leaves the rest to ConvertToUTF8.
 */
#include "mail/codec/received_charsets.h"

#include "mail/codec/codings.h"
#include "platform/charset_converter.h"
#include "platform/strutils.h"

#include <array>
#include <utility>

namespace tarvo {

namespace {

constexpr std::string_view Windows1252 = "windows-1252";

// Labels read as the superset their writers use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> Aliases = {{
    {"gb2312", "gb18030"},
    {"ks_c_5601-1987", "windows-949"},
    {"shift_jis", "windows-31j"},
    {"iso-8859-1", Windows1252},
    {"iso_8859-1", Windows1252},
    {"latin1", Windows1252},
    {"utf8", "utf-8"},
}};

// Charsets in which ASCII text is not itself: seven-bit codes with escapes or shifts, and the
// wide encodings.
constexpr std::array<std::string_view, 7> NotASCIICompatible = {
    "iso-2022", "csiso2022", "utf-7", "unicode-1-1-utf-7", "hz", "utf-16", "utf-32"};

// The entries match as prefixes, so "iso-2022" covers "iso-2022-jp" and "iso-2022-kr" alike.
bool IsASCIICompatible(std::string_view Name) {
    for (const std::string_view prefix : NotASCIICompatible) {
        if (Name.starts_with(prefix))
            return false;
    }
    return !Name.starts_with("ucs");
}

bool IsASCIIName(std::string_view Name) {
    return Name == "us-ascii" || Name == "ascii" || Name == "ansi_x3.4-1968" || Name.empty();
}

// ISO-2022-JP text switches to its two-byte sets with ESC "$".
bool HasIso2022JpEscape(std::string_view Text) {
    // An ESC before another byte, as in ESC "(B", does not settle it, so the search goes on to the
    // next one.
    for (std::size_t at = Text.find('\x1b'); at != std::string_view::npos;
         at = Text.find('\x1b', at + 1)) {
        if (at + 1 < Text.size() && Text[at + 1] == '$')
            return true;
    }
    return false;
}

} // namespace

std::string ReadingCharSet(std::string_view Declared) {
    // With no "*", find gives npos and substr keeps the whole label. "ISO-8859-1*en" becomes
    // "iso-8859-1", which the table then turns into "windows-1252".
    std::string name = LowerCase(Trim(Declared.substr(0, Declared.find('*'))));
    for (const auto& [label, read] : Aliases) {
        if (name == label)
            return std::string(read);
    }
    return name;
}

// The flags read FName, so it must stay the first member declared.
TReceivedCharSet::TReceivedCharSet(std::string_view Declared)
    : FName(ReadingCharSet(Declared)), FUndeclared(IsASCIIName(FName)),
      FASCIICompatible(IsASCIICompatible(FName)), FUTF8(FName == "utf-8") {}

bool TReceivedCharSet::ReadsAsItself(std::string_view Bytes) const {
    if (IsASCII(Bytes))
        return ReadsASCIIAsItself(Bytes);
    // Under US-ASCII, the bytes C3 A9 pass as UTF-8, while a lone E9 does not and goes on to be
    // converted.
    return FUTF8 || (FUndeclared && !HasIso2022JpEscape(Bytes) && IsUTF8(Bytes));
}

bool TReceivedCharSet::ReadsASCIIAsItself(std::string_view ASCIIBytes) const {
    // Undeclared text may be ISO-2022-JP, whose bytes are all ASCII.
    return FUndeclared ? !HasIso2022JpEscape(ASCIIBytes) : FASCIICompatible;
}

std::optional<std::string> TReceivedCharSet::ToUTF8(std::string_view Bytes) const {
    if (ReadsAsItself(Bytes))
        return std::string(Bytes);
    if (FUndeclared)
        return UndeclaredTextToUTF8(Bytes);
    return ConvertToUTF8(Bytes, FName);
}

std::optional<std::string> ReceivedTextToUTF8(std::string_view Bytes, std::string_view Declared) {
    return TReceivedCharSet(Declared).ToUTF8(Bytes);
}

std::string UndeclaredTextToUTF8(std::string_view Bytes) {
    // This test must come before IsUTF8: ISO-2022-JP is all ASCII bytes and would pass as UTF-8
    // with its escapes left in.
    if (HasIso2022JpEscape(Bytes)) {
        if (std::optional<std::string> text = ConvertToUTF8(Bytes, "iso-2022-jp"))
            return std::move(*text);
    }
    if (IsUTF8(Bytes))
        return std::string(Bytes);
    // If even this conversion fails, the bytes are returned unchanged, so the caller gets a text
    // in every case.
    return ConvertToUTF8(Bytes, Windows1252).value_or(std::string(Bytes));
}

} // namespace tarvo
