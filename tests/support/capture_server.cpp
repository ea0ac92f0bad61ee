/*
 * Starts a Python SMTP script as a child process and reads back the files it leaves in a temporary
 * folder. The constructor blocks until the child prints its port line, so a constructed object can
 * be connected to at once. After that the folder is the only channel: the result methods read it
 * afresh on each call and keep nothing.
 */
#include "capture_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace tarvo::test {

TCaptureServer::TCaptureServer(const std::vector<std::string>& Options) {
    QStringList arguments = {QString(TARVO_SOURCE_DIR) + "/scripts/capture-smtp.py", "test",
                             QString::fromStdString(FFolder.Path())};
    for (const std::string& option : Options)
        arguments << QString::fromStdString(option);
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start("/usr/bin/python3", arguments);
    const QDeadlineTimer deadline(20000);
    // The loop ends on a whole line, at the deadline or when the child exits, so a script that
    // fails at once does not cost 20 seconds. The wait is at least 1 ms.
    while (!FProcess.canReadLine() && !deadline.hasExpired() &&
           FProcess.state() != QProcess::NotRunning)
        FProcess.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    const QByteArray line = FProcess.readLine().trimmed();
    bool ok = false;
    // "PORT 2525" gives 2525. An empty line, as after a timeout, leaves ok false and takes the
    // error path.
    const unsigned port = line.startsWith("PORT ") ? line.mid(5).toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 65535) {
        // The destructor does not run when a constructor throws, so the child is ended here.
        FProcess.kill();
        FProcess.waitForFinished(5000);
        throw std::runtime_error("the capture SMTP server did not start (is python3-aiosmtpd "
                                 "installed? scripts/ensure-deps test): " +
                                 line.toStdString());
    }
    FPort = static_cast<uint16_t>(port);
}

TCaptureServer::~TCaptureServer() {
    FProcess.terminate();
    if (!FProcess.waitForFinished(5000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

std::vector<TCaptureServer::TMessage> TCaptureServer::Messages() const {
    std::vector<std::string> names;
    for (const std::string& name : FilesIn(FFolder.Path())) {
        if (name.ends_with(".eml"))
            names.push_back(name.substr(0, name.size() - 4));
    }
    // Names compare as text, so the order of the messages is the text order of their file names.
    std::sort(names.begin(), names.end());
    std::vector<TMessage> messages;
    for (const std::string& name : names)
        messages.push_back({ReadFileBytes(FFolder.File(name + ".eml")),
                            ReadFileBytes(FFolder.File(name + ".envelope"))});
    return messages;
}

std::string TCaptureServer::AuthLog() const {
    const std::string path = FFolder.File("auth.log");
    return QFile::exists(QString::fromStdString(path)) ? ReadFileBytes(path) : std::string();
}

} // namespace tarvo::test
