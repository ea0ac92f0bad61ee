// The JSON writer: its strings are UTF-8, with U+FFFD for each byte that is not.
#include "json.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::cli;

TEST(CliJson, StringsAreAlwaysUTF8) {
    const std::string fffd = "\xef\xbf\xbd"; // U+FFFD
    const std::string latin = "\"K" + fffd + "se\"", cut = "\"" + fffd + "\"",
                      two = "\"" + fffd + fffd + "\"", three = "\"" + fffd + fffd + fffd + "\"",
                      four = "\"" + fffd + fffd + fffd + fffd + "\"", lead = "\"" + fffd + "z\"";
    test::ExpectMappings([](std::string_view Text) { return JsonString(Text); },
                         {
                             {"plain", "\"plain\""},
                             {"quote \" and \\", "\"quote \\\" and \\\\\""},
                             {"tab\tcr\rlf\n", "\"tab\\tcr\\rlf\\n\""},
                             {std::string_view("nul\0bell\a", 9), "\"nul\\u0000bell\\u0007\""},
                             {"\x7f", "\"\x7f\""},
                             // Valid UTF-8 as it is: two, three and four bytes.
                             {"K\xc3\xa4s\xe2\x82\xac\xf0\x9f\x98\x80",
                              "\"K\xc3\xa4s\xe2\x82\xac\xf0\x9f\x98\x80\""},
                             // Bytes no UTF-8 reader can read (an unknown charset's, broken
                             // sequences) each as U+FFFD.
                             {"K\xe4se", latin},
                             {"\xc3", cut},
                             {"\xe2\x82", two},
                             {"\xc0\xaf", two},          // overlong "/"
                             {"\xed\xa0\x80", three},    // a surrogate
                             {"\xf4\x90\x80\x80", four}, // > U+10FFFF
                             {"\x80z", lead},
                         });
}

TEST(CliJson, CommasBetweenMembersAndElements) {
    std::string out;
    TJsonWriter json(out);
    json.BeginObject();
    json.Member("a", "x");
    json.Key("list");
    json.BeginArray();
    json.Number(1);
    json.BeginObject();
    json.EndObject();
    json.Bool(false);
    json.EndArray();
    json.StringArray("empty", {});
    json.Key("n");
    json.Number(-5);
    json.EndObject();
    EXPECT_EQ(out, R"({"a":"x","list":[1,{},false],"empty":[],"n":-5})");
}
