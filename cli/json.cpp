/*
 * Builds JSON text by appending to a string the caller owns. Every key, value and opening bracket
 * first passes through Separate, which decides on the comma from a stack with one flag per open
 * container and from a mark that Key leaves behind. Text goes through JsonString, which checks it
 * sequence by sequence, so bad input bytes are replaced and not copied. The writer does not check
 * nesting: its calls must come in the order the document needs.
 */
#include "json.h"

namespace tarvo::cli {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendEscapedByte(std::string& Out, unsigned char Byte) {
    Out += "\\u00";
    Out += HexDigits[Byte >> 4];
    Out += HexDigits[Byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at Text's start (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view Text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
    const auto continuation = [&](std::size_t i) {
        return i < Text.size() && (byte(i) & 0xC0) == 0x80;
    };
    // Reads the first byte unchecked, so Text must not be empty; JsonString calls this only while
    // input remains.
    const unsigned char lead = byte(0);
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        const unsigned char second = byte(1);
        // E0 with a second byte below A0 is overlong, and ED above 9F is a surrogate: ED A0 80
        // would be U+D800.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        const unsigned char second = byte(1);
        // F0 below 90 is overlong; F4 above 8F would pass U+10FFFF.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

void AppendAscii(std::string& Out, unsigned char Byte) {
    switch (Byte) {
    case '"':
        Out += "\\\"";
        return;
    case '\\':
        Out += "\\\\";
        return;
    case '\n':
        Out += "\\n";
        return;
    case '\r':
        Out += "\\r";
        return;
    case '\t':
        Out += "\\t";
        return;
    default:
        if (Byte < 0x20)
            AppendEscapedByte(Out, Byte);
        else
            Out += static_cast<char>(Byte);
    }
}

} // namespace

std::string JsonString(std::string_view Text) {
    std::string out;
    out.reserve(Text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < Text.size();) {
        const auto byte = static_cast<unsigned char>(Text[i]);
        if (byte < 0x80) {
            AppendAscii(out, byte);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(Text.substr(i))) {
            out.append(Text.substr(i, length));
            i += length;
        } else {
            // Only one byte is skipped, so the text after a broken sequence survives: E2 82 41
            // gives two U+FFFD and then A.
            out += "\xEF\xBF\xBD"; // U+FFFD: a byte no UTF-8 reader can read
            ++i;
        }
    }
    out += '"';
    return out;
}

void TJsonWriter::Key(std::string_view Name) {
    Separate();
    FOut += JsonString(Name);
    FOut += ':';
    FAfterKey = true;
}

void TJsonWriter::String(std::string_view Text) {
    Separate();
    FOut += JsonString(Text);
}

void TJsonWriter::Number(int64_t Value) {
    Separate();
    FOut += std::to_string(Value);
}

void TJsonWriter::Bool(bool Value) {
    Separate();
    FOut += Value ? "true" : "false";
}

void TJsonWriter::StringArray(std::string_view Name, const std::vector<std::string>& Texts) {
    Key(Name);
    BeginArray();
    for (const std::string& text : Texts)
        String(text);
    EndArray();
}

// Separate must run before the push, because the comma belongs to the enclosing container.
void TJsonWriter::Open(char Bracket) {
    Separate();
    FOut += Bracket;
    FFirst.push_back(true);
}

// Needs a matching Open before it, since popping an empty stack is undefined.
void TJsonWriter::Close(char Bracket) {
    FOut += Bracket;
    FFirst.pop_back();
}

// For [1,2] the first number finds the flag true and clears it; the second finds it false and
// writes the comma.
void TJsonWriter::Separate() {
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (FFirst.empty())
        return;
    if (!FFirst.back())
        FOut += ',';
    FFirst.back() = false;
}

} // namespace tarvo::cli
