// Six-bit group packing shared by Base64 and UU: three bytes travel as four characters of a
// 64-character alphabet, most significant bits first. Internal to the Base64 and UU coders.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tarvo::sixbit {

// Marks in a decoding table; every real value is below 64.
inline constexpr uint8_t Invalid = 0x80;
inline constexpr uint8_t Pad = 0x40;

using TDecodeTable = std::array<uint8_t, 256>;

// A decoding table for Alphabet: the position of each of its characters, Invalid elsewhere.
constexpr TDecodeTable MakeDecodeTable(std::string_view Alphabet) {
    TDecodeTable table{};
    table.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<uint8_t>(i);
    return table;
}

// The number of characters that carry Count bytes without padding: 4 for each full group,
// then 2 for one byte left over and 3 for two.
constexpr std::size_t EncodedLength(std::size_t Count) {
    return Count / 3 * 4 + (Count % 3 == 0 ? 0 : Count % 3 + 1);
}

// Writes the EncodedLength(Count) characters of Source to Out and returns the end of them.
// A last group of one or two bytes is filled up with zero bits.
inline char* Encode(const unsigned char* Source, std::size_t Count, const char* Alphabet,
                    char* Out) {
    const unsigned char* end = Source + Count / 3 * 3;
    for (; Source != end; Source += 3) {
        const uint32_t group = uint32_t{Source[0]} << 16 | uint32_t{Source[1]} << 8 | Source[2];
        Out[0] = Alphabet[group >> 18];
        Out[1] = Alphabet[group >> 12 & 63];
        Out[2] = Alphabet[group >> 6 & 63];
        Out[3] = Alphabet[group & 63];
        Out += 4;
    }
    switch (Count % 3) {
    case 1: {
        const uint32_t group = uint32_t{Source[0]} << 16;
        *Out++ = Alphabet[group >> 18];
        *Out++ = Alphabet[group >> 12 & 63];
        break;
    }
    case 2: {
        const uint32_t group = uint32_t{Source[0]} << 16 | uint32_t{Source[1]} << 8;
        *Out++ = Alphabet[group >> 18];
        *Out++ = Alphabet[group >> 12 & 63];
        *Out++ = Alphabet[group >> 6 & 63];
        break;
    }
    default:
        break;
    }
    return Out;
}

// A character's value already shifted to each of its four places in a group of 24 bits, or
// Stop for a character whose table entry is no value: a group is the OR of four entries.
inline constexpr uint32_t Stop = 0x80000000u;

struct TGroupTables {
    std::array<uint32_t, 256> Place[4];
};

constexpr TGroupTables MakeGroupTables(const TDecodeTable& Table) {
    TGroupTables tables{};
    for (std::size_t c = 0; c < 256; ++c) {
        for (std::size_t place = 0; place < 4; ++place)
            tables.Place[place][c] = Table[c] >= 64 ? Stop : uint32_t{Table[c]} << (18 - 6 * place);
    }
    return tables;
}

// Decodes whole groups of four characters from Source into Out, three bytes a group, and stops
// at the first group that holds a character whose table entry is not a value (Invalid or Pad).
// Returns the number of characters used (a multiple of four); Out advances past the bytes. Out
// needs room for one byte more than the groups give.
inline std::size_t DecodeGroups(const char* Source, std::size_t Count, const TGroupTables& Tables,
                                char*& Out) {
    std::size_t used = 0;
    for (; used + 4 <= Count; used += 4) {
        const auto* s = reinterpret_cast<const unsigned char*>(Source + used);
        const uint32_t group = Tables.Place[0][s[0]] | Tables.Place[1][s[1]] |
                               Tables.Place[2][s[2]] | Tables.Place[3][s[3]];
        if (group & Stop)
            break;
        if constexpr (std::endian::native == std::endian::little) {
            // One four-byte store, most significant byte first; its fourth byte is overwritten
            // by the next group or lies in the room after the data.
            const uint32_t bytes = __builtin_bswap32(group << 8);
            std::memcpy(Out, &bytes, sizeof bytes);
        } else {
            Out[0] = static_cast<char>(group >> 16);
            Out[1] = static_cast<char>(group >> 8);
            Out[2] = static_cast<char>(group);
        }
        Out += 3;
    }
    return used;
}

// The values of a last group: the characters after the whole groups, up to the first that is
// not a value, whose table entry becomes Stop (0 when the text ran out first).
struct TTail {
    uint8_t Values[4]{};
    std::size_t Count = 0; // values read
    std::size_t Used = 0;  // characters read, the stopping one included
    uint8_t Stop = 0;
};

inline TTail ReadTail(std::string_view Rest, const TDecodeTable& Table) {
    TTail tail;
    for (const char c : Rest.substr(0, 4)) {
        ++tail.Used;
        const uint8_t value = Table[static_cast<unsigned char>(c)];
        if (value >= 64) {
            tail.Stop = value;
            break;
        }
        tail.Values[tail.Count++] = value;
    }
    return tail;
}

// The three bytes of a group of up to four values, missing values counting as zero bits.
inline void DecodeTail(const uint8_t* Values, std::size_t Count, char* Out) {
    uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i)
        group = group << 6 | (i < Count ? Values[i] : 0u);
    Out[0] = static_cast<char>(group >> 16);
    Out[1] = static_cast<char>(group >> 8);
    Out[2] = static_cast<char>(group);
}

// What an appending coder makes of Source, as a text of at most MaxLen bytes.
template <void (*Append)(std::string_view, std::string&)>
std::string Returned(std::string_view Source, std::size_t MaxLen) {
    std::string dest;
    Append(Source, dest);
    dest.resize(std::min(dest.size(), MaxLen));
    return dest;
}

} // namespace tarvo::sixbit
