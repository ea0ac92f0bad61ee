// Modules: the parts of the program that only some runs need (the crypto engine and its
// libraries), loaded the first time they are needed, so every other run starts without them.
#pragma once

#include <string>

namespace tarvo {

// The folder the modules are looked for in: $TARVO_MODULE_DIR when set, else the folder the
// build placed beside the running program (the same relative place once installed).
std::string ModuleFolder();

// The address of Symbol in the module File of ModuleFolder(), loaded once and kept for the
// rest of the run. Exception, naming the module and why, when it cannot be loaded.
void* ModuleSymbol(const std::string& File, const char* Symbol);

} // namespace tarvo
