// tarvo-cli parse: a message text read back into the model and shown.
#include "commands.h"
#include "help.h"
#include "options.h"

namespace tarvo::cli {

int RunParse(std::span<const std::string> /*Args*/) {
    throw EUsageError("parse is not built yet");
}

} // namespace tarvo::cli
