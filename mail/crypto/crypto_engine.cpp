/*
 * Resolves the engine module's entry point on the first call and hands callers the one shared
 * instance; if loading throws, the static stays uninitialised, so the next call tries again.
 */
#include "mail/crypto/crypto_engine.h"

#include "platform/modules.h"

#include <memory>

namespace tarvo {

TCryptoEngine& CryptoEngine() {
    // Loaded on the first call, kept for the run.
    static const std::unique_ptr<TCryptoEngine> engine = [] {
        void* entry = nullptr;
        try {
            entry = ModuleSymbol(CryptoModuleName, CryptoEngineEntry);
        } catch (const Exception& e) {
            throw ECryptoError("Signing and encryption are not available: " + e.Message());
        }
        return std::unique_ptr<TCryptoEngine>(reinterpret_cast<TCreateCryptoEngine>(entry)());
    }();
    return *engine;
}

} // namespace tarvo
