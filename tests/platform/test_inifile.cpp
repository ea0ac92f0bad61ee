/*
 * Checks reading and writing of settings through TIniFile, on real files in a temporary folder.
 * Most tests write a small file, read it through the class and compare the values, or change it
 * and compare the file's bytes. A missing file or key gives the caller's default, while a file
 * that exists but cannot be read, or cannot be written, raises an error. Writes are expected to
 * touch one setting and keep the other lines, apart from turning line ends into CR LF.
 */
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "support/expect.h"
#include "support/tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarvo;

namespace {

// Returns the path of the file written. The name is fixed, so a second call with the same folder
// replaces the earlier file; the loops over cases rely on that.
std::string IniWith(const test::TempDir& dir, const std::string& text) {
    return dir.Write("tarvo.ini", text);
}

} // namespace

// Hex is taken after 0x or $, and the whole text must be a number: "11O" ends in a letter and
// gives the default. Decimal values must fit 32 signed bits, so 2147483648 is refused. Hex may
// fill all 32 bits and is read as signed, so $FFFFFFFF is -1, while 0x100000000 needs a 33rd bit
// and is refused.
TEST(IniFile, ReadsIntegersAsTheProfileFunctionsDo) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    // The default is 25 throughout, so 25 marks a text that is not taken as a number.
    const Case cases[] = {{"0x1A", 26},
                          {"0X1a", 26},
                          {"$1A", 26},
                          {"26", 26},
                          {"-7", -7},
                          {"+7", 7},
                          {" 110 ", 110},
                          {"abc", 25},
                          {"", 25},
                          {"0x", 25},
                          {"0xZZ", 25},
                          {"11O", 25},
                          {"2147483647", 2147483647},
                          {"2147483648", 25},
                          {"-2147483648", INT32_MIN},
                          {"0x100000000", 25},
                          {"$FFFFFFFF", -1}};
    test::TempDir dir;
    for (const auto& c : cases) {
        TIniFile ini(IniWith(dir, std::string("[settings]\r\nport=") + c.value + "\r\n"));
        EXPECT_EQ(ini.ReadInteger("settings", "port", 25), c.expected) << '"' << c.value << '"';
    }
}

TEST(IniFile, ReadsTextsWithDefaults) {
    test::TempDir dir;
    // The smtp key of [Other] comes first, so a reader that ignored sections would return the
    // wrong host.
    TIniFile ini(IniWith(dir, "; comment=not a key\r\n"
                              "[Other]\r\nsmtp=wrong.example\r\n"
                              "[SETTINGS]\r\n"
                              "  SMTP = mail.example  \r\n"
                              "org=\r\n"
                              "long=" +
                                  std::string(2000, 'x') + "\r\n"));
    // Section and key match without regard to case, and the blanks around the key and the value
    // are dropped.
    EXPECT_EQ(ini.ReadString("settings", "smtp", "d"), "mail.example");
    // A key with nothing after the equals sign is present: it gives an empty text, not the
    // default.
    EXPECT_EQ(ini.ReadString("settings", "org", "d"), "");
    EXPECT_EQ(ini.ReadString("settings", "missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("nosection", "smtp", "d"), "d");
    EXPECT_EQ(ini.ReadString("settings", "long", "").size(), TIniFile::MaxValueLength);
    EXPECT_EQ(ini.ReadInteger("settings", "missing", 7), 7);

    // Nothing is at this path, and the reads give defaults without an error.
    TIniFile missing(dir.File("nothing-here.ini"));
    EXPECT_EQ(missing.ReadString("settings", "smtp", "localhost"), "localhost");
    EXPECT_EQ(missing.ReadInteger("settings", "port", 25), 25);
}

// Each section once, in the file's order, the first spelling kept; "[" lines without "]" and
// keys are no sections.
TEST(IniFile, ListsItsSectionNames) {
    test::TempDir dir;
    TIniFile ini(IniWith(dir, "; [comment]\r\n[settings]\r\nsmtp=a\r\n[account Work]\r\n"
                              "[broken\r\nkey=[value]\r\n  [ identity  two ]  \r\n"
                              "[ACCOUNT work]\r\n"));
    // "[ACCOUNT work]" differs from "[account Work]" only in case and adds nothing. Blanks just
    // inside the brackets go, but the two between "identity" and "two" stay.
    EXPECT_EQ(ini.SectionNames(),
              (std::vector<std::string>{"settings", "account Work", "identity  two"}));
    EXPECT_TRUE(TIniFile(dir.File("nothing-here.ini")).SectionNames().empty());
}

// A long value is cut between characters and without a blank at the cut, so what was read
// and written back reads the same.
TEST(IniFile, ALongValueIsCutToAValueThatReadsBackTheSame) {
    const std::string e = "\xC3\xA9"; // é
    std::string accents;
    for (int i = 0; i < 600; ++i)
        accents += e;
    // The limit is 1023 bytes. The 600 accents take 1200 bytes, and byte 1023 would be the first
    // half of the 512th, so 511 whole ones remain: 1022 bytes. In the third case byte 1023 is the
    // blank, which is dropped, leaving 1022. In the fourth, bytes 1022 and 1023 are tabs, and both
    // go, leaving 1021.
    const struct {
        std::string Value;
        std::string Read;
    } cases[] = {
        {std::string(2000, 'x'), std::string(1023, 'x')},
        {accents, accents.substr(0, 1022)},
        {std::string(1022, 'a') + " b", std::string(1022, 'a')},
        {std::string(1021, 'a') + "\t\t" + e, std::string(1021, 'a')},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        TIniFile ini(IniWith(dir, "[settings]\nname=" + c.Value + "\n"));
        const std::string read = ini.ReadString("settings", "name", "");
        EXPECT_EQ(read, c.Read) << c.Value.substr(0, 8) << " of " << c.Value.size();
        // A blank left at the cut would be lost on the next read, and half a character would make
        // invalid UTF-8; writing the value back and reading it again shows that it is stable.
        ini.WriteString("settings", "name", read);
        EXPECT_EQ(ini.ReadString("settings", "name", ""), read);
    }
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
    test::TempDir dir;
    const std::string path = IniWith(dir, "; Tarvo\n"
                                          "; hand-edited\n"
                                          "[Settings]\n"
                                          "Port=25\n"
                                          "unknown=kept as it is\n"
                                          "\n"
                                          "[other]\n"
                                          "port=99\n");
    TIniFile ini(path);
    // The key is found as "Port" and keeps that spelling. The port of [other] must stay 99.
    ini.WriteInteger("settings", "port", 2525);
    // A new key goes after the last setting of its section, before the blank line that separates
    // it from the next one.
    ini.WriteString("SETTINGS", "smtp", "mail.example");
    // A section the file lacks is added at the end, with a blank line before it.
    ini.WriteString("extra", "key", "v");
    EXPECT_EQ(test::ReadFileBytes(path), "; Tarvo\r\n"
                                         "; hand-edited\r\n"
                                         "[Settings]\r\n"
                                         "Port=2525\r\n"
                                         "unknown=kept as it is\r\n"
                                         "smtp=mail.example\r\n"
                                         "\r\n"
                                         "[other]\r\n"
                                         "port=99\r\n"
                                         "\r\n"
                                         "[extra]\r\n"
                                         "key=v\r\n");
    EXPECT_EQ(ini.ReadInteger("settings", "port", 0), 2525);
    EXPECT_EQ(ini.ReadInteger("other", "port", 0), 99);
}

TEST(IniFile, AByteOrderMarkOrAZeroByteHidesNothing) {
    test::TempDir dir;
    // The length is given because the text holds a zero byte, where a plain literal would stop. It
    // is 40: 3 bytes of mark, then lines of 11, 8, 8 and 10 bytes.
    const std::string path =
        IniWith(dir, std::string("\xEF\xBB\xBF[settings]\nport=26\nodd=a\0b\nhost=mail\n", 40));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("settings", "port", 0), 26);
    EXPECT_EQ(ini.ReadString("settings", "host", ""), "mail");
    EXPECT_EQ(ini.ReadString("settings", "odd", ""), "a"); // a value ends at the zero byte
    ini.WriteInteger("settings", "port", 27);
    // 44 bytes: the 40 from before plus a CR on each of the four lines. The zero byte and the text
    // behind it survive the write, though a read stops there.
    EXPECT_EQ(test::ReadFileBytes(path),
              std::string("\xEF\xBB\xBF[settings]\r\nport=27\r\nodd=a\0b\r\nhost=mail\r\n", 44));

    // The mark stays where it was: a second one behind it never becomes the first, which
    // would make its line a section the reader did not see before the write.
    const std::string twice = IniWith(dir, "\xEF\xBB\xBF\xEF\xBB\xBF[settings]\nsmtp=old\n");
    TIniFile marked(twice);
    // Only the first mark is skipped. The second stands before the bracket, so that line opens no
    // section and the default comes back.
    EXPECT_EQ(marked.ReadString("settings", "smtp", "none"), "none");
    marked.WriteString("settings", "smtp", "new");
    EXPECT_EQ(marked.ReadString("settings", "smtp", ""), "new");
    // The second write has to find the section that the first one added.
    marked.WriteString("settings", "smtp", "newer");
    EXPECT_EQ(marked.ReadString("settings", "smtp", ""), "newer");
}

TEST(IniFile, WritingCreatesTheFileAndReplacesItWhole) {
    test::TempDir dir;
    const std::string path = dir.File("new.ini");
    TIniFile ini(path);
    // In a new file the section starts on the first line, without the blank line that separates an
    // added section elsewhere.
    ini.WriteInteger("settings", "wtabs", -1);
    EXPECT_EQ(test::ReadFileBytes(path), "[settings]\r\nwtabs=-1\r\n");

    // A replaced file keeps its permissions, and no temporary file is left beside it.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ini.WriteString("settings", "wtabs", "1");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    int files = 0;
    // Counts every entry in the folder, so a leftover under any name would raise the count above
    // 1.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(IniFile, FailedWriteNamesTheFile) {
    test::TempDir dir;
    const std::string notADirectory = dir.Write("plain-file", "x");
    // Paths that cannot be written even by root: below a plain file, in a missing folder.
    for (const std::string& path : {notADirectory + "/tarvo.ini", dir.File("missing/tarvo.ini")}) {
        TIniFile ini(path);
        try {
            ini.WriteString("settings", "smtp", "x");
            // Marks the test as failed but lets the loop go on to the other path.
            ADD_FAILURE() << "no error for " << path;
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + path);
        }
    }
}

// A settings file that is there but cannot be read is an error, not a file of defaults.
TEST(IniFile, AFileThatCannotBeReadIsAnError) {
    test::TempDir dir;
    const std::string path = dir.File("tarvo.ini");
    std::filesystem::create_directory(path); // even root cannot read a folder as a file
    // Opening reports nothing; the error comes with each read.
    const TIniFile ini(path);
    test::ExpectError<EFOpenError>([&] { ini.ReadString("settings", "smtp", "localhost"); },
                                   "Cannot open file " + path);
    test::ExpectError<EFOpenError>([&] { ini.ReadInteger("settings", "port", 25); },
                                   "Cannot open file " + path);
}

// A line break or a zero byte would add lines (keys, sections) of its own to the file.
TEST(IniFile, ALineBreakOrZeroByteIsNeverWritten) {
    test::TempDir dir;
    const std::string path = dir.Write("tarvo.ini", "[settings]\r\nsmtp=mail.example\r\n");
    TIniFile ini(path);
    // The explicit length keeps the zero byte and the "b" after it, which a plain literal would
    // lose.
    const std::string zero("a\0b", 3);
    const struct {
        std::string Ident;
        std::string Value;
    } cases[] = {
        {"smtp", "x\r\n[other]\r\nkey=evil"},
        {"smtp", "x\nport=1"},
        {"smtp", "x\ry"},
        {"smtp", zero},
        {"new\nkey", "v"},
    };
    // Key names are checked as well as values. The message names the key in both cases, and never
    // repeats the refused value.
    for (const auto& c : cases)
        test::ExpectError<EIniFileException>([&] { ini.WriteString("settings", c.Ident, c.Value); },
                                             "A setting cannot hold a line break or a zero byte: " +
                                                 c.Ident);
    // The refused writes left the file byte for byte as it was.
    EXPECT_EQ(test::ReadFileBytes(path), "[settings]\r\nsmtp=mail.example\r\n");
}
