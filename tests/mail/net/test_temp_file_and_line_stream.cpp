#include "mail/net/timer_and_streams.h"
#include "platform/exceptions.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

using namespace tarvo;
using test::FilesIn;
using test::ScopedEnv;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadAll(TLineStream& stream) {
    std::vector<std::string> lines;
    stream.Rewind();
    std::string line;
    for (int guard = 0; guard < 100000; ++guard) {
        stream.ReadLine(line);
        if (stream.Eof())
            break;
        lines.push_back(line);
    }
    EXPECT_EQ(line, TLineStream::EndMarker);
    return lines;
}

// The permission bits of the file this process holds open under Name (deleted or not).
unsigned OpenFileMode(const std::string& Name) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error).string().rfind(Name, 0) != 0)
            continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) == 0)
            return info.st_mode & 0777;
    }
    return 0;
}

void Fill(TLineStream& stream, const std::string& text) {
    stream.Clear();
    stream.WriteString(text);
}

} // namespace

// ---- TmsTempFileStream

TEST(TempFileStream, IsAPrivateFileThatNeverStandsInTmpdir) {
    test::TempDir dir;
    ScopedEnv tmpdir("TMPDIR", (dir.Path() + "/").c_str());
    {
        TmsTempFileStream stream;
        const std::string name = stream.FileName();
        EXPECT_EQ(fs::path(name).parent_path(), fs::path(dir.Path()));
        EXPECT_EQ(fs::path(name).filename().string().rfind("ms", 0), 0u) << name;
        EXPECT_FALSE(fs::exists(name));
        EXPECT_EQ(test::DeletedFilesHeldOpenIn(dir.Path()), 1);
        EXPECT_EQ(OpenFileMode(name), 0600u);
        EXPECT_EQ(stream.Size(), 0);

        stream.WriteString("Subject: test\r\n\r\nbody\r\n");
        stream.SetPosition(9);
        char bytes[4] = {};
        EXPECT_EQ(stream.Read(bytes, 4), 4);
        EXPECT_EQ(std::string(bytes, 4), "test");
        EXPECT_TRUE(FilesIn(dir.Path()).empty());
    }
    EXPECT_EQ(test::DeletedFilesHeldOpenIn(dir.Path()), 0);
}

TEST(TempFileStream, IsDeletedWhenAnErrorUnwindsPastIt) {
    test::TempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    std::string name;
    try {
        TmsTempFileStream stream;
        name = stream.FileName();
        stream.WriteString(std::string(100000, 'x')); // more than the write buffer holds
        throw std::runtime_error("composition failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST(TempFileStream, TwoStreamsGetTwoFiles) {
    test::TempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    TmsTempFileStream first, second;
    EXPECT_EQ(test::DeletedFilesHeldOpenIn(dir.Path()), 2);
    first.WriteString("first");
    EXPECT_EQ(second.Size(), 0);
}

TEST(TempFileStream, WithoutTmpdirUsesTmp) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv tmpdir("TMPDIR", value);
        TmsTempFileStream stream;
        EXPECT_EQ(stream.FileName().rfind("/tmp/ms", 0), 0u) << stream.FileName();
    }
}

TEST(TempFileStream, MissingDirectoryCannotCreate) {
    test::TempDir dir;
    const std::string missing = dir.Path() + "/missing";
    ScopedEnv tmpdir("TMPDIR", missing.c_str());
    try {
        TmsTempFileStream stream;
        FAIL() << "made " << stream.FileName();
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + missing + "/msXXXXXX");
    }
}

// ---- TLineStream

TEST(LineStream, ReturnsTheLinesThenTheEndMarker) {
    TLineStream stream;
    Fill(stream, "first\r\nsecond");
    stream.Rewind();
    std::string line;
    stream.ReadLine(line);
    EXPECT_EQ(line, "first");
    stream.ReadLine(line);
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(stream.Eof());
    stream.ReadLine(line);
    EXPECT_EQ(line, std::string(4, '\xFF'));
    EXPECT_TRUE(stream.Eof());
    EXPECT_TRUE(stream.LastBlock());
    stream.ReadLine(line);
    EXPECT_EQ(line, TLineStream::EndMarker);
}

TEST(LineStream, RewindStartsOver) {
    TLineStream stream;
    Fill(stream, "a\nb\n");
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stream.LineIndex(), 2);
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{"a", "b"}));
}

TEST(LineStream, EmptyStreamEndsAtOnce) {
    TLineStream stream;
    EXPECT_TRUE(ReadAll(stream).empty());
}

TEST(LineStream, LinesAcrossManyBlocksComeBackInOrder) {
    // Lengths that put line ends, CRs and CR LF pairs on and around every block boundary.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 5 * TLineStream::BlockSize; ++i) {
        std::string line(static_cast<std::size_t>((i * 977) % 3001),
                         static_cast<char>('a' + i % 26));
        expected.push_back(line);
        text += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    TLineStream stream;
    Fill(stream, text);
    EXPECT_EQ(ReadAll(stream), expected);
}

TEST(LineStream, CrLfSplitByTheBlockBoundaryIsOneLineEnd) {
    const std::string first(TLineStream::BlockSize - 1, 'x'); // its CR is the block's last byte
    TLineStream stream;
    Fill(stream, std::string("\n").append(first, 1) + "\r\nnext\r\n");
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{"", first.substr(1), "next"}));

    Fill(stream, "a\n" + first.substr(2) + "\r\nnext\r\n");
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{"a", first.substr(2), "next"}));
}

TEST(LineStream, ExactlyOneFullBlock) {
    const std::string line(TLineStream::BlockSize - 2, 'y');
    TLineStream stream;
    Fill(stream, line + "\r\n");
    EXPECT_EQ(ReadAll(stream), std::vector<std::string>{line});
}

TEST(LineStream, LinesLongerThanABlockComeWhole) {
    const std::string longLine(TLineStream::BlockSize * 3 + 10, 'z');
    TLineStream stream;
    Fill(stream, longLine + "\r\nshort\r\n" + longLine);
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{longLine, "short", longLine}));
}

// A line longer than a block, after any line end (lone CRs too), is a view of the stream's
// own bytes, never a copy; the short lines around it come as ever.
TEST(LineStream, ALineLongerThanABlockIsAViewOfTheText) {
    const std::string longLine(TLineStream::BlockSize * 4 + 3, 'w');
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        TLineStream stream;
        Fill(stream, "a" + end + longLine + end + "b" + end + longLine);
        stream.Rewind();
        std::vector<std::string> lines;
        std::string_view line;
        for (stream.ReadLine(line); !stream.Eof(); stream.ReadLine(line)) {
            lines.emplace_back(line);
            const bool inText = line.data() >= stream.Memory() &&
                                line.data() + line.size() <= stream.Memory() + stream.Size();
            EXPECT_TRUE(inText || line.size() < longLine.size());
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"a", longLine, "b", longLine}));
    }
}

TEST(LineStream, ZeroBytesStayInTheirLines) {
    // Raw text from outside may hold zero bytes: each stays where it stands, and the lines
    // after it in its block still come.
    const std::string text = std::string("one\r\ntw") + '\0' + "o\r\n" + '\0' + "\r\nthree\r\n";
    TLineStream stream;
    Fill(stream, text);
    EXPECT_EQ(ReadAll(stream), (std::vector<std::string>{"one", std::string("tw\0o", 4),
                                                         std::string(1, '\0'), "three"}));

    std::string block = std::string("a\r\nb") + '\0' + "c\r\n";
    while (block.size() < TLineStream::BlockSize - 6)
        block += "fill\r\n";
    Fill(stream, block + "tail\r\nend\r\n");
    const std::vector<std::string> lines = ReadAll(stream);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], std::string("b\0c", 3));
    EXPECT_EQ(lines[2], "fill");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"tail", "end"}));
}
