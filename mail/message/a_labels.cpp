#include "mail/message/a_labels.h"

#include "mail/core/errors.h"
#include "platform/modules.h"

namespace tarvo {

namespace {

TToALabels LoadIdnModule() {
    // Loaded at the first domain that needs it, kept for the run.
    static const TToALabels entry = [] {
        try {
            return reinterpret_cast<TToALabels>(ModuleSymbol(IdnModuleName, ALabelsEntry));
        } catch (const Exception& e) {
            throw EmsError("International domain names are not available: " + e.Message());
        }
    }();
    return entry;
}

} // namespace

std::optional<std::string> ALabels(const std::string& Domain) {
    std::string labels;
    if (!LoadIdnModule()(Domain.c_str(), labels))
        return std::nullopt;
    return labels;
}

} // namespace tarvo
