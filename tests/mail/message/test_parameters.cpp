#include "mail/message/message_parts.h"
#include "mail/message/parameters.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(TrimQuotes, TrimsThenStripsQuotesAtEitherEnd) {
    test::ExpectMappings(TrimQuotes, {
                                         {"", ""},
                                         {"  \t\r\n", ""},
                                         {"\"\"\"", ""},
                                         {"\"Ann\"", "Ann"},
                                         {"  \"Lee, Ann\"  ", "Lee, Ann"},
                                         {"\" Ann \"", " Ann "}, // no second trim
                                         {"\"\"Ann", "Ann"},
                                         {"Ann\"\"", "Ann"},
                                         {"A\"n\"n", "A\"n\"n"}, // quotes inside stay
                                         {"\x01plain\x1f", "plain"},
                                     });
}

TEST(ParseAddress, SplitsNameAndMailbox) {
    const struct {
        std::string text;
        std::string address;
        std::string name;
    } cases[] = {
        {"Ann Lee <box>", "box", "Ann Lee"},
        {"\"Lee, Ann\" <box>", "box", "Lee, Ann"},
        {"<box>", "box", ""},
        {"<\"box\">", "\"box\"", ""},         // a quoted local part keeps its quotes
        {"Ann <box> Lee", "box", "Ann  Lee"}, // text before and after the brackets, joined
        {"A <b> <c>", "b", "A"},              // only the first bracketed part
        {"box (Ann Lee)", "box", "Ann Lee"},
        {"box (Ann) ", "box", "Ann"}, // the comment, whatever follows it
        {"box(", "box", ""},
        {"box", "box", ""},
        {" box ", "box", ""}, // blanks around a bare mailbox are no part of it
        {"", "", ""},
    };
    for (const auto& c : cases) {
        TmsMailAddress target("old", "Old");
        ParseAddress(c.text, target);
        EXPECT_EQ(target.Address(), c.address) << "text: [" << c.text << "]";
        EXPECT_EQ(target.Name(), c.name) << "text: [" << c.text << "]";
    }
}

TEST(ParseAddress, HoldsBothPartsWhole) {
    TmsMailAddress target;
    ParseAddress(std::string(300, 'n') + " <" + std::string(300, 'a') + ">", target);
    EXPECT_EQ(target.Name(), std::string(300, 'n'));
    EXPECT_EQ(target.Address(), std::string(300, 'a'));
    ParseAddress(std::string(300, 'b'), target);
    EXPECT_EQ(target.Address(), std::string(300, 'b'));
}

TEST(ParseAddress, BracketWithoutClosingOneFailsAndLeavesTargetUnchanged) {
    for (const char* text : {"Ann <box", "a>b <c>", "<", "x > y <"}) {
        TmsMailAddress target("old", "Old");
        test::ExpectError<Exception>([&] { ParseAddress(text, target); },
                                     "Unable to parse email address");
        EXPECT_EQ(target.Address(), "old");
        EXPECT_EQ(target.Name(), "Old");
    }
}

TEST(FileNames, NameAndExtensionOfThePathsLastPart) {
    const struct {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/home/ann/report.txt", "report.txt", ".txt"},
        {"report.tar.gz", "report.tar.gz", ".gz"},
        {"/home/a.b/README", "README", ""}, // a dot in a directory is no extension
        {"dir/", "", ""},
        {"photo.", "photo.", "."},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
}

// The registry here is the system's MIME database, matched by extension only. Its answers
// for .htm and .html are "text/html" and for .rtf "application/rtf".
TEST(GetMimeType, LooksTheExtensionUpWithOctetStreamAsDefault) {
    test::ExpectMappings(GetMimeType, {
                                          {"/tmp/report.txt", "text/plain"},
                                          {"REPORT.TXT", "text/plain"},
                                          {"mail.eml", "message/rfc822"},
                                          {"page.htm", "text/html"},
                                          {"page.html", "text/html"},
                                          {"letter.rtf", "application/rtf"},
                                          {"photo.gif", "image/gif"},
                                          {"README", "application/octet-stream"},
                                          {"/home/a.txt/README", "application/octet-stream"},
                                          {"photo.", "application/octet-stream"},
                                          {"data.nosuchextension", "application/octet-stream"},
                                          {"", "application/octet-stream"},
                                      });
}

TEST(PercentDecode, GivesTheBytesAndKeepsBrokenEscapes) {
    test::ExpectMappings(PercentDecode, {
                                            {"", ""},
                                            {"a%20b", "a b"},
                                            {"%C3%A9t%c3%a9", "\xc3\xa9t\xc3\xa9"},
                                            {"a+b", "a+b"}, // no form encoding here
                                            {"%", "%"},
                                            {"%4", "%4"},
                                            {"%4g%41", "%4gA"},
                                            {"100%", "100%"},
                                            {"%%41", "%A"},
                                            {"%00x", std::string_view("\0x", 2)},
                                        });
}
