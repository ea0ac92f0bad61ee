#include "mail/net/timer_and_streams.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tarvo {

// ---- TmsTempFileStream

TmsTempFileStream::TmsTempFileStream() : TmsTempFileStream(MakeTempFile()) {}

TmsTempFileStream::TmsTempFileStream(TTempFile File)
    : TFileStream(File.Descriptor, std::move(File.Name)) {}

// mkstemp creates the file exclusively and readable by its owner only, so no other user can
// read the message or slip another file in its place. Its name goes at once: only the open
// descriptor holds the text, so no signal, kill or power cut can leave the message behind.
TmsTempFileStream::TTempFile TmsTempFileStream::MakeTempFile() {
    const char* directory = std::getenv("TMPDIR");
    std::string pattern = directory != nullptr && *directory != '\0' ? directory : "/tmp";
    while (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();
    pattern += "/msXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        throw EFCreateError(pattern);
    ::unlink(name.data());
    return TTempFile{descriptor, name.data()};
}

// ---- TLineStream

namespace {

// The first CR or LF of Text from From on, or npos: two scans of memchr's speed rather than a
// loop over the bytes, for a line that may be very long.
std::size_t FindLineEnd(std::string_view Text, std::size_t From) {
    if (From >= Text.size())
        return std::string_view::npos;
    const char* const begin = Text.data() + From;
    const std::size_t count = Text.size() - From;
    const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', count));
    const auto* ret = static_cast<const char*>(
        std::memchr(begin, '\r', feed != nullptr ? static_cast<std::size_t>(feed - begin) : count));
    const char* const found = ret != nullptr ? ret : feed;
    return found != nullptr ? static_cast<std::size_t>(found - Text.data())
                            : std::string_view::npos;
}

// Line without the line end it may close with.
std::string_view WithoutLineEnd(std::string_view Line) {
    if (Line.ends_with('\n'))
        Line.remove_suffix(1);
    if (Line.ends_with('\r'))
        Line.remove_suffix(1);
    return Line;
}

} // namespace

void TLineStream::Rewind() {
    FLineIndex = -1;
    FLines.Clear();
    FNextLine = FLines.begin();
    FLong = false;
    FEof = false;
    SetPosition(0);
    FLastBlock = false;
}

TLineStream::TBlock TLineStream::CutBlock() {
    // The text is in memory (or mapped): a block is looked at where it stands, not copied out.
    const std::string_view rest =
        Bytes().substr(static_cast<std::size_t>(std::clamp<int64_t>(Position(), 0, Size())));
    if (rest.size() < BlockSize)
        return {rest, true};
    // The block ends after its last line end (CR, LF or CR LF whole); the incomplete last line
    // comes with the next block. A line longer than a block comes whole, as a block of its own.
    std::size_t end = rest.substr(0, BlockSize).find_last_of("\r\n");
    const bool inBlock = end != std::string_view::npos;
    if (!inBlock)
        end = FindLineEnd(rest, BlockSize);
    if (end == std::string_view::npos)
        return {rest, true, true};
    if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
        ++end;
    return {rest.substr(0, end + 1), false, !inBlock};
}

void TLineStream::ReadBlock() {
    const TBlock block = CutBlock();
    FLastBlock = block.Last;
    SetPosition(Position() + static_cast<int64_t>(block.Text.size()));
    FLong = block.Long;
    if (!FLong) {
        FLines.SetRawText(block.Text);
        FNextLine = FLines.begin();
        return;
    }
    FLines.Clear();
    FLongLine = WithoutLineEnd(block.Text); // one line: its end closes the block
}

void TLineStream::PassBlock() {
    const TBlock block = CutBlock();
    FLastBlock = block.Last;
    SetPosition(Position() + static_cast<int64_t>(block.Text.size()));
    FLines.Clear();
    FLong = false;
    FLineIndex = -1;
}

void TLineStream::EnterBlock(int Lines) {
    ReadBlock();
    FLineIndex = Lines - 1;
    if (!FLong)
        FNextLine = FLines.At(std::min(Lines, FLines.Count()));
}

void TLineStream::ReadLine(std::string_view& Line) {
    ++FLineIndex;
    if (FLineIndex >= LineCount() && !FLastBlock) {
        ReadBlock();
        FLineIndex = 0;
    }
    if (FLong && FLineIndex == 0) {
        Line = FLongLine;
        return;
    }
    if (!FLong && FLineIndex < LineCount()) {
        if (FNextLine.Index() != FLineIndex)
            FNextLine = FLines.At(FLineIndex);
        Line = *FNextLine++;
        return;
    }
    Line = EndMarker;
    FEof = true;
}

void TLineStream::ReadLine(std::string& Line) {
    std::string_view line;
    ReadLine(line);
    Line = line;
}

} // namespace tarvo
