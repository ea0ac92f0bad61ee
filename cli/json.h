// A small JSON writer whose output is always UTF-8: text that is valid UTF-8 is written as it
// is, each other byte (text in a charset no converter knows) as U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::cli {

// Text as a JSON string, quotes included.
std::string JsonString(std::string_view Text);

// Writes one value into Out, with the commas between members and elements. Keys and values
// must come in a valid order (a key before each member's value).
class TJsonWriter {
public:
    explicit TJsonWriter(std::string& Out) : FOut(Out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view Name);
    void String(std::string_view Text);
    void Number(int64_t Value);
    void Bool(bool Value);

    // Shorthands for a member.
    void Member(std::string_view Name, std::string_view Text) {
        Key(Name);
        String(Text);
    }
    void StringArray(std::string_view Name, const std::vector<std::string>& Texts);

private:
    void Open(char Bracket);
    void Close(char Bracket);
    // The comma before a value, unless it is the first of its container or follows its key.
    void Separate();

    std::string& FOut;
    std::vector<bool> FFirst; // per open container: nothing written in it yet
    bool FAfterKey = false;
};

} // namespace tarvo::cli
