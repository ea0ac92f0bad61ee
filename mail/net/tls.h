// TLS on a connected non-blocking socket of the binding. The session's bytes go through the
// binding's send and recv, so a step that cannot go on now ends with "would block" and has
// re-armed the socket's notifications exactly as a plain send or recv does: the socket
// component's waits serve the handshake, reads and writes alike.
//
// The peer's name is checked against its certificate as RFC 6125 says (OpenSSL's host check);
// the hello names the server (RFC 6066 §3), never by an address.
//
// The session over OpenSSL is a module of its own (libtarvo-tls.so, mail/net/openssl/), loaded
// at the first TLS session of the run, so the window and every run without TLS start without
// OpenSSL.
#pragma once

#include "mail/net/socket_binding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo {

// A socket error as the binding words it, and the errno it stands for.
struct TmsSocketFailure {
    std::string Text;
    int SystemError = 0;
};

// What a session reads and writes through: the binding's recv and send on one socket.
class TmsTlsTransport {
public:
    virtual ~TmsTlsTransport() = default;
    // As recv and send: the bytes moved, or SocketError, with Error() saying why.
    virtual int Receive(char* Buffer, int Count) = 0;
    virtual int Send(const char* Buffer, int Count) = 0;
    virtual uint16_t Error() = 0;
    // The binding's text and errno for a socket error Code.
    virtual TmsSocketFailure Failure(uint16_t Code) = 0;
};

// The data that binds a login to its TLS session: its type ("tls-exporter" under TLS 1.3,
// RFC 9266; "tls-unique" below it, RFC 5929 3) and its bytes. Both empty without a session.
struct TmsChannelBinding {
    std::string Type;
    std::string Data;
};

class TmsTlsSession {
public:
    virtual ~TmsTlsSession() = default;

    // One step of the handshake: true when it is complete, false when it waits for the socket.
    // EmsCertificateError "Certificate check failed: <why>" when the peer's certificate fails
    // the check; EmsError "TLS handshake failed: <reason>" for any other failure.
    virtual bool Handshake() = 0;
    // As recv: the bytes taken, 0 when the peer has ended the stream, SocketError when nothing
    // can be had now or the socket failed (LastError). EmsError "TLS error: <reason>" when the
    // peer breaks the protocol.
    virtual int Read(char* Buffer, int Count) = 0;
    // As send: the bytes taken, or SocketError (LastError).
    virtual int Write(const char* Buffer, int Count) = 0;
    // Sends the closing alert when it can go at once; never waits for the peer's.
    virtual void Shutdown() = 0;
    // The socket error of the last Read or Write that gave SocketError; 10035: would block.
    virtual uint16_t LastError() const = 0;
    // The channel binding of the completed handshake; empty when the session gives none.
    virtual TmsChannelBinding ChannelBinding() const = 0;
};

// A client session on Socket (TLS 1.2 at least) that checks the peer's certificate against
// the system's CA store, CAFile too when it is not empty, and against HostName (a name, also
// sent as the server name, or a dotted address). EmsError when the CA file cannot be read, or
// when the TLS module cannot be loaded (ekSecurity, naming the module and why).
// Received holds what the socket delivered before the session began and no line took: the
// session reads it first, as the next bytes of the socket.
std::unique_ptr<TmsTlsSession> StartTlsSession(TSocket Socket, const std::string& HostName,
                                               const std::string& CAFile,
                                               std::string Received = {});

// The module's entry: a session over Transport, which it owns.
using TStartTlsSession = TmsTlsSession* (*)(std::unique_ptr<TmsTlsTransport> Transport,
                                            const std::string& HostName, const std::string& CAFile,
                                            std::string Received);
inline constexpr const char* TlsModuleName = "libtarvo-tls.so";
inline constexpr const char* TlsSessionEntry = "TarvoStartTlsSession";

} // namespace tarvo
