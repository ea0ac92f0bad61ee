/*
 * Checks the header text codings in both directions and the UTF-8 helpers beside them. Decoding is
 * pinned by what it replaces and by what it hands back as written: a word that does not decode
 * stays in the text with the blanks next to it, while the bytes of adjacent words in one charset
 * are joined before they are read as characters. EncodePhrase is held to fixed results and, for a
 * long name, to what its words decode to.
 */
#include "mail/codec/codings.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

std::string Decode(std::string_view text) {
    return DecodeHeaderText(text);
}

} // namespace

TEST(EncodeHeaderText, WrapsIso2022JpTextInOneWord) {
    EXPECT_EQ(EncodeHeaderText("\x1b$B"), "=?ISO-2022-JP?B?GyRC?=");
    // Only text that starts in an escape sequence is encoded.
    for (const char* text : {"", "Hello", "abc\x1b$B", "Caf\xe9"})
        EXPECT_EQ(EncodeHeaderText(text), text);
}

TEST(EncodeHeaderText, KeepsALongWordWhole) {
    std::string text = "\x1b$B";
    // Each pass adds 4 bytes to the first 3, so the text ends at 251 bytes. That is 336 characters
    // of base64, and 354 with the prefix and the ending.
    while (text.size() < 250)
        text += "F|K\\";
    const std::string word = EncodeHeaderText(text);
    const std::string prefix = "=?ISO-2022-JP?B?";
    // Has to hold before the lines below, where the subtractions from size() would wrap round on a
    // very short word.
    ASSERT_GT(word.size(), 255u);
    ASSERT_EQ(word.substr(0, prefix.size()), prefix);
    ASSERT_EQ(word.substr(word.size() - 2), "?=");
    std::string back;
    // Only the base64 is undone here, because DecodeHeaderText would also turn the ISO-2022-JP
    // bytes into UTF-8.
    DecodeBase64(std::string_view(word).substr(prefix.size(), word.size() - prefix.size() - 2),
                 back);
    EXPECT_EQ(back, text);
}

TEST(DecodeHeaderText, ReplacesEncodedWords) {
    test::ExpectMappings(
        Decode,
        {
            {"=?iso-8859-1?q?Caf=E9?=", "Caf\u00e9"},
            {"=?x?b?QQ==?=", "A"},
            {"=?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?=", "\u3053\u3093\u306b\u3061\u306f"},
            // Only white space between two adjacent words goes.
            {"=?us-ascii?B?SGVsbG8=?= =?us-ascii?B?V29ybGQ=?=", "HelloWorld"},
            {"=?x?Q?a?=\t =?x?Q?b?=", "ab"},
            {"  Re: =?x?Q?a?=  tail  ", "  Re: a  tail  "},
            {"Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= from Ann", "Re: Gr\u00fc\u00dfe from Ann"},
            {"=?x?Q?a?= - =?x?Q?b?=", "a - b"},
            // Q data that begins with an escape, in either case of the letter.
            {"=?iso-8859-1?Q?=E9t=E9?=", "\u00e9t\u00e9"},
            {"=?iso-8859-1?q?=E9t=E9?=", "\u00e9t\u00e9"},
            // One letter of data, and none.
            {"=?UTF-8?Q?b?=", "b"},
            {"=?UTF-8?q?b?= c", "b c"},
            {"=?x?q?"
             "?=",
             ""},
            // Q data ends at its first decoded line end.
            {"=?x?q?a=0Db?= c", "a c"},
            // Decoded text is not read again for words.
            {"=?x?b?PT94P3E/YT89?=", "=?x?q?a?="},
        });
}

TEST(DecodeHeaderText, TurnsUnderscoresIntoBlanksOnlyInQData) {
    // An underscore counts as a blank only where it is written as such: a=5Fb gives a_b, so
    // replacing underscores after the escapes are decoded would break this case.
    test::ExpectMappings(Decode, {
                                     {"my_file =?iso-8859-1?q?a_b?=", "my_file a b"},
                                     {"=?x?q?a_b?= c_d", "a b c_d"},
                                     {"=?x?Q?a=5Fb?=", "a_b"},
                                     {"=?x?B?Xw==?=", "_"},
                                     {"a_b", "a_b"},
                                 });
}

TEST(DecodeHeaderText, LeavesWhatDoesNotDecodeAsWritten) {
    for (const char* text : {"plain text", "=?x?q?never closed", "=?", "a =?b ?= c", "=?x?z?abc?=",
                             "=?nocoding?=", "=?x?B?Q Q=?=", "=?x?B?Q*Q=?=", "=?x?q?a?b?=",
                             "=?x?"
                             "?="})
        EXPECT_EQ(DecodeHeaderText(text), text);
    // Words on either side of one that does not decode are decoded; the blanks next to it stay.
    EXPECT_EQ(DecodeHeaderText("pre =?x?q?a?= =?x?z?b?= =?x?q?c?="), "pre a =?x?z?b?= c");
    // Two words have the outer form and fail, one for its data and one for the coding y. A bare
    // "=?" is not counted, as the last check shows.
    const TDecodedText decoded = DecodeHeaderWords("=?x?B?***?= =?x?q?a?= =?x?y?b?=");
    EXPECT_EQ(decoded.Text, "=?x?B?***?= a =?x?y?b?=");
    EXPECT_EQ(decoded.Undecodable, 2);
    EXPECT_EQ(DecodeHeaderWords("=?x?q?a?= plain =?").Undecodable, 0);
}

TEST(DecodeHeaderText, CutsNothing) {
    const std::string prefix(250, 'p');
    EXPECT_EQ(DecodeHeaderText(prefix + "=?x?q?0123456789?="), prefix + "0123456789");
    std::string words;
    std::string expected;
    // The blank between two words goes but the one after the last word stays, hence the single
    // blank added to expected below. The result runs to 9001 bytes.
    for (int i = 0; i < 1000; ++i) {
        words += "=?utf-8?B?5pel5pys6Kqe?= ";
        expected += "\u65e5\u672c\u8a9e";
    }
    EXPECT_EQ(DecodeHeaderText(words), expected + " ");
}

TEST(DecodeHeaderText, GivesTheTextOfUTF8AndLatin1Words) {
    // In the split emoji, 8J+Y holds F0 9F 98 and gA== holds 80. Neither is a character alone, so
    // converting word by word could not give it.
    test::ExpectMappings(Decode,
                         {
                             {"=?utf-8?Q?=C3=A9?=", "\u00e9"},
                             {"=?UTF-8?b?w58=?=", "\u00df"},
                             {"=?utf-8?B?5pel5pys6Kqe?=", "\u65e5\u672c\u8a9e"},
                             {"=?utf-8?q?=E6=97=A5=E6=9C=AC=E8=AA=9E?=", "\u65e5\u672c\u8a9e"},
                             {"=?utf-8?B?8J+YgA==?=", "\U0001F600"},
                             {"=?utf-8?Q?=F0=9F=98=80?=", "\U0001F600"},
                             {"=?iso-8859-1?Q?=E9_=DF?=", "\u00e9 \u00df"},
                             {"=?ISO-8859-1?B?6d8=?=", "\u00e9\u00df"},
                             // A character split between two adjacent words is whole again.
                             {"=?utf-8?B?8J+Y?= =?utf-8?B?gA==?=", "\U0001F600"},
                             {"=?utf-8?Q?=E6=97?=\r\n =?utf-8?Q?=A5?=", "\u65e5"},
                             {"Re: =?utf-8?Q?caf=C3=A9?= =?utf-8?B?w58=?=", "Re: caf\u00e9\u00df"},
                         });
}

// Time and memory stay linear in the text: every word is read once.
TEST(DecodeHeaderText, ReadsEveryWordOfALongValue) {
    std::string empty;
    for (int i = 0; i < 20000; ++i)
        empty += "=?x?q?"
                 "?= ";
    EXPECT_EQ(DecodeHeaderText(empty + "=?x?q?end?="), "end");
    std::string opened;
    // Each "?=" here is the end of one opening and the start of the next, so no word decodes and
    // the text comes back unchanged. Searching on to the end of the text from each opening would
    // take quadratic time.
    for (int i = 0; i < 20000; ++i)
        opened += "=?x?q?";
    EXPECT_EQ(DecodeHeaderText(opened), opened);
}

TEST(CutUTF8, NeverSplitsASequence) {
    const std::string e = "\u00e9", jp = "\u65e5", emoji = "\U0001F600";
    // max counts bytes. Two 3-byte characters under a limit of 4 or 5 are cut to 3 bytes, and an
    // emoji under a limit of 3 leaves nothing. Stray 80 bytes belong to no sequence, so they are
    // cut at the limit itself.
    const struct {
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a" + e, 2, "a"},
        {"a" + e, 3, "a" + e},
        {jp + jp, 4, jp},
        {jp + jp, 5, jp},
        {"a" + emoji, 4, "a"},
        {"a" + emoji, 5, "a" + emoji},
        {"a" + emoji, 1, "a"},
        {emoji, 3, ""},
        {"\xe9\xe9\xe9", 2, "\xe9\xe9"}, // Latin-1 bytes: no sequence to keep whole
        {"a\x80\x80\x80\x80", 3, "a\x80\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutUTF8(c.text, c.max), c.cut) << c.text << " at " << c.max;
}

TEST(IsUTF8Name, TakesBothSpellingsInAnyCase) {
    for (const char* name : {"utf-8", "UTF-8", "Utf8", " utf-8 "})
        EXPECT_TRUE(IsUTF8Name(name)) << name;
    for (const char* name : {"", "utf-16", "us-ascii", "utf-8x", "iso-8859-1"})
        EXPECT_FALSE(IsUTF8Name(name)) << name;
}

TEST(IsUTF8, AcceptsWellFormedTextOnly) {
    for (const char* text :
         {"", "ascii", "\u00e9\u00df", "\u65e5\u672c\u8a9e", "\U0001F600", "\U0010FFFF"})
        EXPECT_TRUE(IsUTF8(text)) << text;
    // Besides cut-off and stray bytes, these hold overlong forms of "/" (C0 AF and E0 80 AF), the
    // surrogate D800 (ED A0 80) and the value just past U+10FFFF (F4 90 80 80).
    for (const char* text : {"caf\xe9", "\xc3", "\xf0\x9f\x98", "\x80", "\xc0\xaf", "\xe0\x80\xaf",
                             "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3\x28"})
        EXPECT_FALSE(IsUTF8(text)) << text;
}

// One 8-bit byte anywhere, at a word's or a block's edge too, makes a text not ASCII.
TEST(IsASCII, FindsAnEightBitByteAtEveryOffset) {
    EXPECT_TRUE(IsASCII(""));
    // The sizes lie just below, at and just above 8 and 64; 130 leaves 2 bytes after two blocks of
    // 64.
    for (const std::size_t size : {1u, 7u, 8u, 9u, 63u, 64u, 65u, 130u}) {
        const std::string ascii(size, '\x7f');
        EXPECT_TRUE(IsASCII(ascii)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = ascii;
            // The byte moves through 80 to FF as the offset grows, so the check does not rest on
            // one value; the 7F around it is the highest ASCII byte.
            text[at] = static_cast<char>(0x80 + at % 128);
            EXPECT_FALSE(IsASCII(text)) << size << " " << at;
        }
    }
}

// RFC 2047 5(3): a display name's plain atoms stay, each run of the other words becomes Q words
// of the phrase set (or B words where shorter), never quoted, and adjacent runs are one.
TEST(EncodePhrase, WritesNamesAsAtomsAndEncodedWords) {
    // Length alone does not settle Q or B. Renée is expected as the ten characters Ren=C3=A9e,
    // although its six bytes would fill only eight in B, while a lone é, six characters against
    // four, goes to B.
    const struct {
        const char* Name;
        const char* Phrase;
    } cases[] = {
        {"Müller, Hans", "=?utf-8?Q?M=C3=BCller=2C?= Hans"},
        {"Lee, Zoë", "=?utf-8?Q?Lee=2C_Zo=C3=AB?="},
        {"Hans Müller", "Hans =?utf-8?Q?M=C3=BCller?="},
        {"Dr. Jürgen Groß", "=?utf-8?Q?Dr=2E_J=C3=BCrgen_Gro=C3=9F?="},
        {"Ann \"the\" Lée <x>", "Ann =?utf-8?Q?=22the=22_L=C3=A9e_=3Cx=3E?="},
        {"Zoë (Sales) Lee", "=?utf-8?Q?Zo=C3=AB_=28Sales=29?= Lee"},
        {"a_b=c?d é", "a_b=c?d =?utf-8?B?w6k=?="},
        {"=?x?Q?y?= é", "=?utf-8?B?PT94P1E/eT89IMOp?="},
        {"  Renée   ", "=?utf-8?Q?Ren=C3=A9e?="},
        {"日本語", "=?utf-8?B?5pel5pys6Kqe?="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodePhrase(c.Name, "utf-8"), c.Phrase) << c.Name;
    EXPECT_EQ(EncodePhrase("Caf\xe9 Noir", "iso-8859-1"), "=?iso-8859-1?Q?Caf=E9?= Noir");
}

// Each word at most 75 characters (the first within the room given), whole characters in
// each, and together the run as written.
TEST(EncodePhrase, LongRunsSplitBetweenCharacters) {
    // The name has no blank, so it is a single run, and a blank in the phrase can only stand
    // between two encoded words.
    const std::string name =
        "Ålesund-Ørsta-Æbeltoft-Überlingen-Ñuñoa-Łódź-Žilina-Ærøskøbing-Østfold";
    const std::string phrase = EncodePhrase(name, "utf-8", 40);
    std::string joined;
    std::size_t start = 0;
    bool first = true;
    while (start < phrase.size()) {
        std::size_t end = phrase.find(' ', start);
        if (end == std::string::npos)
            end = phrase.size();
        const std::string word = phrase.substr(start, end - start);
        EXPECT_LE(word.size(), first ? 40u : 75u) << word;
        ASSERT_TRUE(word.starts_with("=?utf-8?") && word.ends_with("?=")) << word;
        // Each word is decoded by itself, since decoding the whole phrase would join adjacent
        // words and hide a character split between them.
        const std::string bytes = DecodeHeaderText(word);
        EXPECT_TRUE(IsUTF8(bytes)) << word;
        joined += bytes;
        start = end + 1;
        first = false;
    }
    EXPECT_EQ(joined, name);
    // Two blanks or more mean at least three words, so the limit of 75 was tried on more than one.
    EXPECT_GT(std::count(phrase.begin(), phrase.end(), ' '), 1);
}
