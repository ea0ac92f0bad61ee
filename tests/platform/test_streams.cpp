/*
 * Checks the memory, file and save streams, mostly by writing, moving the position and comparing
 * the bytes that result. Memory streams may share one block of bytes or stand on a mapped file, so
 * several tests change one stream and then look at another. A save stream shows its target nothing
 * until Commit, and the tests look at the folder afterwards for leftovers. File streams are closed
 * by leaving an inner scope before their file is read back.
 */
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace tarvo;

TEST(MemoryStream, ReadWriteSeekAndOverwrite) {
    TMemoryStream s;
    s.WriteString("hello world");
    EXPECT_EQ(s.Size(), 11);
    s.SetPosition(6);
    // Seven bytes written at position 6 replace the last five and add two, so the size grows from
    // 11 to 13.
    s.WriteString("WORLD!!");
    EXPECT_EQ(s.Bytes(), "hello WORLD!!");
    s.SetPosition(0);
    char buf[5];
    EXPECT_EQ(s.Read(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    s.Seek(-2, soEnd);
    // Two bytes are left after the seek, and Read reports that short count. ReadBuffer, just
    // below, wants the full number and throws.
    EXPECT_EQ(s.Read(buf, 5), 2);
    EXPECT_THROW(s.ReadBuffer(buf, 1), EReadError);
}

TEST(MemoryStream, CopyFromZeroCopiesTheWholeSourceWhateverItsPosition) {
    TMemoryStream source;
    source.WriteString("abcdef");
    TMemoryStream target;
    // After the write the source stands at its end, so copying from the current position would
    // give nothing. With a count other than zero the copy does start there: 3 bytes from position
    // 2 are cde.
    EXPECT_EQ(target.CopyFrom(source, 0), 6);
    EXPECT_EQ(target.Bytes(), "abcdef");
    source.SetPosition(2);
    TMemoryStream part;
    part.CopyFrom(source, 3);
    EXPECT_EQ(part.Bytes(), "cde");
}

TEST(MemoryStream, AdoptedBytesAreSharedByLoadsAndCopiedOnTheFirstChange) {
    TMemoryStream source;
    source.Adopt("hello world");
    EXPECT_EQ(source.Position(), 0);
    TMemoryStream reader;
    reader.WriteString("old");
    reader.LoadFromStream(source);
    // Equal addresses prove the sharing. The const Memory is asked for because the other one hands
    // out a writable pointer, which is a change and must separate the streams, as the poked stream
    // shows further down.
    EXPECT_EQ(std::as_const(reader).Memory(), std::as_const(source).Memory()); // no copy
    EXPECT_EQ(reader.Position(), 0);

    // Every kind of change leaves the other stream as it was.
    reader.SetPosition(6);
    reader.WriteString("WORLD");
    EXPECT_EQ(reader.Bytes(), "hello WORLD");
    EXPECT_EQ(source.Bytes(), "hello world");
    TMemoryStream cut;
    cut.LoadFromStream(source);
    cut.SetSize(5);
    EXPECT_EQ(cut.Bytes(), "hello");
    TMemoryStream poked;
    poked.LoadFromStream(source);
    poked.Memory()[0] = 'J';
    EXPECT_EQ(poked.Bytes(), "Jello world");
    source.Clear();
    EXPECT_EQ(source.Size(), 0);
    TMemoryStream kept;
    kept.Adopt("still here");
    TMemoryStream other;
    other.LoadFromStream(kept);
    // Clearing the stream that first adopted the bytes must not take them from the one that still
    // shares them.
    kept.Clear();
    EXPECT_EQ(other.Bytes(), "still here");
    char buf[5];
    EXPECT_EQ(other.Read(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "still");
}

TEST(FileStream, MissingFileAndUncreatableFileUseThePlatformTexts) {
    test::TempDir dir;
    const std::string missing = dir.File("nope.txt");
    try {
        TFileStream f(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
    const std::string bad = dir.File("no/such/dir.txt");
    try {
        TFileStream f(bad, fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + bad);
    }
    // A folder exists but cannot be opened as a file stream.
    EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError);
}

TEST(FileStream, BufferedWritesAreSeenByPositionSizeAndReads) {
    test::TempDir dir;
    const std::string path = dir.File("data.bin");
    std::string big(200 * 1024, 'x');
    {
        TFileStream f(path, fmCreate);
        f.WriteString("abc");
        EXPECT_EQ(f.Position(), 3);
        f.WriteString(big);
        EXPECT_EQ(f.Size(), 3 + static_cast<int64_t>(big.size()));
        // Goes back into data written through the same open stream, so the read must see it before
        // the file is closed.
        f.SetPosition(1);
        char c;
        f.ReadBuffer(&c, 1);
        EXPECT_EQ(c, 'b');
        f.SetPosition(0);
        // Overwrites the first byte only, and is the last act before the stream closes. The file
        // must then begin with Zbc, which shows that closing keeps a write made after a read.
        f.WriteString("Z");
    }
    EXPECT_EQ(test::ReadFileBytes(path), "Zbc" + big);
    TMemoryStream m;
    m.LoadFromFile(path);
    EXPECT_EQ(m.Size(), 3 + static_cast<int64_t>(big.size()));
}

TEST(SaveFileStream, CommitReplacesTheFileWholeKeepingItsModeAndLinks) {
    test::TempDir dir;
    const std::string target = dir.Write("out.eml", "old text");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = dir.File("link.eml");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    {
        // Opened through the link, so Commit has to replace the file the link points to and not
        // the link itself.
        TSaveFileStream file(link);
        file.WriteString("new ");
        file.WriteString(std::string(100 * 1024, 'n'));
        EXPECT_EQ(test::ReadFileBytes(target), "old text"); // nothing seen before Commit
        file.Commit();
    }
    EXPECT_EQ(test::ReadFileBytes(target), "new " + std::string(100 * 1024, 'n'));
    struct stat info {};
    // lstat looks at the link, while the stat below follows it to the target.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The two entries are out.eml and link.eml.
    EXPECT_EQ(test::FilesIn(dir.Path()).size(), 2u) << "a temporary file was left";
}

TEST(SaveFileStream, WithoutCommitTheFileStaysAsItWasAndNothingIsLeft) {
    test::TempDir dir;
    const std::string target = dir.Write("out.eml", "old text");
    try {
        TSaveFileStream file(target);
        file.WriteString(std::string(200 * 1024, 'x'));
        // Leaves the block without Commit, so the destructor has to discard the 200 KiB already
        // written.
        throw EWriteError();
    } catch (const EWriteError&) {
    }
    EXPECT_EQ(test::ReadFileBytes(target), "old text");
    const std::string fresh = dir.File("new.eml");
    { TSaveFileStream file(fresh); }
    // Neither the abandoned save nor the one for new.eml, opened and closed without a write, may
    // add an entry.
    EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"out.eml"});

    const std::string bad = dir.File("no/such/folder.eml");
    try {
        TSaveFileStream file(bad);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + bad);
    }
}

TEST(MemoryStream, AFileCutShorterWhileMappedReadsAsZerosAndIsReportedNotACrash) {
    test::TempDir dir;
    const std::string content(1 << 20, 'a');
    const std::string path = dir.Write("big.bin", content);
    const std::string other = dir.Write("other.bin", std::string(256 * 1024, 'b'));
    TMemoryStream mapped;
    mapped.LoadFromFile(path);
    TMemoryStream intact;
    intact.LoadFromFile(other);
    ASSERT_EQ(mapped.Bytes(), content);
    EXPECT_FALSE(mapped.Truncated());

    // Another program cuts the file inside a page: the rest of that page and every page after
    // it are gone from the file.
    ASSERT_EQ(::truncate(path.c_str(), 5000), 0);
    const std::string_view bytes = mapped.Bytes();
    // The size stays that of the file as loaded; the lost part must read as zeros instead of
    // shortening the view.
    ASSERT_EQ(bytes.size(), content.size());
    EXPECT_EQ(bytes.substr(0, 5000), content.substr(0, 5000));
    EXPECT_EQ(bytes.find_first_not_of('\0', 5000), std::string_view::npos);
    // Asked after the bytes were read beyond the cut. The second stream shows that the report
    // belongs to the one mapping that was hit.
    EXPECT_TRUE(mapped.Truncated());
    EXPECT_FALSE(intact.Truncated());
    EXPECT_EQ(intact.Bytes(), std::string(256 * 1024, 'b'));

    // What was read can still be copied and changed.
    mapped.SetPosition(0);
    mapped.WriteString("Z");
    EXPECT_EQ(mapped.Bytes().substr(0, 2), "Za");
    // Once changed, the stream holds its own bytes and no longer reports the cut.
    EXPECT_FALSE(mapped.Truncated());
}
