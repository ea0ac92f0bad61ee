// A GnuPG home of its own for one test: keys made without passphrase, the agent and the other
// daemons stopped when the test ends. GNUPGHOME points at the current one while it lives;
// another (a correspondent's) is reached only through its own commands.
#pragma once

#include "support/tempdir.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

class ThrowawayKeyring {
public:
    explicit ThrowawayKeyring(bool Current = true);
    ~ThrowawayKeyring();

    const std::string& Home() const { return FHome.Path(); }
    // Makes an OpenPGP key (sign and encrypt) for "Name <Address>"; returns its fingerprint.
    // Created in the past with Days to live when Days is not 0, so it may have expired.
    std::string MakeKey(const std::string& Address, int Days = 0, bool Past = false);
    // Revokes the key of Fingerprint with the revocation certificate gpg left for it.
    void Revoke(const std::string& Fingerprint);
    // The public key of Address, armored, to import into another keyring.
    std::string Export(const std::string& Address) const;
    void Import(const std::string& Armored) const;
    // An S/MIME certificate for Address from this keyring's own test CA (made and trusted on
    // first use, CRL checks off: no network), with its secret key when Secret. Returns the
    // certificate (PEM), so another keyring can import it.
    std::string MakeCertificate(const std::string& Address, bool Secret = true);
    void ImportCertificate(const std::string& Pem) const;
    // The test CA's certificate (PEM), for another keyring to import.
    std::string Authority() const;
    // Trusts the CA of certificate Pem, as the CA's users do.
    void TrustAuthority(const std::string& Pem) const;

    // Runs gpg (or gpgsm) with Args in this home; its exit status, and what it printed.
    int Run(const std::vector<std::string>& Args, std::string* Output = nullptr,
            const std::string& Program = "gpg") const;

private:
    void MakeAuthority();
    std::string Openssl(const std::vector<std::string>& Args) const;

    TempDir FHome;
    TempDir FFiles;
    bool FAuthority = false;
    std::unique_ptr<ScopedEnv> FEnv;
};

// Whether gpg is installed; tests that need it are skipped with a message otherwise.
bool HaveGnuPG();

} // namespace tarvo::test
