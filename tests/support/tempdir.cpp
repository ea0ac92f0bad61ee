/*
 * Gives tests a scratch directory, helpers to write, read and list files, and a scoped change of
 * an environment variable. TempDir and ScopedEnv both undo their work in their destructors, so
 * what they set up lasts as long as the object. The count of deleted but open files reads /proc
 * and so depends on Linux.
 */
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tarvo::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvo-test-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable copy ending in NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    FPath = buffer.data();
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes here, but str() still returns an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

int DeletedFilesHeldOpenIn(const std::string& dir, int pid) {
    // The closing slash keeps /tmp/a from matching files in /tmp/ab.
    const std::string prefix = std::filesystem::path(dir).lexically_normal().string() + "/";
    // Linux adds this suffix to the link target once the file is unlinked: "/tmp/a/x (deleted)"
    // counts, "/tmp/a/x" does not.
    const std::string deleted = " (deleted)";
    int count = 0;
    const std::string fds =
        "/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds)) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(prefix, 0) == 0 && target.size() > deleted.size() &&
            target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0)
            ++count;
    }
    return count;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : FName(name) {
    // The old value is copied before setenv can invalidate the pointer. FOld stays empty if the
    // variable was unset, so the destructor can tell that from an empty value.
    if (const char* old = std::getenv(name))
        FOld = old;
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (FOld)
        ::setenv(FName, FOld->c_str(), 1);
    else
        ::unsetenv(FName);
}

} // namespace tarvo::test
