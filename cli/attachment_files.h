// Attachments written into a folder under names that came with a message: a name from outside
// must not reach another folder, hide itself, pass for an option, or overwrite a file.
#pragma once

#include "attachment_figures.h"
#include "platform/whole_file.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvo::cli {

// Name made safe for a file of its own: only what follows the last "/" or "\", without
// control characters, without leading dots, dashes and blanks, at most 200 bytes (whole UTF-8
// characters); "attachment" when nothing is left.
std::string SafeFileName(std::string_view Name);

// New files in one folder. Each appears whole or not at all: its bytes are written into a
// nameless file in the folder first, which is given its name only once they are all there.
class TAttachmentFolder {
public:
    explicit TAttachmentFolder(std::string Folder) : FFolder(std::move(Folder)) {}

    // Creates a new file named after Name (made safe), or, when that name is taken,
    // "stem-1.ext", "stem-2.ext", ...; never follows or replaces what is there. Returns the
    // path. The numbers of a name go on from where this folder's last file of that name took
    // them, so a thousand files of one name cost no more than a thousand names.
    // EFCreateError "Cannot create file %s"; EWriteError "Stream write error: %s".
    std::string Write(std::string_view Name, std::string_view Bytes);
    // A new file of the folder without a name yet (mode 0644, less the umask), for Place.
    std::unique_ptr<TWholeFile> NewFile() const;
    // Gives File, already filled, the name Safe (a SafeFileName) or the next numbered one, as
    // Write does.
    std::string Place(TWholeFile& File, const std::string& Safe);

    const std::string& Path() const { return FFolder; }

private:
    std::string FFolder;
    std::unordered_map<std::string, int> FNextNumber;
};

// The attachments of one parse written into a folder as the parser decodes them, each into a
// nameless file of its own that Save names once the parse has succeeded; what Save does not
// name goes with this object, and so does the folder (with those above it) when this object
// made it and Save never came to the files. Past FilesHeldOpen files, so that a message of
// thousands of attachments stays within the open-file limit, the bytes go one after another
// into one more nameless file, from which Save copies each into a file of its own.
class TAttachmentFiles : public TmsAttachmentTarget {
public:
    // At most MaxFiles files are written: the bytes of more are counted, as they will not be
    // saved. Hash: the figures include the SHA-256.
    TAttachmentFiles(std::string Folder, int32_t MaxFiles, bool Hash);
    ~TAttachmentFiles() override;

    TStream& Open(const TmsAttItem& Item) override;
    void Close(const TmsAttItem& Item) override;
    void Discard(const TmsAttItem& Item) noexcept override;

    // Of each attachment, in the message's order; waits for the hashing, as
    // TAttachmentMeter::Figures does.
    const std::vector<TAttachmentFigures>& Figures();

    // Names the files in order as TAttachmentFolder::Write does, once the count is known to be
    // within MaxFiles; SavedAs gets each path as it is named. An error met while writing is raised
    // when its turn comes: EFCreateError "Cannot create file %s" for the folder, then for a file;
    // EWriteError "Stream write error: %s".
    void Save(std::vector<std::string>& SavedAs);

    static constexpr std::size_t FilesHeldOpen = 256;

private:
    class TPassingStream;
    struct TFile {
        std::string Safe;
        std::unique_ptr<TWholeFile> Nameless; // its own file, if it has one
        int64_t SpillOffset = -1;             // else where its bytes stand in the spill file
        int64_t Size = 0;
        std::exception_ptr Error;
    };

    // The next attachment is one of the first MaxFiles, which are written.
    bool Writing() const;
    // Once: the folder and those above it that are missing, noted in FMadeFolders.
    void MakeFolder();
    // The descriptor the next file's bytes go to: a new file of its own, the spill file, or
    // none (-1) when it cannot be written.
    int StartFile();
    // A spilled file copied into a new file of its own.
    std::unique_ptr<TWholeFile> Unspill(const TFile& File);

    TAttachmentFolder FFolder;
    int32_t FMaxFiles;
    std::unique_ptr<TPassingStream> FStream;
    TFile FOpen;
    std::vector<TFile> FFiles;
    std::unique_ptr<TWholeFile> FSpill;
    bool FFolderTried = false;
    std::exception_ptr FFolderError;
    std::vector<std::string> FMadeFolders; // innermost first
    bool FKeepFolders = false;
};

} // namespace tarvo::cli
