// Files that appear whole or not at all: the bytes go into a file that has no name yet, in the
// folder of the file it is to become, and it gets its name only once they are all there. A
// process killed on the way, even by SIGKILL, leaves no half-written file behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tarvo {

enum class TWholeFileSync : uint8_t {
    // A reader sees the old file or the whole new one; a power cut may lose the new one.
    None,
    // The bytes and the new name are on the disk before the file is reported named.
    Durable,
};

// A new file in a folder, written through Descriptor or Write and then named once, by Create
// (never in place of another file) or by Replace (in place of whatever has the name). Where
// the file system has no files without names (O_TMPFILE), the file stands under a hidden name
// (".tarvo-" and eight letters) until then; that name goes with this object, and with the
// process when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends it.
class TWholeFile {
public:
    // Mode is cut by the umask, as for any new file. Opened() is false when the file cannot
    // be made; errno says why.
    explicit TWholeFile(const std::string& Folder, mode_t Mode = 0666,
                        TWholeFileSync Sync = TWholeFileSync::None);
    // A file never named goes, hidden name and all.
    ~TWholeFile();
    TWholeFile(const TWholeFile&) = delete;
    TWholeFile& operator=(const TWholeFile&) = delete;

    bool Opened() const { return FDescriptor >= 0; }
    // Open until the file is named.
    int Descriptor() const { return FDescriptor; }
    // All of Bytes at the descriptor's offset; false when the file took fewer.
    bool Write(std::string_view Bytes) const;

    // Gives the file the name Path (in the folder) unless something has it. False with errno:
    // EEXIST when the name is taken, after which another name may be tried.
    bool Create(const std::string& Path);
    // Puts the file at Path (in the folder) at once: a reader sees the old file or this one.
    // A file replaced hands on its mode; one the user may not write (EACCES) or a folder
    // (EISDIR) is not replaced. False with errno; the file is not named then and goes.
    bool Replace(const std::string& Path);

private:
    void OpenHidden(mode_t Mode);
    bool Synced();
    bool LinkTo(const std::string& Path) const;
    bool LinkHidden();
    bool TakeOverFrom(const std::string& Path) const;
    // The file linked at Path: the descriptor closed, the hidden name dropped, the folder
    // synced when asked for.
    bool Named(const std::string& Path);
    bool CloseDescriptor();
    bool SyncFolder() const;
    // Removes the hidden name, or (Remove false) forgets one that was renamed.
    void DropHidden(bool Remove = true);

    std::string FFolder;
    TWholeFileSync FSync;
    int FDescriptor = -1;
    bool FSynced = false;
    std::string FHidden; // the file's hidden name, while it has one
    int FHiddenSlot = -1;
};

// The file a link names, following links; Name itself when it is no link or names nothing,
// so that a link replaced stays a link.
std::string ResolvedTarget(const std::string& Name);
// The folder of a path: "." for a bare name.
std::string FolderOf(const std::string& Path);

} // namespace tarvo
