#include "mail/net/timer_and_streams.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <cstdlib>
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

void TLineStream::Rewind() {
    FLineIndex = -1;
    FLines.Clear();
    FEof = false;
    SetPosition(0);
    FLastBlock = false;
}

TLineStream::TBlock TLineStream::CutBlock() {
    // The text is in memory (or mapped): a block is looked at where it stands, not copied out.
    const std::string_view rest =
        Bytes().substr(static_cast<std::size_t>(std::clamp<int64_t>(Position(), 0, Size())));
    const std::string_view block = rest.substr(0, BlockSize);
    if (block.size() < BlockSize)
        return {block, true};
    // The incomplete last line comes with the next block. A line longer than a block comes
    // whole: the block reaches to its end.
    std::size_t feed = block.rfind('\n');
    if (feed == std::string_view::npos || feed == 0)
        feed = rest.find('\n', block.size());
    if (feed == std::string_view::npos)
        return {rest, true};
    return {rest.substr(0, feed + 1), false};
}

void TLineStream::ReadBlock() {
    const TBlock block = CutBlock();
    FLastBlock = block.Last;
    SetPosition(Position() + static_cast<int64_t>(block.Text.size()));
    FLines.SetRawText(block.Text);
}

void TLineStream::PassBlock() {
    const TBlock block = CutBlock();
    FLastBlock = block.Last;
    SetPosition(Position() + static_cast<int64_t>(block.Text.size()));
    FLines.Clear();
    FLineIndex = -1;
}

void TLineStream::EnterBlock(int Lines) {
    ReadBlock();
    FLineIndex = Lines - 1;
}

void TLineStream::ReadLine(std::string& Line) {
    ++FLineIndex;
    if (FLineIndex < FLines.Count()) {
        Line = FLines[FLineIndex];
        return;
    }
    if (!FLastBlock) {
        ReadBlock();
        FLineIndex = 0;
        if (FLines.Count() > 0) {
            Line = FLines[0];
            return;
        }
    }
    Line = EndMarker;
    FEof = true;
}

} // namespace tarvo
