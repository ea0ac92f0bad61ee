// Attachments saved under names from outside: no escape from the folder, nothing overwritten.
#include "attachment_files.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tarvo;
using namespace tarvo::cli;

// Checks how attachment names from a message turn into files in a folder. SafeFileName reduces a
// name to one harmless path component, at most 200 bytes long; TAttachmentFolder::Write applies
// the same reduction, then picks a free name and returns the full path it wrote. The tests run
// against real temporary folders, so links, taken names and failed writes are judged by what is on
// disk afterwards. The last test changes process-wide limits and must put them back.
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
    // 199 bytes plus a two-byte character make 201, so a plain cut at 200 would keep half the
    // character. The whole character goes instead, which leaves 199.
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
    // The link's target exists, so opening link.txt for writing in the ordinary way would change
    // outside.txt.
    std::filesystem::create_symlink(outside, folder / "link.txt");
    TAttachmentFolder out(f);

    EXPECT_EQ(out.Write("a.txt", "one"), f + "/a.txt");
    // The path is stripped first, giving a.txt, which is taken; the number goes before the
    // extension.
    EXPECT_EQ(out.Write("../a.txt", "two"), f + "/a-1.txt");
    EXPECT_EQ(out.Write("a.txt", "three"), f + "/a-2.txt");
    EXPECT_EQ(out.Write("noext", "x"), f + "/noext");
    EXPECT_EQ(out.Write("noext", "y"), f + "/noext-1");
    EXPECT_EQ(out.Write("link.txt", "not through the link"), f + "/link-1.txt");
    // Another writer in the same folder finds the taken names as they are on disk.
    EXPECT_EQ(TAttachmentFolder(f).Write("a.txt", "four"), f + "/a-3.txt");

    EXPECT_EQ(test::ReadFileBytes(f + "/a.txt"), "one");
    EXPECT_EQ(test::ReadFileBytes(f + "/a-1.txt"), "two");
    EXPECT_EQ(test::ReadFileBytes(f + "/a-2.txt"), "three");
    EXPECT_EQ(test::ReadFileBytes(f + "/a-3.txt"), "four");
    EXPECT_EQ(test::ReadFileBytes(outside), "keep me");
    test::ExpectError<EFCreateError>([&] { TAttachmentFolder(f + "/missing").Write("a.txt", "x"); },
                                     "Cannot create file " + f + "/missing/a.txt");
}

// A file that cannot be written whole (the disk full, here a file size limit) leaves nothing:
// neither a short file under its name nor a hidden one beside it.
TEST(CliAttachmentFiles, AFileThatCannotBeWrittenWholeLeavesNothing) {
    const test::TempDir dir;
    TAttachmentFolder out(dir.Path());
    EXPECT_EQ(out.Write("small.txt", "fits"), dir.Path() + "/small.txt");

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error that can be thrown.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    test::ExpectError<EWriteError>([&] { out.Write("big.bin", std::string(100000, 'x')); },
                                   "Stream write error: " + dir.Path() + "/big.bin");
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The signal stays ignored until the old limit is back.
    std::signal(SIGXFSZ, previous);

    // The earlier file is the only one left, so big.bin is free to be used again below.
    EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"small.txt"});
    EXPECT_EQ(out.Write("big.bin", "now it fits"), dir.Path() + "/big.bin");
}
