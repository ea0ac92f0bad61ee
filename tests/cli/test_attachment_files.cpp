// Attachments saved under names from outside: no escape from the folder, nothing overwritten.
#include "attachment_files.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarvo;
using namespace tarvo::cli;

TEST(CliAttachmentFiles, NamesAreMadeSafe) {
    test::ExpectMappings([](std::string_view Name) { return SafeFileName(Name); },
                         {
                             {"report.pdf", "report.pdf"},
                             {"../../etc/passwd", "passwd"},
                             {"..\\..\\boot.ini", "boot.ini"},
                             {"/abs/path/file.txt", "file.txt"},
                             {"..", "attachment"},
                             {"dir/", "attachment"},
                             {"", "attachment"},
                             {".bashrc", "bashrc"},
                             {"-rf", "rf"},
                             {" .- -x", "x"},
                             {"a\x01\x1b[31mb\x7f.txt", "a[31mb.txt"},
                             {"new\nline.txt", "newline.txt"},
                             {"..\n/evil", "evil"},
                             {"K\xc3\xa4se.txt", "K\xc3\xa4se.txt"},
                             {"keeps..inner dots", "keeps..inner dots"},
                         });
}

TEST(CliAttachmentFiles, LongNamesAreCutOnACharacterBoundary) {
    const std::string name = std::string(199, 'a') + "\xc3\xa4" + "tail";
    EXPECT_EQ(SafeFileName(name), std::string(199, 'a'));
    EXPECT_EQ(SafeFileName(std::string(300, 'b')), std::string(200, 'b'));
}

TEST(CliAttachmentFiles, ExistingFilesAndLinksAreNeverReplaced) {
    const test::TempDir dir;
    const std::string outside = dir.Write("outside.txt", "keep me");
    const std::filesystem::path folder = std::filesystem::path(dir.Path()) / "out";
    std::filesystem::create_directory(folder);
    const std::string f = folder.string();
    std::filesystem::create_symlink(outside, folder / "link.txt");

    EXPECT_EQ(WriteNewFile(f, "a.txt", "one"), f + "/a.txt");
    EXPECT_EQ(WriteNewFile(f, "../a.txt", "two"), f + "/a-1.txt");
    EXPECT_EQ(WriteNewFile(f, "a.txt", "three"), f + "/a-2.txt");
    EXPECT_EQ(WriteNewFile(f, "noext", "x"), f + "/noext");
    EXPECT_EQ(WriteNewFile(f, "noext", "y"), f + "/noext-1");
    EXPECT_EQ(WriteNewFile(f, "link.txt", "not through the link"), f + "/link-1.txt");

    EXPECT_EQ(test::ReadFileBytes(f + "/a.txt"), "one");
    EXPECT_EQ(test::ReadFileBytes(f + "/a-1.txt"), "two");
    EXPECT_EQ(test::ReadFileBytes(f + "/a-2.txt"), "three");
    EXPECT_EQ(test::ReadFileBytes(outside), "keep me");
    test::ExpectError<EFCreateError>([&] { WriteNewFile(f + "/missing", "a.txt", "x"); },
                                     "Cannot create file " + f + "/missing/a.txt");
}
