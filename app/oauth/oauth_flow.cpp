/*
 * Looks up the module's factory function by name and wraps the flow it creates in an owning
 * pointer.
 */
#include "app/oauth/oauth_flow.h"

#include "platform/modules.h"

namespace tarvo {

std::unique_ptr<TOAuthFlow> NewOAuthFlow() {
    void* entry = nullptr;
    try {
        entry = ModuleSymbol(OAuthModuleName, OAuthFlowEntry);
    } catch (const Exception& e) {
        throw EOAuthError("OAuth2 sign-in is not available: " + e.Message(), ekInput);
    }
    // The caller owns the new object and destroys it through TOAuthFlow's virtual destructor.
    return std::unique_ptr<TOAuthFlow>(reinterpret_cast<TCreateOAuthFlow>(entry)());
}

} // namespace tarvo
