#include "support/throwaway_keyring.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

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

ThrowawayKeyring::ThrowawayKeyring(bool Current) {
    if (Current)
        FEnv = std::make_unique<ScopedEnv>("GNUPGHOME", FHome.Path().c_str());
}

ThrowawayKeyring::~ThrowawayKeyring() {
    QProcess::execute(QStringLiteral("gpgconf"),
                      {QStringLiteral("--homedir"), QString::fromStdString(Home()),
                       QStringLiteral("--kill"), QStringLiteral("all")});
}

int ThrowawayKeyring::Run(const std::vector<std::string>& Args, std::string* Output,
                          const std::string& Program) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    std::vector<std::string> args = {"--homedir", Home()};
    args.insert(args.end(), Args.begin(), Args.end());
    process.start(QString::fromStdString(Program), ToQt(args));
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << Program << " did not finish";
        return -1;
    }
    if (Output)
        *Output = process.readAll().toStdString();
    return process.exitCode();
}

std::string ThrowawayKeyring::MakeKey(const std::string& Address, int Days, bool Past) {
    std::vector<std::string> args = {"--batch", "--passphrase", "", "--pinentry-mode", "loopback"};
    if (Past) // made two days ago, so a key of one day has expired
        args.insert(args.end(), {"--faked-system-time", "20200101T000000!"});
    args.insert(args.end(), {"--quick-gen-key", "Test <" + Address + ">", "future-default",
                             "default", Days ? std::to_string(Days) + "d" : "never"});
    std::string output;
    EXPECT_EQ(Run(args, &output), 0) << output;
    std::string listing;
    Run({"--batch", "--with-colons", "--list-keys", "<" + Address + ">"}, &listing);
    const std::size_t fpr = listing.find("\nfpr:");
    if (fpr == std::string::npos)
        return {};
    const std::size_t start = listing.find_first_not_of(':', fpr + 5);
    return listing.substr(start, listing.find(':', start) - start);
}

void ThrowawayKeyring::Revoke(const std::string& Fingerprint) {
    std::string certificate = ReadFileBytes(Home() + "/openpgp-revocs.d/" + Fingerprint + ".rev");
    // gpg leaves the certificate guarded by a colon before its first line.
    const std::size_t guarded = certificate.find(":-----BEGIN");
    ASSERT_NE(guarded, std::string::npos);
    certificate.erase(guarded, 1);
    Import(certificate);
}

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
    process.closeWriteChannel();
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace tarvo::test
