/*
 * Decodes and encodes single UU lines and reads the "begin" line that opens a block. A data line
 * starts with a character giving its byte count, followed by groups of four characters for three
 * bytes, which the sixbit helpers pack and unpack. The appending forms do the work on the end of
 * Dest, and the forms with MaxLen wrap them through sixbit::Returned.
 */
#include "mail/codec/uucode.h"

#include "mail/codec/sixbit.h"
#include "platform/exceptions.h"
#include "platform/pump.h"

#include <algorithm>

namespace tarvo {

namespace {

constexpr sixbit::TDecodeTable MakeUUTable() {
    sixbit::TDecodeTable table = sixbit::MakeDecodeTable(UUAlphabet);
    table[' '] = 0;
    return table;
}

constexpr sixbit::TDecodeTable UUTable = MakeUUTable();
constexpr sixbit::TGroupTables UUGroups = sixbit::MakeGroupTables(UUTable);

// The data characters of a full line.
constexpr std::size_t FullLineChars = 60;

// An optional sign and decimal digits, and nothing else.
bool IsInteger(std::string_view Text) {
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-'))
        Text.remove_prefix(1);
    return !Text.empty() &&
           std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

uint8_t UUValue(char C) {
    const uint8_t value = UUTable[static_cast<unsigned char>(C)];
    if (value == sixbit::Invalid)
        throw EInOutError::InvalidCharacter();
    return value;
}

bool IsUUBeginLine(std::string_view Line) {
    // Nine characters is the shortest complete line, "begin 644".
    if (!StartsText("BEGIN", Line) || Line.size() < 9)
        return false;
    const std::string rest = Trim(Line.substr(5));
    return IsInteger(std::string_view(rest).substr(0, 3));
}

std::string GetUUFileName(std::string_view Line) {
    // "begin", a blank, the three-digit mode and a blank.
    constexpr std::size_t prefix = 10;
    if (Line.size() <= prefix)
        return {};
    const std::string_view rest = Line.substr(prefix);
    if (rest.front() != '"')
        return std::string(rest);
    // An opening quote without a closing one gives no name at all.
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(rest.substr(1, close - 1));
}

void DecodeUULine(std::string_view Line, std::string& Dest) {
    ProcessMessagesGated();
    if (Line.empty())
        return;
    // "#0V%T" has count 3 and carries "Cat". A bad count character throws here, before Dest is
    // touched.
    const std::size_t count = std::min<std::size_t>(UUValue(Line.front()), UULineBytes);
    std::string_view data = Line.substr(1);
    if (count == UULineBytes)
        data = data.substr(0, FullLineChars); // what follows a full line is not data
    // Room for every character given and for the count; bytes no character reaches stay 0.
    const std::size_t start = Dest.size();
    // The extra three bytes hold a partial last group and the spare byte DecodeGroups may write.
    // 60 characters ask for 48 bytes, though only 45 are kept.
    Dest.resize(start + std::max(count, data.size() / 4 * 3 + 3));
    char* out = Dest.data() + start;
    const std::size_t used = sixbit::DecodeGroups(data.data(), data.size(), UUGroups, out);
    const sixbit::TTail tail = sixbit::ReadTail(data.substr(used), UUTable);
    // DecodeGroups halts before a group with a bad character, and ReadTail then meets that
    // character and reports it. A zero Stop means the text simply ran out, with at most three
    // values left.
    if (tail.Stop != 0) {
        Dest.resize(start);
        throw EInOutError::InvalidCharacter();
    }
    sixbit::DecodeTail(tail.Values, tail.Count, out);
    // The count decides the final length: surplus decoded bytes are cut off, and a line too short
    // for its count ends in zeros.
    Dest.resize(start + count);
}

std::string DecodeUULine(std::string_view Line, std::size_t MaxLen) {
    return sixbit::Returned<DecodeUULine>(Line, MaxLen);
}

void EncodeUULine(std::string_view Data, std::string& Dest) {
    ProcessMessagesGated();
    Data = Data.substr(0, UULineBytes);
    const std::size_t start = Dest.size();
    // One count character plus the data without padding: three bytes make five characters, one
    // byte makes three. Empty Data gives a lone grave accent.
    Dest.resize(start + 1 + sixbit::EncodedLength(Data.size()));
    Dest[start] = UUAlphabet[Data.size()];
    sixbit::Encode(reinterpret_cast<const unsigned char*>(Data.data()), Data.size(),
                   UUAlphabet.data(), Dest.data() + start + 1);
}

std::string EncodeUULine(std::string_view Data, std::size_t MaxLen) {
    return sixbit::Returned<EncodeUULine>(Data, MaxLen);
}

} // namespace tarvo
