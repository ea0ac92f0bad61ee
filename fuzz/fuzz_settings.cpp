// The settings file on hostile text, read and written as the program and tarvo-cli do: any
// bytes as a key, a value and a file (fuzz/settings_checks.h says how they are split).
#include "fuzz/settings_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Every write syncs the file, so the working file lives in memory where it can.
std::string WorkingFile() {
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    return (folder / ("tarvo-fuzz-settings-" + std::to_string(::getpid()) + ".ini")).string();
}

const std::string& FileName() {
    static const std::string name = WorkingFile();
    return name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    FileName(); // made before the handler that removes it, so it outlives the handler
    std::atexit([] { std::filesystem::remove(FileName()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::CheckSettingsInput(FileName(), input));
    return 0;
}
