// A Kerberos realm of the test's own (TARVO.TEST) with its KDC on 127.0.0.1: the user "user"
// with the password "secret" holding a ticket, and a keytab for "smtp/localhost", all in a
// folder of its own that this process's environment points the Kerberos library at.
#pragma once

#include "support/tempdir.h"

#include <memory>
#include <sys/types.h>
#include <vector>

namespace tarvo::test {

class TKerberosRealm {
public:
    // The KDC's programs are installed (scripts/ensure-deps test installs them).
    static bool Available();
    // std::runtime_error when the realm cannot be made or the KDC gives no ticket.
    TKerberosRealm();
    // Stops the KDC.
    ~TKerberosRealm();
    TKerberosRealm(const TKerberosRealm&) = delete;
    TKerberosRealm& operator=(const TKerberosRealm&) = delete;

private:
    // Runs Command with /bin/sh -c; its exit status.
    static int Run(const std::string& Command);
    void StopKdc();

    TempDir FFolder;
    std::vector<std::unique_ptr<ScopedEnv>> FEnvironment;
    pid_t FKdc = -1;
};

} // namespace tarvo::test
