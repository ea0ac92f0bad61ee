// The JSON writer: every byte survives, as UTF-8 where it is UTF-8 and as \u00XX elsewhere.
#include "json.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::cli;

TEST(CliJson, StringsKeepEveryByte) {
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
                             // Latin-1 and broken sequences byte by byte.
                             {"K\xe4se", "\"K\\u00e4se\""},
                             {"\xc3", "\"\\u00c3\""},
                             {"\xe2\x82", "\"\\u00e2\\u0082\""},
                             {"\xc0\xaf", "\"\\u00c0\\u00af\""},            // overlong "/"
                             {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""}, // a surrogate
                             {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""}, // > U+10FFFF
                             {"\x80z", "\"\\u0080z\""},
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
