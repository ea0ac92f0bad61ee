/*
 * Builds a throwaway realm by running the Kerberos tools and a forked KDC against one temporary
 * folder. The constructor writes the configuration, points the environment at it, creates the
 * database and keys, starts the KDC and waits until a ticket is granted. Each step relies on the
 * one before it.
 */
#include "kerberos_realm.h"

#include "support/scripted_peer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvo::test {

namespace {

constexpr const char* Programs[] = {"/usr/sbin/krb5kdc", "/usr/sbin/kdb5_util",
                                    "/usr/sbin/kadmin.local", "/usr/bin/kinit"};

// The same file configures clients and KDC, so the address appears both where clients look and
// where the KDC listens. The localhost mapping places smtp/localhost in this realm.
std::string Configuration(const std::string& Folder, uint16_t Port) {
    const std::string kdc = "127.0.0.1:" + std::to_string(Port);
    return "[libdefaults]\n default_realm = TARVO.TEST\n dns_lookup_kdc = false\n"
           " dns_lookup_realm = false\n rdns = false\n dns_canonicalize_hostname = false\n"
           "[realms]\n TARVO.TEST = {\n  kdc = " +
           kdc + "\n  database_name = " + Folder + "/principal\n  key_stash_file = " + Folder +
           "/stash\n  acl_file = " + Folder + "/kadm5.acl\n }\n" +
           "[kdcdefaults]\n kdc_listen = " + kdc + "\n kdc_tcp_listen = " + kdc + "\n" +
           "[domain_realm]\n localhost = TARVO.TEST\n" + "[logging]\n kdc = FILE:" + Folder +
           "/kdc.log\n";
}

} // namespace

bool TKerberosRealm::Available() {
    for (const char* program : Programs) {
        if (::access(program, X_OK) != 0)
            return false;
    }
    return true;
}

int TKerberosRealm::Run(const std::string& Command) {
    // In a pipeline the status is that of the last command, so "echo secret | kinit user" reports
    // on kinit. A command ended by a signal gives -1.
    const int status = std::system((Command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TKerberosRealm::TKerberosRealm() {
    const std::string folder = FFolder.Path();
    const std::string config = FFolder.Write("krb5.conf", Configuration(folder, UnusedPort()));
    FFolder.Write("kadm5.acl", "");
    // Must precede the first command, because the tools and the KDC inherit these variables.
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"KRB5_CONFIG", config},
                                      {"KRB5_KDC_PROFILE", config},
                                      {"KRB5CCNAME", "FILE:" + folder + "/ccache"},
                                      {"KRB5_KTNAME", "FILE:" + folder + "/keytab"}})
        FEnvironment.push_back(std::make_unique<ScopedEnv>(name, value.c_str()));
    // The principal must exist before ktadd can export its key. The -s option stashes the master
    // key, letting the KDC start without a prompt.
    if (Run("kdb5_util -r TARVO.TEST create -s -P masterkey") != 0 ||
        Run("kadmin.local -r TARVO.TEST -q 'addprinc -pw secret user'") != 0 ||
        Run("kadmin.local -r TARVO.TEST -q 'addprinc -randkey smtp/localhost'") != 0 ||
        Run("kadmin.local -r TARVO.TEST -q 'ktadd -k " + folder + "/keytab smtp/localhost'") != 0)
        throw std::runtime_error("cannot make the Kerberos realm in " + folder);
    // With -n the KDC stays in the foreground, so this pid is the one StopKdc must end.
    FKdc = ::fork();
    if (FKdc == 0) {
        ::execl("/usr/sbin/krb5kdc", "krb5kdc", "-n", "-r", "TARVO.TEST", nullptr);
        ::_exit(127);
    }
    // The KDC takes a moment to listen: a bounded number of tries.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Success proves the KDC answers and also leaves the user's ticket in the cache.
        if (Run("echo secret | kinit user") == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A constructor that throws gets no destructor call, so the child is stopped here.
    StopKdc();
    throw std::runtime_error("the test KDC gives no ticket; see " + folder + "/kdc.log");
}

TKerberosRealm::~TKerberosRealm() {
    StopKdc();
}

void TKerberosRealm::StopKdc() {
    // kill with 0 or -1 would signal a whole group of processes rather than one child.
    if (FKdc <= 0)
        return;
    ::kill(FKdc, SIGTERM);
    int status = 0;
    while (::waitpid(FKdc, &status, 0) < 0 && errno == EINTR) {
    }
    FKdc = -1;
}

} // namespace tarvo::test
