// The password store over QtKeychain: a module of its own (libtarvo-keychain.so), loaded the
// first time a password is read or kept (app/keyring/keychain_store.cpp), so the window starts
// without QtKeychain and what it brings.
#include "app/keyring/keychain_store.h"
#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <type_traits>

namespace tarvo {

namespace {

struct TJobResult {
    bool Finished = false;
    QKeychain::Error Error = QKeychain::OtherError;
    QString ErrorText =
        QCoreApplication::translate("TKeychainStore", "the keyring did not answer in time");
    QString Text;
};

// Starts Job and waits for it at most TimeoutMs. The job deletes itself once it has finished,
// also after a wait that gave up on it.
template <class TJob> TJobResult RunJob(TJob* Job, int TimeoutMs) {
    TJobResult result;
    QEventLoop loop;
    QObject::connect(Job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        result.Finished = true;
        result.Error = done->error();
        result.ErrorText = done->errorString();
        if constexpr (std::is_same_v<TJob, QKeychain::ReadPasswordJob>)
            result.Text = static_cast<TJob*>(done)->textData();
        loop.quit();
    });
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    Job->setAutoDelete(true);
    Job->start();
    if (!result.Finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

class TKeychainJobs final : public TPasswordStore {
public:
    TKeychainJobs(QString Service, int TimeoutMs)
        : FService(std::move(Service)), FTimeoutMs(TimeoutMs) {}
    TStoredPassword Read(const std::string& Account) override;
    void Write(const std::string& Account, const std::string& Password) override;

private:
    QString FService;
    int FTimeoutMs;
};

TStoredPassword TKeychainJobs::Read(const std::string& Account) {
    auto* job = new QKeychain::ReadPasswordJob(FService);
    job->setKey(QString::fromStdString(Account));
    const TJobResult result = RunJob(job, FTimeoutMs);
    if (result.Finished && result.Error == QKeychain::NoError)
        return {kaFound, result.Text.toStdString()};
    if (result.Finished && result.Error == QKeychain::EntryNotFound)
        return {kaNotFound, {}};
    return {kaUnavailable, {}};
}

void TKeychainJobs::Write(const std::string& Account, const std::string& Password) {
    auto* job = new QKeychain::WritePasswordJob(FService);
    job->setKey(QString::fromStdString(Account));
    job->setTextData(QString::fromStdString(Password));
    const TJobResult result = RunJob(job, FTimeoutMs);
    if (!result.Finished || result.Error != QKeychain::NoError)
        throw Exception(QCoreApplication::translate("TKeychainStore",
                                                    "The password could not be saved in the "
                                                    "keyring: %1")
                            .arg(result.ErrorText)
                            .toStdString());
}

} // namespace

} // namespace tarvo

extern "C" __attribute__((visibility("default"))) tarvo::TPasswordStore*
TarvoCreateKeychainStore(const QString& Service, int TimeoutMs) {
    return new tarvo::TKeychainJobs(Service, TimeoutMs);
}
