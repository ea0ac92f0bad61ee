#include "mail/message/parameters.h"

#include "mail/codec/codings.h"
#include "mail/codec/received_charsets.h"
#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"
#include "platform/exceptions.h"
#include "platform/filetypes.h"
#include "platform/strutils.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tarvo {

std::string TrimQuotes(std::string_view Text) {
    std::string result = Trim(Text);
    const std::size_t first = result.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    const std::size_t last = result.find_last_not_of('"');
    return result.substr(first, last - first + 1);
}

void ParseAddress(std::string_view Text, TmsMailAddress& Target) {
    const std::size_t lt = Text.find('<');
    if (lt != std::string_view::npos) {
        const std::size_t gt = Text.find('>');
        if (gt == std::string_view::npos || gt < lt)
            throw Exception("Unable to parse email address");
    }
    // The address lists' own reader, so one text reads alike wherever it comes.
    const std::vector<TmsAddressPiece> pieces = SplitAddressList(Text);
    Target.Clear();
    if (!pieces.empty()) {
        Target.SetAddress(pieces.front().Address);
        Target.SetName(pieces.front().Name);
    }
}

std::string GetParamValue(std::string_view Name, std::string_view Data) {
    const std::size_t found = FindText(Data, Name);
    if (found == std::string_view::npos)
        return {};
    // The name and the character after it, normally its "=".
    std::string_view value = TrimView(Data.substr(std::min(Data.size(), found + Name.size() + 1)));
    if (value.empty())
        return {};
    if (value.front() == '"') {
        value.remove_prefix(1);
        value = value.substr(0, value.find('"'));
    } else {
        value = value.substr(0, value.find(' '));
    }
    if (!value.empty() && value.back() == ';')
        value.remove_suffix(1);
    return Trim(value);
}

namespace {

// Calls Visit(attribute, value) for each parameter after the first ";" of Data, the value
// unquoted; a parameter without "=" is passed over.
template <class Visit> void ForEachParam(std::string_view Data, Visit visit) {
    std::size_t at = Data.find(';');
    while (at != std::string_view::npos) {
        const std::size_t equals = Data.find_first_of("=;", at + 1);
        if (equals == std::string_view::npos)
            return;
        if (Data[equals] == ';') {
            at = equals;
            continue;
        }
        const std::string_view attribute = TrimView(Data.substr(at + 1, equals - at - 1));
        std::size_t from = Data.find_first_not_of(" \t", equals + 1);
        std::string value;
        if (from != std::string_view::npos && Data[from] == '"') {
            for (++from; from < Data.size() && Data[from] != '"'; ++from) {
                if (Data[from] == '\\' && from + 1 < Data.size())
                    ++from;
                value += Data[from];
            }
            at = Data.find(';', from);
        } else {
            at = from == std::string_view::npos ? from : Data.find(';', from);
            if (from != std::string_view::npos)
                value = Trim(Data.substr(from, at - from));
        }
        visit(attribute, std::move(value));
    }
}

int HexValue(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    const char lower = static_cast<char>(C | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Appends the bytes of Text to Bytes: "%" and two hexadecimal digits stand for one.
void AppendPercentDecoded(std::string_view Text, std::string& Bytes) {
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '%' && i + 2 < Text.size() && HexValue(Text[i + 1]) >= 0 &&
            HexValue(Text[i + 2]) >= 0) {
            Bytes += static_cast<char>(HexValue(Text[i + 1]) * 16 + HexValue(Text[i + 2]));
            i += 2;
        } else {
            Bytes += Text[i];
        }
    }
}

// The encoded text of an extended value after its charset'language' part; a value without
// both quotes is taken as encoded text whole.
std::string_view WithoutCharset(std::string_view Value) {
    const std::size_t first = Value.find('\'');
    const std::size_t second =
        first == std::string_view::npos ? first : Value.find('\'', first + 1);
    return second == std::string_view::npos ? Value : Value.substr(second + 1);
}

// One numbered section of a split extended value.
struct TSection {
    std::string Value;
    bool Encoded = false;
};

// Sections beyond this number are passed over.
constexpr int MaxSection = 999;

// The section number of "*N" or "*N*" (Suffix without the first "*"), or -1.
int SectionNumber(std::string_view Suffix, bool& Encoded) {
    Encoded = Suffix.ends_with('*');
    if (Encoded)
        Suffix.remove_suffix(1);
    if (Suffix.empty() || Suffix.size() > 3 || (Suffix.size() > 1 && Suffix.front() == '0'))
        return -1;
    int number = 0;
    for (const char c : Suffix) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number <= MaxSection ? number : -1;
}

} // namespace

std::string PercentDecode(std::string_view Text) {
    std::string bytes;
    bytes.reserve(Text.size());
    AppendPercentDecoded(Text, bytes);
    return bytes;
}

namespace {

// An extended value: its bytes and the charset its first section names.
struct TExtendedValue {
    std::string Bytes;
    std::string CharSet;
};

// The charset of an extended value's charset'language' part; empty without one.
std::string CharSetOf(std::string_view Value) {
    const std::size_t quote = Value.find('\'');
    return quote == std::string_view::npos || WithoutCharset(Value).size() == Value.size()
               ? std::string()
               : std::string(Value.substr(0, quote));
}

std::optional<TExtendedValue> ExtendedParameter(std::string_view Name, std::string_view Data) {
    std::optional<TExtendedValue> whole;
    std::map<int, TSection> sections;
    const std::string prefix = std::string(Name) + '*';
    ForEachParam(Data, [&](std::string_view Attribute, std::string Value) {
        if (whole || !StartsText(prefix, Attribute))
            return;
        const std::string_view suffix = Attribute.substr(prefix.size());
        if (suffix.empty()) {
            whole.emplace();
            whole->CharSet = CharSetOf(Value);
            AppendPercentDecoded(WithoutCharset(Value), whole->Bytes);
            return;
        }
        bool encoded = false;
        const int number = SectionNumber(suffix, encoded);
        if (number >= 0)
            sections.try_emplace(number, TSection{std::move(Value), encoded});
    });
    if (whole || sections.empty() || sections.begin()->first != 0)
        return whole;
    TExtendedValue value;
    int expected = 0;
    for (const auto& [number, section] : sections) {
        if (number != expected++)
            break; // a missing section ends the value
        if (!section.Encoded) {
            value.Bytes += section.Value;
        } else if (number == 0) {
            value.CharSet = CharSetOf(section.Value);
            AppendPercentDecoded(WithoutCharset(section.Value), value.Bytes);
        } else {
            AppendPercentDecoded(section.Value, value.Bytes);
        }
    }
    return value;
}

// The parameter called exactly Name, its quoted-pairs undone, else what GetParamValue finds.
std::string PlainParameter(std::string_view Name, std::string_view Data) {
    std::optional<std::string> plain;
    ForEachParam(Data, [&](std::string_view Attribute, std::string Value) {
        if (!plain && SameText(Attribute, Name))
            plain = std::move(Value);
    });
    return plain ? std::move(*plain) : GetParamValue(Name, Data);
}

// A file name parameter as UTF-8 text: an extended one converted from its charset (its bytes
// kept when the charset is unknown), a plain one with its encoded words decoded.
std::optional<std::string> FileNameParameter(std::string_view Name, std::string_view Data) {
    if (std::optional<TExtendedValue> extended = ExtendedParameter(Name, Data)) {
        std::optional<std::string> text = ReceivedTextToUTF8(extended->Bytes, extended->CharSet);
        return text ? std::move(*text) : std::move(extended->Bytes);
    }
    std::string plain = PlainParameter(Name, Data);
    if (plain.empty())
        return std::nullopt;
    return DecodeHeaderText(plain);
}

} // namespace

std::optional<std::string> GetExtendedParamValue(std::string_view Name, std::string_view Data) {
    std::optional<TExtendedValue> value = ExtendedParameter(Name, Data);
    if (!value)
        return std::nullopt;
    return std::move(value->Bytes);
}

std::string GetParameter(std::string_view Name, std::string_view Data) {
    if (std::optional<std::string> extended = GetExtendedParamValue(Name, Data))
        return std::move(*extended);
    return PlainParameter(Name, Data);
}

std::string GetAttachmentName(std::string_view ContentType, std::string_view Disposition) {
    // The disposition's file name is the one meant for saving; Content-Type's name is older.
    if (std::optional<std::string> name = FileNameParameter("filename", Disposition))
        return std::move(*name);
    return FileNameParameter("name", ContentType).value_or(std::string());
}

std::string FirstToken(std::string_view Text) {
    return Trim(Text.substr(0, Text.find_first_of(" ;")));
}

std::string ExtractFileName(std::string_view FileName) {
    const std::size_t slash = FileName.rfind('/');
    return std::string(slash == std::string_view::npos ? FileName : FileName.substr(slash + 1));
}

std::string ExtractFileExt(std::string_view FileName) {
    const std::string name = ExtractFileName(FileName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string GetMimeType(std::string_view FileName) {
    std::string type = RegisteredContentType(ExtractFileExt(FileName));
    return type.empty() ? std::string("application/octet-stream") : type;
}

} // namespace tarvo
