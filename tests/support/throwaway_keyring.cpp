/*
 * Runs the gpg, gpgsm and openssl commands against two temporary folders: FHome is the GnuPG home,
 * FFiles holds the pinentry script and openssl's working files. OpenPGP keys are made by gpg
 * inside the home. S/MIME certificates are made by openssl in FFiles, signed by a CA created on
 * first need, and then imported through gpgsm. Failing commands are mostly reported as test
 * failures without throwing, so a caller goes on after them.
 */
#include "support/throwaway_keyring.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cctype>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarvo::test {

namespace {
QStringList ToQt(const std::vector<std::string>& Args) {
    QStringList out;
    for (const std::string& arg : Args)
        out << QString::fromStdString(arg);
    return out;
}
} // namespace

bool HaveGnuPG() {
    return !QStandardPaths::findExecutable(QStringLiteral("gpg")).isEmpty();
}

// Answers every question of gpg-agent with the test passphrase "test": OpenPGP test keys have
// no passphrase, S/MIME keys come in and are kept under this one (gpgsm fails now and then on
// an empty PKCS #12 passphrase).
constexpr const char* EmptyPinentry = "#!/bin/sh\n"
                                      "echo 'OK ready'\n"
                                      "while read -r line; do\n"
                                      "  case \"$line\" in\n"
                                      "    GETPIN*) echo 'D test'; echo OK ;;\n"
                                      "    BYE*) echo OK; exit 0 ;;\n"
                                      "    *) echo OK ;;\n"
                                      "  esac\n"
                                      "done\n";

ThrowawayKeyring::ThrowawayKeyring(bool Current) {
    // gpg-agent starts the pinentry as a program, so the script needs its execute bit, and
    // gpg-agent.conf has to name it before the first command brings the agent up.
    const std::string pinentry = FFiles.Write("pinentry", EmptyPinentry);
    ::chmod(pinentry.c_str(), 0700);
    // The pinentry says yes to everything: never let it make a CA trusted.
    FHome.Write("gpg-agent.conf", "pinentry-program " + pinentry + "\nno-allow-mark-trusted\n");
    FHome.Write("gpgsm.conf", "disable-crl-checks\ndisable-dirmngr\n");
    // Without Current the environment stays as it is. The commands still find this home, since
    // Run, Export and Import each pass --homedir.
    if (Current)
        FEnv = std::make_unique<ScopedEnv>("GNUPGHOME", FHome.Path().c_str());
}

// The body runs before the members are destroyed, so the home folder still exists while gpgconf
// looks up the daemons to stop.
ThrowawayKeyring::~ThrowawayKeyring() {
    QProcess::execute(QStringLiteral("gpgconf"),
                      {QStringLiteral("--homedir"), QString::fromStdString(Home()),
                       QStringLiteral("--kill"), QStringLiteral("all")});
}

// Output gets standard output and standard error mixed, which suits messages and listings but not
// key data. A program that cannot start or takes over 60 seconds gives -1 and a test failure, and
// Output is left untouched.
int ThrowawayKeyring::Run(const std::vector<std::string>& Args, std::string* Output,
                          const std::string& Program) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    std::vector<std::string> args = {"--homedir", Home()};
    args.insert(args.end(), Args.begin(), Args.end());
    process.start(QString::fromStdString(Program), ToQt(args));
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits once more so that the killed process is gone before its QProcess is destroyed.
        process.waitForFinished();
        ADD_FAILURE() << Program << " did not finish";
        return -1;
    }
    if (Output)
        *Output = process.readAll().toStdString();
    return process.exitCode();
}

// Days 0 becomes "never" and Days 1 becomes "1d". The lifetime counts from the creation time, so
// Past with Days 1 gives an expired key, while Past with Days 0 gives an old key that still holds.
std::string ThrowawayKeyring::MakeKey(const std::string& Address, int Days, bool Past) {
    // Loopback mode makes gpg take the empty passphrase from the command line; otherwise the agent
    // would ask the pinentry, which answers with a passphrase that is not empty.
    std::vector<std::string> args = {"--batch", "--passphrase", "", "--pinentry-mode", "loopback"};
    if (Past) // made two days ago, so a key of one day has expired
        args.insert(args.end(), {"--faked-system-time", "20200101T000000!"});
    args.insert(args.end(), {"--quick-gen-key", "Test <" + Address + ">", "future-default",
                             "default", Days ? std::to_string(Days) + "d" : "never"});
    std::string output;
    EXPECT_EQ(Run(args, &output), 0) << output;
    std::string listing;
    // The angle brackets ask gpg for an exact match of the mail address, not for a part of a user
    // ID.
    Run({"--batch", "--with-colons", "--list-keys", "<" + Address + ">"}, &listing);
    const std::size_t fpr = listing.find("\nfpr:");
    if (fpr == std::string::npos)
        return {};
    // For "\nfpr:::::::::ABCD:" the search starts 5 characters on, just past "fpr:", skips the
    // empty fields and cuts out "ABCD" up to the next colon. The first fpr record belongs to the
    // primary key; those of subkeys come later.
    const std::size_t start = listing.find_first_not_of(':', fpr + 5);
    return listing.substr(start, listing.find(':', start) - start);
}

void ThrowawayKeyring::Revoke(const std::string& Fingerprint) {
    std::string certificate = ReadFileBytes(Home() + "/openpgp-revocs.d/" + Fingerprint + ".rev");
    // gpg leaves the certificate guarded by a colon before its first line.
    const std::size_t guarded = certificate.find(":-----BEGIN");
    // Leaves the function when the guard is not found, since erase would throw on npos.
    ASSERT_NE(guarded, std::string::npos);
    certificate.erase(guarded, 1);
    Import(certificate);
}

// Does not go through Run, because Run mixes in standard error and a gpg warning would end up
// inside the armored key.
std::string ThrowawayKeyring::Export(const std::string& Address) const {
    QProcess process;
    process.start(QStringLiteral("gpg"), ToQt({"--homedir", Home(), "--batch", "--armor",
                                               "--export", "<" + Address + ">"}));
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

void ThrowawayKeyring::Import(const std::string& Armored) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("gpg"), ToQt({"--homedir", Home(), "--batch", "--import"}));
    process.write(Armored.data(), static_cast<qint64>(Armored.size()));
    // gpg reads the key from standard input until its end, so without closing the channel it would
    // wait for more.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// Runs in FFiles, so plain names such as "ca.key" in Args mean files there. Args must not be
// empty: its first element, the openssl subcommand, names the failure.
std::string ThrowawayKeyring::Openssl(const std::vector<std::string>& Args) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(QString::fromStdString(FFiles.Path()));
    process.start(QStringLiteral("openssl"), ToQt(Args));
    process.waitForFinished(60000);
    const std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << "openssl " << Args.front() << ": " << output;
    return output;
}

void ThrowawayKeyring::MakeAuthority() {
    if (FAuthority)
        return;
    FAuthority = true;
    // The CA's name ends in the last part of the FFiles path: a folder /tmp/x1 gives "Tarvo Test
    // CA x1". Two keyrings in one test thus have CAs with different names. -nodes leaves the key
    // unencrypted, so signing later asks for no passphrase.
    Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
             "-subj", "/CN=Tarvo Test CA " + FFiles.Path().substr(FFiles.Path().rfind('/') + 1),
             "-days", "3650", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"});
    ImportCertificate(Authority());
    TrustAuthority(Authority());
}

std::string ThrowawayKeyring::Authority() const {
    return ReadFileBytes(FFiles.File("ca.pem"));
}

// openssl prints a line like "Fingerprint=AB:CD"; the hex digits after the equals sign are kept,
// giving "ABCD" for trustlist.txt. The lines already in that file are written back with the new
// one, so CAs trusted earlier stay trusted.
void ThrowawayKeyring::TrustAuthority(const std::string& Pem) const {
    FFiles.Write("trusted.pem", Pem);
    const std::string printed =
        Openssl({"x509", "-noout", "-fingerprint", "-sha1", "-in", "trusted.pem"});
    std::string fingerprint;
    for (char c : printed.substr(printed.find('=') + 1))
        if (std::isxdigit(static_cast<unsigned char>(c)))
            fingerprint += c;
    std::string list;
    if (QFile::exists(QString::fromStdString(FHome.File("trustlist.txt"))))
        list = ReadFileBytes(FHome.File("trustlist.txt"));
    FHome.Write("trustlist.txt", list + fingerprint + " S relax\n");
}

void ThrowawayKeyring::ImportCertificate(const std::string& Pem) const {
    const std::string file = FFiles.Write("import.pem", Pem);
    std::string output;
    EXPECT_EQ(Run({"--batch", "--import", file}, &output, "gpgsm"), 0) << output;
}

// The steps depend on each other's files: the CA, then the extensions, the key with its request,
// and the signed certificate. The user.* names are the same for each call, so the next call
// replaces them; the PEM text is returned for that reason.
std::string ThrowawayKeyring::MakeCertificate(const std::string& Address, bool Secret) {
    MakeAuthority();
    FFiles.Write("user.ext", "subjectAltName=email:" + Address +
                                 "\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                                 "extendedKeyUsage=emailProtection\nbasicConstraints=CA:FALSE\n");
    Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "user.key", "-out", "user.csr",
             "-subj", "/CN=Test/emailAddress=" + Address});
    Openssl({"x509", "-req", "-in", "user.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-out", "user.pem", "-days", "365", "-extfile", "user.ext"});
    const std::string pem = ReadFileBytes(FFiles.File("user.pem"));
    // Only the certificate goes into the keyring here, as a correspondent would have it; the
    // secret key stays behind in FFiles.
    if (!Secret) {
        ImportCertificate(pem);
        return pem;
    }
    // The algorithms gpgsm reads in a PKCS #12 file. Its import fails now and then on a file
    // another one with a fresh salt imports: a few tries.
    std::string output;
    // Starts as a failure so that the loop runs at least once; it ends at the first import that
    // succeeds or after three.
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt) {
        // The export is inside the loop because each run draws a new salt; importing the same file
        // again would repeat the same result. Its passphrase has to be the one the pinentry script
        // answers with.
        Openssl({"pkcs12", "-export", "-inkey", "user.key", "-in", "user.pem", "-out", "user.p12",
                 "-passout", "pass:test", "-keypbe", "PBE-SHA1-3DES", "-certpbe", "PBE-SHA1-3DES",
                 "-macalg", "sha1"});
        status = Run({"--batch", "--import", FFiles.File("user.p12")}, &output, "gpgsm");
    }
    EXPECT_EQ(status, 0) << output;
    return pem;
}

} // namespace tarvo::test
