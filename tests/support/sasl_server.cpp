#include "sasl_server.h"

#include <gsasl.h>
#include <stdexcept>

namespace tarvo::test {

namespace {

std::string Reason(int Code) {
    const char* text = gsasl_strerror(Code);
    return text ? text : "unknown error";
}

// The library asks for what it checks against: the one user's password, or for GSSAPI whether
// the Kerberos principal may log in.
int Answer(Gsasl*, Gsasl_session* Session, Gsasl_property Property) {
    if (Property == GSASL_VALIDATE_GSSAPI) {
        const char* name = gsasl_property_fast(Session, GSASL_GSSAPI_DISPLAY_NAME);
        return name && std::string_view(name) == "user@TARVO.TEST" ? GSASL_OK
                                                                   : GSASL_AUTHENTICATION_ERROR;
    }
    if (Property != GSASL_PASSWORD)
        return GSASL_NO_CALLBACK;
    const char* user = gsasl_property_fast(Session, GSASL_AUTHID);
    if (!user || std::string_view(user) != "user")
        return GSASL_AUTHENTICATION_ERROR;
    return gsasl_property_set(Session, GSASL_PASSWORD, "secret");
}

} // namespace

TSaslServer::TSaslServer(const std::string& Mechanism, const TmsChannelBinding& Binding) {
    if (gsasl_init(&FContext) != GSASL_OK)
        throw std::runtime_error("gsasl_init failed");
    gsasl_callback_set(FContext, Answer);
    const int code = gsasl_server_start(FContext, Mechanism.c_str(), &FSession);
    if (code != GSASL_OK) {
        gsasl_done(FContext);
        throw std::runtime_error("no server side for " + Mechanism + ": " + Reason(code));
    }
    gsasl_property_set(FSession, GSASL_SERVICE, "smtp");
    gsasl_property_set(FSession, GSASL_HOSTNAME, "localhost");
    if (!Binding.Data.empty()) {
        char* encoded = nullptr;
        std::size_t size = 0;
        gsasl_base64_to(Binding.Data.data(), Binding.Data.size(), &encoded, &size);
        gsasl_property_set(
            FSession, Binding.Type == "tls-exporter" ? GSASL_CB_TLS_EXPORTER : GSASL_CB_TLS_UNIQUE,
            encoded);
        gsasl_free(encoded);
    }
}

TSaslServer::~TSaslServer() {
    gsasl_finish(FSession);
    gsasl_done(FContext);
}

TSaslServer::TStep TSaslServer::Step(std::string_view Response) {
    char* output = nullptr;
    std::size_t size = 0;
    const int code = gsasl_step(FSession, Response.data(), Response.size(), &output, &size);
    if (code != GSASL_OK && code != GSASL_NEEDS_MORE) {
        gsasl_free(output);
        throw std::runtime_error(Reason(code));
    }
    TStep step{output ? std::string(output, size) : std::string(), code == GSASL_OK};
    gsasl_free(output);
    return step;
}

} // namespace tarvo::test

// GNU SASL's GSSAPI imports the service's name through libgssglue, which never frees the list of
// name types it asks the Kerberos library for: not this program's to free. Named by the library,
// since the leak checker's quick stack ends inside it; nothing of Tarvo calls it directly.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgssapi_krb5.so\n";
}
