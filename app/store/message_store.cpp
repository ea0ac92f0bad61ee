/*
 * Keeps message text in files under the user's data folder, with one folder for drafts and one for
 * sent copies. SaveSentCopy takes a free name made from the clock and writes through
 * WriteFileAtomically. SentCopyText sets the Bcc addresses above the sent text, and
 * TComposedMessage keeps the bytes it has just written to a stream.
 */
#include "app/store/message_store.h"

#include "platform/exceptions.h"
#include "platform/streams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvo {

namespace {

QString DataFolder(const QString& Name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/tarvo/") + Name;
    // Made on each call, so a folder removed during the run comes back.
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString DraftsFolder() {
    return DataFolder(QStringLiteral("drafts"));
}

QString SentFolder() {
    return DataFolder(QStringLiteral("sent"));
}

void WriteFileAtomically(const QString& Path, std::string_view Bytes) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    // Synced: a draft, a sent copy or the address list is the only copy the user has.
    WriteWholeFile(Path.toStdString(), Bytes, TWholeFileSync::Durable);
}

std::string ReadWholeFile(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Path.toStdString());
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

QString NewMessageFileName(const QString& Folder) {
    const QString stem =
        Folder + QLatin1Char('/') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name = stem + QStringLiteral(".eml");
    // A name already taken within the same millisecond gets "-2", then "-3", until one is free.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1.eml").arg(n);
    return name;
}

QString SaveSentCopy(std::string_view Text) {
    const QString path = NewMessageFileName(SentFolder());
    WriteFileAtomically(path, Text);
    return path;
}

std::string SentCopyText(std::string_view Sent, const TmsAddressList& Bcc) {
    if (Bcc.Count() == 0)
        return std::string(Sent);
    std::string line = "Bcc:";
    std::size_t lineStart = 0;
    for (int i = 0; i < Bcc.Count(); ++i) {
        const std::string& address = Bcc.Items(i).Address();
        // Folded between addresses, so each line stays near the usual width.
        if (i > 0 && line.size() - lineStart + address.size() + 2 > 78) {
            line += ",\r\n";
            lineStart = line.size();
        } else if (i > 0) {
            line += ',';
        }
        // After a fold this blank opens the new line, which marks it as a continuation of the Bcc
        // field.
        line += ' ' + address;
    }
    return line + "\r\n" + std::string(Sent);
}

// The composer writes from the stream's start.
void TComposedMessage::SaveToStream(TStream& Stream) {
    // Emptied first, so if the base call throws, no text of an earlier save remains.
    FComposedText.clear();
    TmsMessage::SaveToStream(Stream);
    const int64_t end = Stream.Position();
    FComposedText.assign(static_cast<std::size_t>(end), '\0');
    Stream.SetPosition(0);
    Stream.ReadBuffer(FComposedText.data(), end);
    // Reading back moved the position; the caller finds the stream at the end of the message, as
    // after a plain save.
    Stream.SetPosition(end);
}

} // namespace tarvo
