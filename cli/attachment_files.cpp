/*
 * Writes attachment bytes into one folder under cleaned names, either in a single call or while a
 * parser is still decoding them. In a parse, Open points the one shared FStream at a descriptor,
 * the parser writes to it, and Close or Discard ends that attachment; FOpen holds its state until
 * Close moves it into FFiles. File and folder failures on the way are stored, not thrown, so
 * decoding and measuring go on, and Save raises them when it gives the files their names. Save
 * moves the nameless files out of their entries, so it serves one call.
 */
#include "attachment_files.h"

#include "console.h"
#include "mail/message/message_parts.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace tarvo::cli {

namespace {

constexpr std::size_t MaxNameBytes = 200; // room for a suffix within the system's 255

// "name.ext" with "-N" before the extension; a name without one gets it at the end.
std::string Numbered(const std::string& Name, int Number) {
    const std::size_t dot = Name.rfind('.');
    // Only the last dot counts: "a.tar.gz" with 2 becomes "a.tar-2.gz". A dot in first place
    // starts no extension.
    const std::size_t split = dot == std::string::npos || dot == 0 ? Name.size() : dot;
    return Name.substr(0, split) + "-" + std::to_string(Number) + Name.substr(split);
}

} // namespace

std::string SafeFileName(std::string_view Name) {
    const std::size_t separator = Name.find_last_of("/\\");
    if (separator != std::string_view::npos)
        Name.remove_prefix(separator + 1);
    std::string safe;
    for (char c : Name) {
        if (!IsControlCharacter(static_cast<unsigned char>(c)))
            safe += c;
    }
    // Runs after control characters are gone; otherwise one placed before a dot would shield that
    // dot from being stripped.
    const std::size_t start = safe.find_first_not_of(".- ");
    safe = start == std::string::npos ? std::string() : safe.substr(start);
    safe = std::string(CutUTF8(safe, MaxNameBytes));
    return safe.empty() ? "attachment" : safe;
}

// ---- TAttachmentFolder

std::string TAttachmentFolder::Write(std::string_view Name, std::string_view Bytes) {
    const std::string safe = SafeFileName(Name);
    const std::unique_ptr<TWholeFile> file = NewFile();
    if (!file->Opened())
        throw EFCreateError(FFolder + "/" + safe);
    if (!file->Write(Bytes))
        throw EWriteError("Stream write error: " + FFolder + "/" + safe);
    return Place(*file, safe);
}

std::unique_ptr<TWholeFile> TAttachmentFolder::NewFile() const {
    return std::make_unique<TWholeFile>(FFolder, 0644);
}

std::string TAttachmentFolder::Place(TWholeFile& File, const std::string& Safe) {
    // The reference keeps the count in the map between calls. A new name starts at 0, the plain
    // name: "a.txt" is created and 1 is stored, so the next call begins with "a-1.txt".
    for (int& number = FNextNumber[Safe];; ++number) {
        const std::string path = FFolder + "/" + (number == 0 ? Safe : Numbered(Safe, number));
        if (File.Create(path)) {
            ++number;
            return path;
        }
        // Only a taken name leads to the next number; another failure would likely repeat for each
        // number and the loop would not end.
        if (errno != EEXIST)
            throw EFCreateError(path);
    }
}

// ---- TAttachmentFiles

// The bytes of one attachment on their way into its file: measured, and handed to the file in
// pieces through one reused buffer. A file that failed takes no more.
class TAttachmentFiles::TPassingStream : public TAttachmentMeter {
public:
    explicit TPassingStream(bool Hash) : TAttachmentMeter(Hash) { FPending.reserve(Piece); }

    // The bytes from now on go to Descriptor, or nowhere (-1).
    void Start(int Descriptor) {
        FDescriptor = Descriptor;
        FFailed = false;
        FPending.clear();
    }
    // Writes out what waits; false when the file did not take every byte.
    bool Finish() {
        Flush();
        return !FFailed;
    }

    // Measures first, so size and hash cover bytes that no file takes. Count is returned even
    // after a failure, which only Finish reports.
    int64_t Write(const void* Buffer, int64_t Count) override {
        TAttachmentMeter::Write(Buffer, Count);
        const std::string_view bytes(static_cast<const char*>(Buffer),
                                     static_cast<std::size_t>(Count));
        if (FDescriptor < 0 || FFailed)
            return Count;
        // What waits goes out before a large piece is written directly, which keeps the bytes in
        // order. With 200 KiB waiting and 100 KiB arriving, the 200 are written and the 100 wait,
        // so the buffer never outgrows its reserve.
        if (FPending.size() + bytes.size() > Piece)
            Flush();
        if (bytes.size() >= Piece)
            FFailed = !WriteDescriptor(FDescriptor, bytes);
        else
            FPending += bytes;
        return Count;
    }

private:
    static constexpr std::size_t Piece = 256 * 1024;

    void Flush() {
        if (!FPending.empty() && !FFailed)
            FFailed = !WriteDescriptor(FDescriptor, FPending);
        FPending.clear();
    }

    int FDescriptor = -1;
    bool FFailed = false;
    std::string FPending;
};

TAttachmentFiles::TAttachmentFiles(std::string Folder, int32_t MaxFiles, bool Hash)
    : FFolder(std::move(Folder)), FMaxFiles(MaxFiles),
      FStream(std::make_unique<TPassingStream>(Hash)) {}

TAttachmentFiles::~TAttachmentFiles() {
    FOpen = {};
    FFiles.clear();
    if (!FKeepFolders) {
        // rmdir takes only empty folders, and innermost first lets each parent become empty before
        // its turn.
        for (const std::string& folder : FMadeFolders)
            ::rmdir(folder.c_str());
    }
}

void TAttachmentFiles::MakeFolder() {
    if (FFolderTried)
        return;
    FFolderTried = true;
    std::error_code error;
    // Must run before mkpath, after which nothing would be missing. If only "/a" exists, "/a/b/c"
    // notes "/a/b/c" and then "/a/b".
    for (std::filesystem::path folder = FFolder.Path();
         !folder.empty() && !std::filesystem::exists(folder, error); folder = folder.parent_path())
        FMadeFolders.push_back(folder.string());
    if (!QDir().mkpath(QString::fromStdString(FFolder.Path())))
        FFolderError = std::make_exception_ptr(EFCreateError(FFolder.Path()));
}

int TAttachmentFiles::StartFile() {
    MakeFolder();
    // No error is put in FOpen here, as Save raises FFolderError before it looks at a file.
    if (FFolderError)
        return -1;
    // Entries with an error count too. The first 256 get files of their own; the 257th is the
    // first to be spilled.
    if (FFiles.size() >= FilesHeldOpen) {
        if (!FSpill)
            FSpill = FFolder.NewFile();
        // Where the last one ended, even if it could not be written whole.
        FOpen.SpillOffset = FSpill->Opened() ? ::lseek(FSpill->Descriptor(), 0, SEEK_CUR) : -1;
        if (FOpen.SpillOffset >= 0)
            return FSpill->Descriptor();
    } else {
        FOpen.Nameless = FFolder.NewFile();
        if (FOpen.Nameless->Opened())
            return FOpen.Nameless->Descriptor();
        FOpen.Nameless.reset();
    }
    FOpen.Error = std::make_exception_ptr(EFCreateError(FFolder.Path() + "/" + FOpen.Safe));
    return -1;
}

bool TAttachmentFiles::Writing() const {
    return FStream->Kept() < static_cast<std::size_t>(std::max(FMaxFiles, 0));
}

TStream& TAttachmentFiles::Open(const TmsAttItem& Item) {
    FOpen = {};
    if (!Writing()) {
        FStream->Start(-1);
        return *FStream;
    }
    FOpen.Safe = SafeFileName(Item.FileName());
    FStream->Start(StartFile());
    return *FStream;
}

void TAttachmentFiles::Close(const TmsAttItem& /*Item*/) {
    if (!FStream->Finish() && !FOpen.Error)
        FOpen.Error = std::make_exception_ptr(
            EWriteError("Stream write error: " + FFolder.Path() + "/" + FOpen.Safe));
    FOpen.Size = FStream->Position();
    // Asked before Keep raises the count: with a limit of 3, the third attachment still sees 2
    // kept and is stored.
    if (Writing())
        FFiles.push_back(std::move(FOpen));
    FStream->Keep();
    FOpen = {};
}

// Finish is not called: bytes still buffered are cleared by the next Start.
void TAttachmentFiles::Discard(const TmsAttItem& /*Item*/) noexcept {
    // What a spilled part wrote is written over by the next.
    if (FOpen.SpillOffset >= 0)
        ::lseek(FSpill->Descriptor(), FOpen.SpillOffset, SEEK_SET);
    FStream->Drop();
    FOpen = {};
}

const std::vector<TAttachmentFigures>& TAttachmentFiles::Figures() {
    return FStream->Figures();
}

std::unique_ptr<TWholeFile> TAttachmentFiles::Unspill(const TFile& File) {
    auto file = FFolder.NewFile();
    const std::string path = FFolder.Path() + "/" + File.Safe;
    if (!file->Opened())
        throw EFCreateError(path);
    std::string buffer(std::min<int64_t>(File.Size, 256 * 1024), '\0');
    for (int64_t done = 0; done < File.Size;) {
        // pread leaves the descriptor's own offset alone. An empty attachment skips the loop and
        // yields an empty file.
        const ssize_t got = ::pread(FSpill->Descriptor(), buffer.data(),
                                    static_cast<std::size_t>(std::min<int64_t>(
                                        File.Size - done, static_cast<int64_t>(buffer.size()))),
                                    File.SpillOffset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero bytes means the spill file ends before the recorded size, so the copy cannot be
        // completed.
        if (got <= 0 ||
            !file->Write(std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            throw EWriteError("Stream write error: " + path);
        done += got;
    }
    return file;
}

void TAttachmentFiles::Save(std::vector<std::string>& SavedAs) {
    // A parse that wrote no attachment has not made the folder yet.
    MakeFolder();
    if (FFolderError)
        std::rethrow_exception(FFolderError);
    // Set before the loop, so a later error does not make the destructor try to remove folders
    // that already hold named files.
    FKeepFolders = true;
    for (TFile& file : FFiles) {
        if (file.Error)
            std::rethrow_exception(file.Error);
        const std::unique_ptr<TWholeFile> own =
            file.Nameless ? std::move(file.Nameless) : Unspill(file);
        SavedAs.push_back(FFolder.Place(*own, file.Safe));
    }
}

} // namespace tarvo::cli
