#include "msmime.h"

#include "mssixbit.h"
#include "platform/exceptions.h"
#include "platform/pump.h"

#include <algorithm>
#include <optional>

namespace tarvo {

// ---- Base64

namespace {

constexpr sixbit::TDecodeTable MakeBase64Table() {
    sixbit::TDecodeTable table = sixbit::MakeDecodeTable(Base64Alphabet);
    table['='] = sixbit::Pad;
    return table;
}

constexpr sixbit::TDecodeTable Base64Table = MakeBase64Table();
constexpr sixbit::TGroupTables Base64Groups = sixbit::MakeGroupTables(Base64Table);

uint8_t Base64Entry(char C) {
    return Base64Table[static_cast<unsigned char>(C)];
}

} // namespace

uint8_t Base64Value(char C) {
    const uint8_t value = Base64Entry(C);
    if (value == sixbit::Invalid)
        throw EInOutError::InvalidCharacter();
    return value == sixbit::Pad ? 255 : value;
}

void DecodeBase64(std::string_view Source, std::string& Dest) {
    ProcessMessagesGated();
    const std::size_t start = Dest.size();
    Dest.resize(start + Source.size() / 4 * 3 + 3);
    char* out = Dest.data() + start;
    const auto finish = [&] { Dest.resize(static_cast<std::size_t>(out - Dest.data())); };

    // The whole groups in one sweep; what stops it is a "=", a bad character or a short tail.
    const std::size_t groups =
        sixbit::DecodeGroups(Source.data(), Source.size(), Base64Groups, out);
    if (groups == Source.size())
        return finish(); // whole groups only, as in every full line
    const sixbit::TTail tail = sixbit::ReadTail(Source.substr(groups), Base64Table);
    if (tail.Stop == sixbit::Invalid) {
        finish();
        throw EInOutError::InvalidCharacter();
    }
    sixbit::DecodeTail(tail.Values, tail.Count, out);
    out += tail.Count * 6 / 8;
    const std::string_view rest = Source.substr(groups + tail.Used);
    // Nothing is skipped: what follows the padding must still be Base64.
    const bool clean = std::all_of(rest.begin(), rest.end(),
                                   [](char c) { return Base64Entry(c) != sixbit::Invalid; });
    finish();
    if (!clean)
        throw EInOutError::InvalidCharacter();
}

std::string DecodeBase64(std::string_view Source, std::size_t MaxLen) {
    return sixbit::Returned<DecodeBase64>(Source, MaxLen);
}

void EncodeBase64(std::string_view Source, std::string& Dest) {
    ProcessMessagesGated();
    const std::size_t start = Dest.size();
    Dest.resize(start + (Source.size() + 2) / 3 * 4);
    char* out = sixbit::Encode(reinterpret_cast<const unsigned char*>(Source.data()), Source.size(),
                               Base64Alphabet.data(), Dest.data() + start);
    std::fill(out, Dest.data() + Dest.size(), '=');
}

std::string EncodeBase64(std::string_view Source, std::size_t MaxLen) {
    return sixbit::Returned<EncodeBase64>(Source, MaxLen);
}

// ---- Encoded words

namespace {

constexpr char Esc = 27;

// One encoded word carrying Data in Base64.
std::string Base64Word(std::string_view Charset, std::string_view Data) {
    std::string word = "=?";
    word += Charset;
    word += "?B?";
    EncodeBase64(Data, word);
    word += "?=";
    return word;
}

// ISO-2022-JP text starts in its escape sequence.
bool IsIso2022Jp(std::string_view Text) {
    return !Text.empty() && Text.front() == Esc;
}

bool IsCodingLetter(char C) {
    return C == 'B' || C == 'b' || C == 'Q' || C == 'q';
}

// The position of the "?" of the "?=" that closes the word opened at Start, or npos. The "?"
// after the coding letter does not count, so Q data may begin with an escape.
std::size_t FindWordEnd(std::string_view Text, std::size_t Start) {
    for (std::size_t e = Start + 2; e + 1 < Text.size(); ++e) {
        if (Text[e] == '?' && Text[e + 1] == '=' &&
            !(Text[e - 2] == '?' && IsCodingLetter(Text[e - 1])))
            return e;
    }
    return std::string_view::npos;
}

// The bytes of a word's inner text (charset "?" letter "?" data), or nothing when it names no
// coding this reader knows.
std::optional<std::string> DecodeWordData(std::string_view Inner) {
    const std::size_t mark = Inner.find('?');
    if (mark == std::string_view::npos || mark + 1 >= Inner.size())
        return std::nullopt;
    const char letter = Inner[mark + 1];
    const std::string_view data = Inner.substr(std::min(mark + 3, Inner.size()));
    switch (letter) {
    case 'B':
    case 'b':
        return DecodeBase64(data, std::string::npos);
    case 'Q':
    case 'q': {
        // "_" stands for a blank in Q data only, and before unescaping, so "=5F" stays "_".
        std::string text(data);
        std::replace(text.begin(), text.end(), '_', ' ');
        return DecodeQuotedPrintable(text, std::string::npos);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::string EncodeHeaderText(std::string_view Text) {
    if (IsIso2022Jp(Text))
        return Base64Word("ISO-2022-JP", Text);
    return std::string(Text);
}

bool IsASCII(std::string_view Text) {
    return std::all_of(Text.begin(), Text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string EncodeUTF8Words(std::string_view Text, std::string_view Separator) {
    if (IsASCII(Text))
        return std::string(Text);
    // "=?utf-8?B?" and "?=" leave 63 characters: 45 bytes of text make 60.
    constexpr std::size_t WordBytes = 45;
    std::string words;
    while (!Text.empty()) {
        // No character is split between two words; the cut backs off three bytes at most.
        const std::size_t cut = CutUTF8(Text, WordBytes).size();
        if (!words.empty())
            words += Separator;
        words += Base64Word("utf-8", Text.substr(0, cut));
        Text.remove_prefix(cut);
    }
    return words;
}

std::string EncodeExtendedValue(std::string_view Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string value = "utf-8''";
    for (const char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum =
            (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
        if (alnum || std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos) {
            value += c;
        } else {
            value += '%';
            value += Hex[byte >> 4];
            value += Hex[byte & 15];
        }
    }
    return value;
}

std::string DecodeHeaderText(std::string_view Text) {
    // What is still to be read is work[pos, end); what came before it is final, in out. A
    // word's bytes are put back in place, just before the text after the word, so they are
    // read again as that text is, and nothing is moved: each step costs what it consumes.
    std::string work(Text);
    std::string out;
    std::size_t pos = 0;
    std::size_t end = work.size();
    bool decoded = false;
    for (;;) {
        const std::string_view rest = std::string_view(work).substr(0, end);
        const std::size_t start = rest.find("=?", pos);
        if (start == std::string_view::npos)
            break;
        if (decoded && out.size() + (start - pos) > ShortStringMax)
            break; // the cut leaves out all that follows
        const std::size_t close = FindWordEnd(rest, start);
        if (close == std::string_view::npos)
            break;
        const std::optional<std::string> bytes =
            DecodeWordData(rest.substr(start + 2, close - start - 2));
        if (!bytes)
            break;
        decoded = true;
        out += rest.substr(pos, start - pos);
        // The text after the word loses its blanks at both ends.
        std::size_t next = close + 2;
        while (next < end && static_cast<unsigned char>(work[next]) <= ' ')
            ++next;
        while (end > next && static_cast<unsigned char>(work[end - 1]) <= ' ')
            --end;
        // Decoded bytes are fewer than the word's characters, so they fit where it stood.
        pos = next - bytes->size();
        work.replace(pos, bytes->size(), *bytes);
        // A "=" before the bytes may open a word with their first "?".
        if (!out.empty() && out.back() == '=') {
            out.pop_back();
            work[--pos] = '=';
        }
    }
    out.append(work, pos, end - pos);
    return decoded ? std::string(CutUTF8(out, ShortStringMax)) : out;
}

std::string DecodeShortText(std::string_view Text) {
    return std::string(CutUTF8(DecodeHeaderText(Text.substr(0, EncodedTextMax)), ShortStringMax));
}

bool IsUTF8Name(std::string_view CharSet) {
    const std::string_view name = TrimView(CharSet);
    return SameText(name, "utf-8") || SameText(name, "utf8");
}

} // namespace tarvo
