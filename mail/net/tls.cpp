/*
 * Starts a TLS session whose code lives in a module loaded on demand. StartTlsSession obtains the
 * module's entry, wraps the socket in a transport and hands over that transport with the bytes
 * already received. The session then reaches the binding's recv and send through the transport.
 */
#include "mail/net/tls.h"

#include "mail/core/errors.h"
#include "platform/modules.h"

namespace tarvo {

namespace {

class TBindingTransport final : public TmsTlsTransport {
public:
    explicit TBindingTransport(TSocket Socket) : FSocket(Socket) {}
    int Receive(char* Buffer, int Count) override {
        return Winsock().recv(FSocket, Buffer, Count, 0);
    }
    int Send(const char* Buffer, int Count) override {
        return Winsock().send(FSocket, Buffer, Count, 0);
    }
    uint16_t Error() override { return static_cast<uint16_t>(Winsock().WSAGetLastError()); }
    TmsSocketFailure Failure(uint16_t Code) override {
        // Built only for its text and errno, not thrown.
        const EWinsockError error(Code);
        return {error.Message(), error.Facts().SystemError};
    }

private:
    // Borrowed: the transport does not close it, so it must outlast the session's use.
    TSocket FSocket;
};

TStartTlsSession LoadTlsModule() {
    // Loaded at the first session, kept for the run.
    static const TStartTlsSession entry = [] {
        try {
            return reinterpret_cast<TStartTlsSession>(ModuleSymbol(TlsModuleName, TlsSessionEntry));
        } catch (const Exception& e) {
            // A throw leaves the static unset, so the next session tries the load again.
            throw EmsError("TLS is not available: " + e.Message(), ekSecurity);
        }
    }();
    return entry;
}

} // namespace

std::unique_ptr<TmsTlsSession> StartTlsSession(TSocket Socket, const std::string& HostName,
                                               const std::string& CAFile, std::string Received) {
    const TStartTlsSession start = LoadTlsModule();
    return std::unique_ptr<TmsTlsSession>(
        start(std::make_unique<TBindingTransport>(Socket), HostName, CAFile, std::move(Received)));
}

} // namespace tarvo
