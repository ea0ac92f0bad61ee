/*
 * Resolves the module's factory by name and keeps the one engine it makes in a function-local
 * static.
 */
#include "mail/smtp/sasl_engine.h"

#include "mail/core/errors.h"
#include "platform/modules.h"

namespace tarvo {

TmsSaslEngine& SaslEngine() {
    // A throw leaves the static unset, so the next call tries the load again.
    static const std::unique_ptr<TmsSaslEngine> engine = [] {
        void* entry = nullptr;
        try {
            entry = ModuleSymbol(SaslModuleName, SaslEngineEntry);
        } catch (const Exception& e) {
            throw EmsError("This login method is not available: " + e.Message(), ekInput,
                           ecSaslUnavailable);
        }
        return std::unique_ptr<TmsSaslEngine>(reinterpret_cast<TCreateSaslEngine>(entry)());
    }();
    return *engine;
}

} // namespace tarvo
