#include "mail/codec/codings.h"
#include "mail/codec/received_charsets.h"
#include "mail/codec/sixbit.h"
#include "platform/exceptions.h"
#include "platform/pump.h"

#include <algorithm>
#include <cstring>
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

char* TBase64Decoder::Take(char C, char* Out) {
    const uint8_t value = Base64Entry(C);
    if (value == sixbit::Pad)
        return FlushTo(Out);
    if (value != sixbit::Invalid && (FValues[FCount++] = value, FCount == 4))
        return FlushTo(Out);
    return Out;
}

void TBase64Decoder::Decode(std::string_view Line, std::string& Dest) {
    ProcessMessagesGated();
    const std::size_t start = Dest.size();
    // Room for the values held from the line before, too.
    Dest.resize(start + Line.size() / 4 * 3 + 8);
    char* out = Dest.data() + start;
    // Clean lines go in one sweep; the rest value by value.
    const std::size_t groups =
        FCount == 0 ? sixbit::DecodeGroups(Line.data(), Line.size(), Base64Groups, out) : 0;
    for (const char c : Line.substr(groups))
        out = Take(c, out);
    Dest.resize(static_cast<std::size_t>(out - Dest.data()));
}

void TBase64Decoder::Finish(std::string& Dest) {
    Flush(Dest);
}

TBase64Decoder::TLinesUsed TBase64Decoder::DecodeLines(std::string_view Text,
                                                       std::string_view Stops, std::string& Dest) {
    ProcessMessagesGated();
    const std::size_t start = Dest.size();
    Dest.resize(start + Text.size() / 4 * 3 + 8);
    char* out = Dest.data() + start;
    const char* p = Text.data();
    const char* const end = p + Text.size();
    int lines = 0;
    bool lineStart = true;
    while (p < end) {
        if (lineStart) {
            if (Stops.find(*p) != std::string_view::npos)
                break;
            lineStart = false;
        }
        // Clean groups go in one sweep, up to the line end; the rest value by value.
        if (FCount == 0) {
            p += sixbit::DecodeGroups(p, static_cast<std::size_t>(end - p), Base64Groups, out);
            if (p == end)
                break;
        }
        const char c = *p++;
        if (c == '\n' || c == '\r') {
            if (c == '\r' && p < end && *p == '\n')
                ++p;
            ++lines;
            lineStart = true;
            continue;
        }
        out = Take(c, out);
    }
    Dest.resize(static_cast<std::size_t>(out - Dest.data()));
    return {static_cast<std::size_t>(p - Text.data()), lines};
}

void TBase64Decoder::Flush(std::string& Dest) {
    char bytes[3];
    Dest.append(bytes, static_cast<std::size_t>(FlushTo(bytes) - bytes));
}

char* TBase64Decoder::FlushTo(char* Out) {
    if (FCount >= 2) {
        char bytes[3];
        sixbit::DecodeTail(FValues, FCount, bytes);
        Out = std::copy_n(bytes, FCount - 1, Out);
    }
    FCount = 0;
    return Out;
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

// An encoded word as it stands in a text: "=?" charset "?" letter "?" data "?=", with no
// blank anywhere and no "?" in the data.
struct TWordForm {
    std::size_t End = 0; // after its "?="
    std::string_view CharSet;
    char Letter = 0;
    std::string_view Data;
};

bool IsWordChar(char C) {
    return static_cast<unsigned char>(C) > ' ' && C != '?';
}

std::optional<TWordForm> ReadWordForm(std::string_view Text, std::size_t Start) {
    std::size_t at = Start + 2;
    const std::size_t charset = at;
    while (at < Text.size() && IsWordChar(Text[at]))
        ++at;
    if (at == charset || at + 2 >= Text.size() || Text[at] != '?' || !IsWordChar(Text[at + 1]) ||
        Text[at + 2] != '?')
        return std::nullopt;
    const char letter = Text[at + 1];
    const std::size_t data = at + 3;
    at = data;
    while (at < Text.size() && IsWordChar(Text[at]))
        ++at;
    if (at + 1 >= Text.size() || Text[at] != '?' || Text[at + 1] != '=')
        return std::nullopt;
    return TWordForm{at + 2, Text.substr(charset, data - 3 - charset), letter,
                     Text.substr(data, at - data)};
}

// The bytes of a word, or nothing when it does not decode.
std::optional<std::string> DecodeWordData(char Letter, std::string_view Data) {
    switch (Letter) {
    case 'B':
    case 'b': {
        std::string bytes;
        try {
            DecodeBase64(Data, bytes);
        } catch (const EInOutError&) {
            return std::nullopt;
        }
        return bytes;
    }
    case 'Q':
    case 'q': {
        // "_" stands for a blank in Q data only, and before unescaping, so "=5F" stays "_".
        std::string text(Data);
        std::replace(text.begin(), text.end(), '_', ' ');
        return DecodeQuotedPrintable(text, std::string::npos);
    }
    default:
        return std::nullopt;
    }
}

bool IsLinearWhite(std::string_view Text) {
    return Text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

std::string EncodeHeaderText(std::string_view Text) {
    if (IsIso2022Jp(Text))
        return Base64Word("ISO-2022-JP", Text);
    return std::string(Text);
}

namespace {

// The length of the escape sequence at the start of Text: ESC ( F, ESC $ F or ESC $ ( F.
std::size_t EscapeLength(std::string_view Text) {
    if (Text.size() >= 4 && Text[1] == '$' && Text[2] == '(')
        return 4;
    return std::min<std::size_t>(Text.size(), 3);
}

// The bytes of Data in words of at most Budget bytes each (FirstBudget for the first).
class TIso2022JpWords {
public:
    TIso2022JpWords(std::string_view ASeparator, std::size_t FirstBudget)
        : FSeparator(ASeparator), FBudget(FirstBudget) {}

    std::string Encode(std::string_view Text) {
        while (!Text.empty()) {
            const bool escape = Text.front() == Esc;
            const std::size_t size = escape ? EscapeLength(Text) : FTwoBytes ? 2 : 1;
            Add(Text.substr(0, std::min(size, Text.size())), escape);
            Text.remove_prefix(std::min(size, Text.size()));
        }
        Flush();
        return std::move(FWords);
    }

private:
    static constexpr std::string_view ToASCII = "\x1b(B";

    void Add(std::string_view Unit, bool Escape) {
        const std::size_t closing = Escape || FMode.empty() ? 0 : ToASCII.size();
        if (FHasText && FChunk.size() + Unit.size() + closing > FBudget)
            Flush();
        FChunk += Unit;
        if (!Escape) {
            FHasText = true;
            return;
        }
        FMode = Unit == ToASCII ? std::string() : std::string(Unit);
        FTwoBytes = Unit.size() > 1 && Unit[1] == '$';
    }

    void Flush() {
        if (!FHasText)
            return; // escapes alone, at the end: the word before already ends in ASCII
        if (!FMode.empty())
            FChunk += ToASCII;
        if (!FWords.empty())
            FWords += FSeparator;
        FWords += Base64Word("ISO-2022-JP", FChunk);
        // The next word begins in the set this one left.
        FChunk = FMode;
        FHasText = false;
        FBudget = Budget(EncodedWordMax);
    }

public:
    // The bytes a word of Room characters carries.
    static std::size_t Budget(std::size_t Room) {
        constexpr std::size_t Frame = 18; // "=?ISO-2022-JP?B?" and "?="
        return Room > Frame ? (Room - Frame) / 4 * 3 : 0;
    }

private:
    std::string_view FSeparator;
    std::size_t FBudget;
    std::string FWords;
    std::string FChunk;
    std::string FMode; // the escape of the set in use; empty for ASCII
    bool FTwoBytes = false;
    bool FHasText = false;
};

} // namespace

std::string EncodeIso2022JpWords(std::string_view Text, std::string_view Separator,
                                 std::size_t FirstRoom) {
    if (!IsIso2022Jp(Text))
        return std::string(Text);
    const std::size_t budget = TIso2022JpWords::Budget(std::min(FirstRoom, EncodedWordMax));
    return TIso2022JpWords(Separator, budget).Encode(Text);
}

std::size_t CountEightBit(std::string_view Text) {
    // An attachment of megabytes is surveyed before it is coded: eight bytes a step.
    constexpr uint64_t high = 0x8080808080808080;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= Text.size(); i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, Text.data() + i, sizeof word);
        // The high bits as ones in each byte, summed into the top byte by the multiplication.
        count += static_cast<std::size_t>((((word & high) >> 7) * 0x0101010101010101) >> 56);
    }
    for (; i < Text.size(); ++i)
        count += static_cast<unsigned char>(Text[i]) >> 7;
    return count;
}

bool IsASCII(std::string_view Text) {
    // A body of megabytes is checked on its way into a message: eight bytes a step, and the
    // high bits looked at once a block.
    constexpr uint64_t high = 0x8080808080808080;
    constexpr std::size_t block = 64;
    const char* p = Text.data();
    const char* const end = p + Text.size();
    uint64_t bits = 0;
    for (; static_cast<std::size_t>(end - p) >= block; p += block) {
        for (std::size_t i = 0; i < block; i += sizeof bits) {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            bits |= word;
        }
        if (bits & high)
            return false;
    }
    for (; p < end; ++p)
        bits |= static_cast<unsigned char>(*p);
    return (bits & high) == 0;
}

namespace {

// The digits of "=XX" (Q words) and "%XX" (extended values).
constexpr char Hex[] = "0123456789ABCDEF";

// RFC 2047 5(3): the characters a Q word in a phrase carries as they are; a blank is "_".
bool IsPhraseSafe(unsigned char C) {
    return (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'z') ||
           std::string_view("!*+-/").find(static_cast<char>(C)) != std::string_view::npos;
}

// The bytes Q must escape.
std::size_t QEscapes(std::string_view Data) {
    return static_cast<std::size_t>(std::count_if(Data.begin(), Data.end(), [](char c) {
        return !IsPhraseSafe(static_cast<unsigned char>(c)) && c != ' ';
    }));
}

std::size_t QLength(std::string_view Data) {
    std::size_t length = 0;
    for (const char c : Data)
        length += IsPhraseSafe(static_cast<unsigned char>(c)) || c == ' ' ? 1 : 3;
    return length;
}

std::size_t Base64Length(std::size_t Bytes) {
    return (Bytes + 2) / 3 * 4;
}

std::string QWord(std::string_view Charset, std::string_view Data) {
    std::string word = "=?";
    word += Charset;
    word += "?Q?";
    for (const char c : Data) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            word += '_';
        } else if (IsPhraseSafe(byte)) {
            word += c;
        } else {
            word += '=';
            word += Hex[byte >> 4];
            word += Hex[byte & 15];
        }
    }
    word += "?=";
    return word;
}

} // namespace

std::size_t CharacterBytes(std::string_view Text, bool UTF8) {
    const auto lead = static_cast<unsigned char>(Text.front());
    std::size_t length = 1;
    if (UTF8 && lead >= 0xC0)
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length > Text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

namespace {

// The longest run of whole characters at the start of Text whose word takes at most Room
// characters; always one character at least.
std::size_t WordCut(std::string_view Text, bool UTF8, bool Q, std::size_t Room) {
    std::size_t cut = 0;
    std::size_t length = 0;
    while (cut < Text.size()) {
        const std::size_t next = CharacterBytes(Text.substr(cut), UTF8);
        const std::size_t grown =
            Q ? length + QLength(Text.substr(cut, next)) : Base64Length(cut + next);
        if (cut > 0 && grown > Room)
            break;
        length = grown;
        cut += next;
    }
    return cut;
}

} // namespace

std::string EncodeWords(std::string_view Text, std::string_view Charset, std::string_view Separator,
                        std::size_t FirstRoom, TWordCoding Coding) {
    const bool utf8 = IsUTF8Name(Charset);
    // "=?", the charset, "?B?" or "?Q?" and "?=" around the data.
    const std::size_t frame = Charset.size() + 7;
    // Q keeps a name readable where most of it is ASCII.
    const bool q = Coding == TWordCoding::Phrase && QEscapes(Text) * 2 < Text.size();
    std::string words;
    std::size_t room = std::min(FirstRoom, EncodedWordMax);
    while (!Text.empty()) {
        // No character is split between two words.
        const std::size_t cut = WordCut(Text, utf8, q, room > frame ? room - frame : 0);
        if (!words.empty())
            words += Separator;
        words += q ? QWord(Charset, Text.substr(0, cut)) : Base64Word(Charset, Text.substr(0, cut));
        Text.remove_prefix(cut);
        room = EncodedWordMax;
    }
    return words;
}

std::string EncodeUTF8Words(std::string_view Text, std::string_view Separator,
                            std::size_t FirstRoom) {
    if (IsASCII(Text))
        return std::string(Text);
    return EncodeWords(Text, "utf-8", Separator, FirstRoom, TWordCoding::Base64);
}

namespace {

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// A word a phrase carries as it stands: an atom of ASCII (RFC 5322 3.2.3), no special in it,
// that no reader takes for an encoded word.
bool IsPlainAtom(std::string_view Word) {
    return IsASCII(Word) && Word.find("=?") == std::string_view::npos &&
           std::all_of(Word.begin(), Word.end(), [](char c) {
               return static_cast<unsigned char>(c) > ' ' && c != 127 &&
                      std::string_view("()<>[]:;@\\,.\"").find(c) == std::string_view::npos;
           });
}

} // namespace

std::string EncodePhrase(std::string_view Name, std::string_view Charset, std::size_t FirstRoom) {
    std::string phrase;
    std::string_view run; // the words to encode, with the blanks between them
    const auto flush = [&] {
        if (run.empty())
            return;
        if (!phrase.empty())
            phrase += ' ';
        phrase += EncodeWords(run, Charset, " ", phrase.empty() ? FirstRoom : EncodedWordMax,
                              TWordCoding::Phrase);
        run = {};
    };
    std::size_t at = 0;
    while (at < Name.size()) {
        if (IsBlank(Name[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < Name.size() && !IsBlank(Name[end]))
            ++end;
        const std::string_view word = Name.substr(at, end - at);
        if (IsPlainAtom(word)) {
            flush();
            if (!phrase.empty())
                phrase += ' ';
            phrase += word;
        } else {
            // Adjacent encoded words are read as one text (RFC 2047 6.2): a run keeps its
            // blanks inside its words.
            run = run.empty()
                      ? word
                      : Name.substr(run.data() - Name.data(), end - (run.data() - Name.data()));
        }
        at = end;
    }
    flush();
    return phrase;
}

std::string EncodeExtendedValue(std::string_view Text) {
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

namespace {

// Decoded text as it is put together: adjacent words of one charset are converted as one run,
// since writers split a character, or an ISO-2022-JP shift, across two words.
class TDecodedWords {
public:
    explicit TDecodedWords(TDecodedText& Decoded) : FDecoded(Decoded) {}

    // Text outside the words: raw 8-bit text declares no charset.
    void AddRaw(std::string_view Text) {
        Flush();
        if (IsASCII(Text) && Text.find(Esc) == std::string_view::npos)
            FDecoded.Text += Text;
        else
            FDecoded.Text += UndeclaredTextToUTF8(Text);
    }
    void AddWord(std::string_view CharSet, std::string_view Bytes) {
        if (!SameText(CharSet, FCharSet))
            Flush();
        FCharSet = CharSet;
        FBytes += Bytes;
    }
    void Flush() {
        if (FBytes.empty())
            return;
        if (std::optional<std::string> text = ReceivedTextToUTF8(FBytes, FCharSet)) {
            FDecoded.Text += *text;
        } else {
            FDecoded.Text += FBytes; // the bytes stay, for the reader to note
            ++FDecoded.UnknownCharSet;
        }
        FBytes.clear();
    }

private:
    TDecodedText& FDecoded;
    std::string_view FCharSet;
    std::string FBytes;
};

} // namespace

TDecodedText DecodeHeaderWords(std::string_view Text) {
    TDecodedText decoded;
    decoded.Text.reserve(Text.size());
    TDecodedWords out(decoded);
    std::size_t pos = 0;
    bool afterWord = false; // the last thing copied was a decoded word
    for (std::size_t start; (start = Text.find("=?", pos)) != std::string_view::npos;) {
        const std::string_view gap = Text.substr(pos, start - pos);
        const std::optional<TWordForm> form = ReadWordForm(Text, start);
        if (!form) {
            out.AddRaw(Text.substr(pos, start + 1 - pos));
            pos = start + 1;
            afterWord = false;
            continue;
        }
        const std::optional<std::string> bytes = DecodeWordData(form->Letter, form->Data);
        if (!(bytes && afterWord && IsLinearWhite(gap)))
            out.AddRaw(gap);
        if (bytes) {
            out.AddWord(form->CharSet, *bytes);
        } else {
            out.AddRaw(Text.substr(start, form->End - start));
            ++decoded.Undecodable;
        }
        afterWord = bytes.has_value();
        pos = form->End;
    }
    out.AddRaw(Text.substr(pos));
    out.Flush();
    return decoded;
}

std::string DecodeHeaderText(std::string_view Text) {
    return DecodeHeaderWords(Text).Text;
}

bool IsUTF8Name(std::string_view CharSet) {
    const std::string_view name = TrimView(CharSet);
    return SameText(name, "utf-8") || SameText(name, "utf8");
}

} // namespace tarvo
