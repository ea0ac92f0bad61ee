// The capture SMTP server of the end-to-end tests (scripts/capture-smtp.py in its test mode,
// run by /usr/bin/python3): listening on 127.0.0.1 at a free port from construction, stopped when
// the object goes. Each message it accepted is read back as its received data and its envelope.
#pragma once

#include "support/tempdir.h"

#include <QProcess>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

class TCaptureServer {
public:
    // Options go to the script after the folder (TLS, AUTH: see scripts/capture-smtp.py).
    // std::runtime_error when the server does not report its port within 20 seconds.
    explicit TCaptureServer(const std::vector<std::string>& Options = {});
    ~TCaptureServer();
    TCaptureServer(const TCaptureServer&) = delete;
    TCaptureServer& operator=(const TCaptureServer&) = delete;

    uint16_t Port() const { return FPort; }

    struct TMessage {
        std::string Data;     // the DATA bytes, transparency undone
        std::string Envelope; // "MAIL FROM:<a>\nRCPT TO:<b>\n..."
    };
    // The messages accepted so far, in order.
    std::vector<TMessage> Messages() const;
    // The AUTH attempts so far, one "MECHANISM user password ok|refused" line each.
    std::string AuthLog() const;

private:
    TempDir FFolder;
    QProcess FProcess;
    uint16_t FPort = 0;
};

} // namespace tarvo::test
