// The SASL module over GNU SASL: SCRAM-SHA-256 and SCRAM-SHA-1 (RFC 7677, RFC 5802), their
// -PLUS forms bound to the TLS session (RFC 5929 tls-unique, RFC 9266 tls-exporter), GSSAPI
// (RFC 4752) and CRAM-MD5 (RFC 2195), for the "smtp" service. Built as libtarvo-gsasl.so and
// loaded by mail/smtp/sasl_engine.cpp; it raises the library's errors and links nothing of it.
#include "mail/core/errors.h"
#include "mail/smtp/sasl_engine.h"

#include <cstring>
#include <gsasl.h>

namespace tarvo {

namespace {

// Bytes the library allocated, freed by it.
struct TGsaslBytes {
    char* Data = nullptr;
    std::size_t Size = 0;
    ~TGsaslBytes() {
        if (Data) {
            explicit_bzero(Data, Size);
            gsasl_free(Data);
        }
    }
    TGsaslBytes() = default;
    TGsaslBytes(const TGsaslBytes&) = delete;
    TGsaslBytes& operator=(const TGsaslBytes&) = delete;
};

std::string Reason(int Code) {
    const char* text = gsasl_strerror(Code);
    return text ? text : "unknown error";
}

class TGsaslExchange : public TmsAuthExchange {
public:
    TGsaslExchange(Gsasl* Context, const TmsAuthLogin& Login) : FMechanism(Login.Mechanism) {
        const int code = gsasl_client_start(Context, Login.Mechanism.c_str(), &FSession);
        if (code != GSASL_OK)
            throw EmsError("The " + FMechanism + " login cannot be used: " + Reason(code), ekInput,
                           ecAuthCannotBegin);
        gsasl_property_set(FSession, GSASL_AUTHID, Login.User.c_str());
        gsasl_property_set(FSession, GSASL_PASSWORD, Login.Secret->c_str());
        gsasl_property_set(FSession, GSASL_SERVICE, "smtp");
        gsasl_property_set(FSession, GSASL_HOSTNAME, Login.Host.c_str());
        // Only the binding this session has is given, so the library can take no other; and
        // only to a -PLUS mechanism, since the library refuses the others when it has one.
        if (!Login.Binding.Data.empty() && FMechanism.ends_with("-PLUS")) {
            TGsaslBytes encoded;
            if (gsasl_base64_to(Login.Binding.Data.data(), Login.Binding.Data.size(), &encoded.Data,
                                &encoded.Size) == GSASL_OK)
                gsasl_property_set(FSession,
                                   Login.Binding.Type == "tls-exporter" ? GSASL_CB_TLS_EXPORTER
                                                                        : GSASL_CB_TLS_UNIQUE,
                                   encoded.Data);
        }
    }
    ~TGsaslExchange() override { gsasl_finish(FSession); }
    TGsaslExchange(const TGsaslExchange&) = delete;
    TGsaslExchange& operator=(const TGsaslExchange&) = delete;

    // CRAM-MD5 answers the server's first challenge; the others speak first.
    std::optional<std::string> Begin() override {
        if (FMechanism == "CRAM-MD5")
            return std::nullopt;
        try {
            return Step({});
        } catch (const EmsError& error) {
            // GSSAPI fails here without a Kerberos ticket, before anything is sent.
            throw EmsError("The " + FMechanism + " login cannot begin: " + error.Message(), ekInput,
                           ecAuthCannotBegin);
        }
    }

    std::string Answer(std::string_view Challenge) override {
        try {
            return Step(Challenge);
        } catch (const EmsError&) {
            // Past the client's proof, only the server's signature is left to fail.
            if (FMechanism.starts_with("SCRAM-") && FSteps > 2)
                throw EmsError("The server's " + FMechanism +
                                   " signature is wrong: it does not know the password, so it "
                                   "may not be the server it claims to be",
                               ekSecurity, ecServerSignature);
            throw;
        }
    }

    bool Complete() const override { return FComplete; }

private:
    std::string Step(std::string_view Input) {
        ++FSteps;
        TGsaslBytes output;
        const int code =
            gsasl_step(FSession, Input.data(), Input.size(), &output.Data, &output.Size);
        if (code != GSASL_OK && code != GSASL_NEEDS_MORE)
            throw EmsError("The " + FMechanism + " login failed: " + Reason(code), ekProtocol);
        FComplete = code == GSASL_OK;
        return output.Data ? std::string(output.Data, output.Size) : std::string();
    }

    std::string FMechanism;
    Gsasl_session* FSession = nullptr;
    int FSteps = 0;
    bool FComplete = false;
};

class TGsaslEngine : public TmsSaslEngine {
public:
    TGsaslEngine() {
        const int code = gsasl_init(&FContext);
        if (code != GSASL_OK)
            throw EmsError("The SASL library cannot start: " + Reason(code), ekInput,
                           ecSaslUnavailable);
    }
    ~TGsaslEngine() override { gsasl_done(FContext); }
    TGsaslEngine(const TGsaslEngine&) = delete;
    TGsaslEngine& operator=(const TGsaslEngine&) = delete;

    std::unique_ptr<TmsAuthExchange> Start(const TmsAuthLogin& Login) override {
        if (gsasl_client_support_p(FContext, Login.Mechanism.c_str()) == 0)
            throw EmsError("The SASL library has no " + Login.Mechanism + " login", ekInput,
                           ecAuthCannotBegin);
        return std::make_unique<TGsaslExchange>(FContext, Login);
    }

private:
    Gsasl* FContext = nullptr;
};

} // namespace

} // namespace tarvo

extern "C" __attribute__((visibility("default"))) tarvo::TmsSaslEngine* TarvoCreateSaslEngine() {
    return new tarvo::TGsaslEngine();
}
