// The SASL mechanisms the client does not carry itself (SCRAM with and without channel
// binding, GSSAPI, CRAM-MD5), over GNU SASL in a module of its own (libtarvo-gsasl.so), loaded
// the first time a login needs one, so the programs never link the library.
#pragma once

#include "mail/smtp/auth_exchange.h"

#include <memory>

namespace tarvo {

class TmsSaslEngine {
public:
    virtual ~TmsSaslEngine() = default;
    // A client exchange of Login's mechanism, for the "smtp" service at Login's host. EmsError
    // (ecAuthCannotBegin) when the library has no such mechanism.
    virtual std::unique_ptr<TmsAuthExchange> Start(const TmsAuthLogin& Login) = 0;
};

// The module's entry point.
extern "C" {
using TCreateSaslEngine = TmsSaslEngine* (*)();
}
inline constexpr const char* SaslEngineEntry = "TarvoCreateSaslEngine";
inline constexpr const char* SaslModuleName = "libtarvo-gsasl.so";

// The engine, loaded on the first call and kept for the run. EmsError (ecSaslUnavailable) when
// the module cannot be loaded.
TmsSaslEngine& SaslEngine();

} // namespace tarvo
