#include "platform/modules.h"

#include "platform/exceptions.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace tarvo {

std::string ModuleFolder() {
    if (const char* folder = std::getenv("TARVO_MODULE_DIR"); folder && *folder)
        return folder;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return TARVO_MODULES_FROM_BIN;
    return (program.parent_path() / TARVO_MODULES_FROM_BIN).lexically_normal().string();
}

void* ModuleSymbol(const std::string& File, const char* Symbol) {
    const std::string path = ModuleFolder() + "/" + File;
    // Never closed: a module loaded once stays for the run, and loading it again only
    // returns the same handle.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw Exception("Cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    void* address = ::dlsym(handle, Symbol);
    if (!address)
        throw Exception("Cannot load " + path + ": " + Symbol + " is missing");
    return address;
}

} // namespace tarvo
