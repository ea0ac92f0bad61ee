// The TLS session over OpenSSL: a module of its own (libtarvo-tls.so), loaded at the first
// TLS session (mail/net/tls.cpp), so runs without TLS never load OpenSSL.
#include "mail/core/errors.h"
#include "mail/net/tls.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <exception>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <utility>

namespace tarvo {

namespace {
using TContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

struct TState {
    std::unique_ptr<TmsTlsTransport> Transport;
    // Bytes of the socket received before the session began, read before the socket's own.
    std::string Received;
    std::size_t ReceivedTaken = 0;
    // The binding's error of the last failed send or recv.
    uint16_t SocketCode = 0;
    // What the binding raised inside a callback: no exception may cross OpenSSL's frames.
    std::exception_ptr Failure;
    TContext Context{nullptr, SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> Ssl{nullptr, SSL_free};

    // Readies the state for one OpenSSL call.
    void Begin() {
        ERR_clear_error();
        SocketCode = 0;
    }
    void RethrowFailure() {
        if (Failure)
            std::rethrow_exception(std::exchange(Failure, nullptr));
    }
    // What a read or write that moved nothing gives, as recv and send would.
    int Stalled(int Error, bool Writing);
};

// ---- the transport: the binding's send and recv

// The call's result; -1 when it failed, with the retry flag set when it would block.
template <class TCall> int Transfer(BIO* Bio, int RetryFlag, TCall&& Call) {
    auto* state = static_cast<TState*>(BIO_get_data(Bio));
    BIO_clear_retry_flags(Bio);
    try {
        TmsTlsTransport& transport = *state->Transport;
        const int result = Call(transport);
        if (result != SocketError)
            return result;
        state->SocketCode = transport.Error();
    } catch (...) {
        state->Failure = std::current_exception();
        return -1;
    }
    if (state->SocketCode == WsaEWouldBlock)
        BIO_set_flags(Bio, RetryFlag | BIO_FLAGS_SHOULD_RETRY);
    return -1;
}

// The bytes received before the session began, as far as they go.
int TakeReceived(TState& State, char* Buffer, int Count) {
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(Count, 0)),
                                       State.Received.size() - State.ReceivedTaken);
    std::memcpy(Buffer, State.Received.data() + State.ReceivedTaken, count);
    State.ReceivedTaken += count;
    return static_cast<int>(count);
}

int BioRead(BIO* Bio, char* Buffer, int Count) {
    auto* state = static_cast<TState*>(BIO_get_data(Bio));
    if (state->ReceivedTaken < state->Received.size()) {
        BIO_clear_retry_flags(Bio);
        return TakeReceived(*state, Buffer, Count);
    }
    return Transfer(Bio, BIO_FLAGS_READ,
                    [&](TmsTlsTransport& Transport) { return Transport.Receive(Buffer, Count); });
}

int BioWrite(BIO* Bio, const char* Buffer, int Count) {
    return Transfer(Bio, BIO_FLAGS_WRITE,
                    [&](TmsTlsTransport& Transport) { return Transport.Send(Buffer, Count); });
}

// Every byte goes straight to the socket: a flush has nothing left to do.
long BioControl(BIO* /*Bio*/, int Command, long /*Number*/, void* /*Pointer*/) {
    return Command == BIO_CTRL_FLUSH ? 1 : 0;
}

int BioCreate(BIO* Bio) {
    BIO_set_init(Bio, 1);
    return 1;
}

const BIO_METHOD* SocketMethod() {
    static const std::unique_ptr<BIO_METHOD, decltype(&BIO_meth_free)> method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "socket");
        if (made != nullptr) {
            BIO_meth_set_write(made, BioWrite);
            BIO_meth_set_read(made, BioRead);
            BIO_meth_set_ctrl(made, BioControl);
            BIO_meth_set_create(made, BioCreate);
        }
        return std::unique_ptr<BIO_METHOD, decltype(&BIO_meth_free)>(made, BIO_meth_free);
    }();
    return method.get();
}

// ---- set-up and errors

// The reason of the error OpenSSL queued first, or Otherwise when it queued none.
std::string TakeReason(const std::string& Otherwise) {
    const unsigned long code = ERR_peek_error(); // the first: the cause, not its echoes
    ERR_clear_error();
    if (code == 0)
        return Otherwise;
    // A failed system call carries its errno as the reason.
    if (ERR_SYSTEM_ERROR(code))
        return std::strerror(ERR_GET_REASON(code));
    if (const char* reason = ERR_reason_error_string(code))
        return reason;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

[[noreturn]] void RaiseHandshakeError(const std::string& Reason, int Errno = 0) {
    TmsErrorFacts facts = MakeFacts(ekSecurity, "TLS handshake failed: " + Reason, ecTlsHandshake);
    facts.SystemError = Errno;
    throw EmsError(std::move(facts));
}

[[noreturn]] void RaiseSetupError() {
    RaiseHandshakeError(TakeReason("out of memory"));
}

TmsErrorCause CertificateCause(long Verified) {
    switch (Verified) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return ecCertificateExpired;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return ecCertificateNameMismatch;
    default:
        return ecCertificateUntrusted;
    }
}

TContext NewContext(const std::string& CAFile) {
    TContext owned(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    SSL_CTX* context = owned.get();
    if (context == nullptr)
        RaiseSetupError();
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // Without a system store nothing is trusted but CAFile: the check then says so.
    SSL_CTX_set_default_verify_paths(context);
    // The SMTP dialogue ends itself with QUIT, so a peer that closes without the closing alert
    // cuts nothing short.
    SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    // A write may take part of the buffer, as send does.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE);
    if (!CAFile.empty() && SSL_CTX_load_verify_locations(context, CAFile.c_str(), nullptr) != 1)
        throw EmsError("Cannot load CA file " + CAFile + ": " + TakeReason("no certificate"),
                       ekSecurity);
    return owned;
}

bool IsAddress(const std::string& Host) {
    unsigned char address[16];
    return inet_pton(AF_INET, Host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, Host.c_str(), address) == 1;
}

// The name the certificate must carry; a name is also the server name of the hello (which
// must never be an address).
void ExpectPeer(SSL* Ssl, const std::string& Host) {
    if (IsAddress(Host)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(Ssl), Host.c_str()) != 1)
            RaiseSetupError();
        return;
    }
    if (SSL_set_tlsext_host_name(Ssl, Host.c_str()) != 1 || SSL_set1_host(Ssl, Host.c_str()) != 1)
        RaiseSetupError();
}

// ---- the session

class TOpenSslSession final : public TmsTlsSession {
public:
    TOpenSslSession(std::unique_ptr<TmsTlsTransport> Transport, const std::string& HostName,
                    const std::string& CAFile, std::string Received);
    bool Handshake() override;
    int Read(char* Buffer, int Count) override;
    int Write(const char* Buffer, int Count) override;
    void Shutdown() override;
    uint16_t LastError() const override;
    TmsChannelBinding ChannelBinding() const override;

private:
    std::unique_ptr<TState> FState;
};

} // namespace

int TState::Stalled(int Error, bool Writing) {
    switch (Error) {
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        SocketCode = WsaEWouldBlock;
        return SocketError;
    case SSL_ERROR_SYSCALL:
        if (SocketCode != 0)
            return SocketError;
        [[fallthrough]]; // without a socket error the stream simply ended
    case SSL_ERROR_ZERO_RETURN:
        if (!Writing)
            return 0;
        SocketCode = 10058; // "Can't send after socket shutdown"
        return SocketError;
    default:
        throw EmsError("TLS error: " + TakeReason("protocol failure"), ekSecurity);
    }
}

TOpenSslSession::TOpenSslSession(std::unique_ptr<TmsTlsTransport> Transport,
                                 const std::string& HostName, const std::string& CAFile,
                                 std::string Received)
    : FState(std::make_unique<TState>()) {
    ERR_clear_error();
    FState->Transport = std::move(Transport);
    FState->Received = std::move(Received);
    FState->Context = NewContext(CAFile);
    FState->Ssl.reset(SSL_new(FState->Context.get()));
    SSL* ssl = FState->Ssl.get();
    const BIO_METHOD* method = SocketMethod();
    BIO* bio = method == nullptr ? nullptr : BIO_new(method);
    if (ssl == nullptr || bio == nullptr) {
        BIO_free(bio);
        RaiseSetupError();
    }
    BIO_set_data(bio, FState.get());
    SSL_set_bio(ssl, bio, bio); // the session owns the transport from here
    ExpectPeer(ssl, HostName);
    SSL_set_connect_state(ssl);
}

bool TOpenSslSession::Handshake() {
    SSL* ssl = FState->Ssl.get();
    FState->Begin();
    const int result = SSL_do_handshake(ssl);
    FState->RethrowFailure();
    if (result == 1)
        return true;
    const int error = SSL_get_error(ssl, result);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return false;
    const long verified = SSL_get_verify_result(ssl);
    if (verified != X509_V_OK) {
        ERR_clear_error();
        throw EmsCertificateError(std::string("Certificate check failed: ") +
                                      X509_verify_cert_error_string(verified),
                                  CertificateCause(verified));
    }
    if (FState->SocketCode == 0)
        RaiseHandshakeError(TakeReason("the server closed the connection"));
    const TmsSocketFailure broken = FState->Transport->Failure(FState->SocketCode);
    RaiseHandshakeError(TakeReason(broken.Text), broken.SystemError);
}

int TOpenSslSession::Read(char* Buffer, int Count) {
    SSL* ssl = FState->Ssl.get();
    FState->Begin();
    const int result = SSL_read(ssl, Buffer, Count);
    FState->RethrowFailure();
    return result > 0 ? result : FState->Stalled(SSL_get_error(ssl, result), false);
}

int TOpenSslSession::Write(const char* Buffer, int Count) {
    if (Count <= 0)
        return 0;
    SSL* ssl = FState->Ssl.get();
    FState->Begin();
    const int result = SSL_write(ssl, Buffer, Count);
    FState->RethrowFailure();
    return result > 0 ? result : FState->Stalled(SSL_get_error(ssl, result), true);
}

// The socket is closed right after: an alert that cannot go at once changes nothing then.
void TOpenSslSession::Shutdown() {
    SSL* ssl = FState->Ssl.get();
    if (SSL_is_init_finished(ssl) == 0)
        return;
    FState->Begin();
    SSL_shutdown(ssl);
    FState->Failure = nullptr;
    ERR_clear_error();
}

TmsChannelBinding TOpenSslSession::ChannelBinding() const {
    SSL* ssl = FState->Ssl.get();
    if (SSL_version(ssl) >= TLS1_3_VERSION) {
        // RFC 9266 §2: 32 bytes under this label, with an empty context.
        constexpr std::string_view Label = "EXPORTER-Channel-Binding";
        std::string data(32, '\0');
        if (SSL_export_keying_material(ssl, reinterpret_cast<unsigned char*>(data.data()),
                                       data.size(), Label.data(), Label.size(), nullptr, 0, 1) != 1)
            return {};
        return {"tls-exporter", std::move(data)};
    }
    // The first Finished of the handshake: the client's own, the server's on a resumption.
    std::string data(EVP_MAX_MD_SIZE, '\0');
    const std::size_t size = SSL_session_reused(ssl) != 0
                                 ? SSL_get_peer_finished(ssl, data.data(), data.size())
                                 : SSL_get_finished(ssl, data.data(), data.size());
    if (size == 0)
        return {};
    data.resize(size);
    return {"tls-unique", std::move(data)};
}

uint16_t TOpenSslSession::LastError() const {
    return FState->SocketCode;
}

} // namespace tarvo

extern "C" __attribute__((visibility("default"))) tarvo::TmsTlsSession*
TarvoStartTlsSession(std::unique_ptr<tarvo::TmsTlsTransport> Transport, const std::string& HostName,
                     const std::string& CAFile, std::string Received) {
    return new tarvo::TOpenSslSession(std::move(Transport), HostName, CAFile, std::move(Received));
}
