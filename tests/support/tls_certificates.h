// A test certificate authority made with the openssl command in a folder of its own, and the
// server certificates it issues: for the TLS tests against a server on 127.0.0.1.
#pragma once

#include "support/tempdir.h"

#include <string>
#include <vector>

namespace tarvo::test {

class TTestAuthority {
public:
    // std::runtime_error when the openssl command fails (scripts/ensure-deps test installs it).
    TTestAuthority();

    // The authority's certificate (PEM), for a client's CA file.
    std::string CAFile() const { return FFolder.File("ca.crt"); }

    struct TIssued {
        std::string Certificate; // PEM file
        std::string Key;         // PEM file
    };
    // A server certificate for the DNS name Name; an Expired one was valid for one day in 2020.
    TIssued Issue(const std::string& Name, bool Expired = false);

    // The capture server's options for a TLS server with this certificate.
    static std::vector<std::string> ServerOptions(const TIssued& Issued,
                                                  const std::string& Security);

private:
    void OpenSsl(const std::vector<std::string>& Arguments) const;

    TempDir FFolder;
    int FIssued = 0;
};

} // namespace tarvo::test
