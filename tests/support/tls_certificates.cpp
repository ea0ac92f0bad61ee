/*
 * Builds a small certificate authority and issues server certificates by running the openssl
 * command in a temporary folder. The constructor writes the files "openssl ca" works from and
 * makes the authority's key and certificate, which Issue then signs with. The commands use bare
 * file names, which resolve because OpenSsl runs each one inside that folder.
 */
#include "tls_certificates.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

namespace tarvo::test {

namespace {

// Just enough of an authority for "openssl ca": any subject, serials counted in a file.
constexpr const char* AuthorityConfig = R"([ca]
default_ca = test_ca
[test_ca]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
)";

// A P-256 key is made in a moment.
const std::vector<std::string> NewKey = {"-newkey", "ec", "-pkeyopt",
                                         "ec_paramgen_curve:prime256v1", "-nodes"};

// The order matters: openssl takes its first argument as the subcommand, so First has to begin
// with it.
std::vector<std::string> Joined(std::vector<std::string> First,
                                const std::vector<std::string>& Second) {
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

} // namespace

TTestAuthority::TTestAuthority() {
    FFolder.Write("ca.cnf", AuthorityConfig);
    // "openssl ca" expects its database and serial file to exist; an empty index means nothing has
    // been issued yet.
    FFolder.Write("index.txt", "");
    FFolder.Write("serial", "01\n");
    OpenSsl(Joined(Joined({"req", "-x509"}, NewKey), {"-keyout", "ca.key", "-out", "ca.crt",
                                                      "-subj", "/CN=Tarvo Test CA", "-days", "2"}));
}

TTestAuthority::TIssued TTestAuthority::Issue(const std::string& Name, bool Expired) {
    // Each call gets its own base name, server1, then server2, so earlier certificates and keys
    // are not overwritten.
    const std::string base = "server" + std::to_string(++FIssued);
    // The extensions are handed over at signing through -extfile, as "openssl ca" does not copy
    // them from a request by default.
    FFolder.Write(base + ".ext", "subjectAltName=DNS:" + Name + "\nbasicConstraints=CA:FALSE\n");
    OpenSsl(Joined(Joined({"req"}, NewKey),
                   {"-keyout", base + ".key", "-out", base + ".csr", "-subj", "/CN=" + Name}));
    std::vector<std::string> validity = {"-days", "2"};
    if (Expired)
        validity = {"-startdate", "20200101000000Z", "-enddate", "20200102000000Z"};
    // -batch stops openssl from asking for confirmation, which would stall the run until the
    // time-out.
    OpenSsl(
        Joined({"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.crt", "-keyfile", "ca.key", "-in",
                base + ".csr", "-out", base + ".crt", "-notext", "-extfile", base + ".ext"},
               validity));
    // These files are removed with the authority, so it must outlive any server or client that
    // reads them.
    return {FFolder.File(base + ".crt"), FFolder.File(base + ".key")};
}

std::vector<std::string> TTestAuthority::ServerOptions(const TIssued& Issued,
                                                       const std::string& Security) {
    return {"--cert", Issued.Certificate, "--key", Issued.Key, "--security", Security};
}

void TTestAuthority::OpenSsl(const std::vector<std::string>& Arguments) const {
    QStringList arguments;
    for (const std::string& argument : Arguments)
        arguments << QString::fromStdString(argument);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(FFolder.Path()));
    // openssl reports errors on stderr; merging the channels brings them into the exception text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openssl", arguments);
    const bool done = process.waitForFinished(20000);
    // waitForFinished also returns false when openssl could not be started. The exit code means
    // something only after a normal exit, so the status is tested first.
    if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // This matters after a time-out, when the process still runs; one that has already ended
        // is unaffected.
        process.kill();
        process.waitForFinished(5000);
        throw std::runtime_error("openssl " + Arguments.front() +
                                 " failed: " + process.readAll().toStdString());
    }
}

} // namespace tarvo::test
