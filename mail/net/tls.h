// TLS on a connected non-blocking socket of the binding. The session's bytes go through the
// binding's send and recv, so a step that cannot go on now ends with "would block" and has
// re-armed the socket's notifications exactly as a plain send or recv does: the socket
// component's waits serve the handshake, reads and writes alike.
//
// The peer's name is checked against its certificate as RFC 6125 says (OpenSSL's host check);
// the hello names the server (RFC 6066 §3), never by an address.
#pragma once

#include "mail/net/socket_binding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo {

// The data that binds a login to its TLS session: its type ("tls-exporter" under TLS 1.3,
// RFC 9266; "tls-unique" below it, RFC 5929 3) and its bytes. Both empty without a session.
struct TmsChannelBinding {
    std::string Type;
    std::string Data;
};

class TmsTlsSession {
public:
    // A client session on Socket (TLS 1.2 at least) that checks the peer's certificate against
    // the system's CA store, CAFile too when it is not empty, and against HostName (a name, also
    // sent as the server name, or a dotted address). EmsError when the CA file cannot be read.
    // Received holds what the socket delivered before the session began and no line took: the
    // session reads it first, as the next bytes of the socket.
    TmsTlsSession(TSocket Socket, const std::string& HostName, const std::string& CAFile,
                  std::string Received = {});
    ~TmsTlsSession();
    TmsTlsSession(const TmsTlsSession&) = delete;
    TmsTlsSession& operator=(const TmsTlsSession&) = delete;

    // One step of the handshake: true when it is complete, false when it waits for the socket.
    // EmsCertificateError "Certificate check failed: <why>" when the peer's certificate fails
    // the check; EmsError "TLS handshake failed: <reason>" for any other failure.
    bool Handshake();
    // As recv: the bytes taken, 0 when the peer has ended the stream, SocketError when nothing
    // can be had now or the socket failed (LastError). EmsError "TLS error: <reason>" when the
    // peer breaks the protocol.
    int Read(char* Buffer, int Count);
    // As send: the bytes taken, or SocketError (LastError).
    int Write(const char* Buffer, int Count);
    // Sends the closing alert when it can go at once; never waits for the peer's.
    void Shutdown();
    // The socket error of the last Read or Write that gave SocketError; 10035: would block.
    uint16_t LastError() const;
    // The channel binding of the completed handshake; empty when OpenSSL gives none.
    TmsChannelBinding ChannelBinding() const;

    // The state the socket callbacks share with the session.
    struct TState;

private:
    std::unique_ptr<TState> FState;
};

} // namespace tarvo
