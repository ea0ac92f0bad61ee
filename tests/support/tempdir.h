// A fresh directory under the temporary folder, removed with everything in it at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return FPath; }
    // Path of a file in the directory.
    std::string File(const std::string& name) const { return FPath + "/" + name; }
    // Writes bytes into a file of the directory and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string FPath;
};

// The whole content of a file.
std::string ReadFileBytes(const std::string& path);

// The names of the entries of a directory.
std::vector<std::string> FilesIn(const std::string& dir);

// How many of a process's descriptors (0: this process's) are open on files of dir that are no
// longer in it.
int DeletedFilesHeldOpenIn(const std::string& dir, int pid = 0);

// Sets an environment variable (unsets it for a null value) for a scope and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

} // namespace tarvo::test
