/*
 * Finds the MIME type for a file-name extension in Qt's MIME database.
 */
#include "filetypes.h"

#include <QMimeDatabase>
#include <QString>

namespace tarvo {

std::string RegisteredContentType(const std::string& Extension) {
    if (Extension.size() < 2 || Extension[0] != '.')
        return {};
    static const QMimeDatabase database;
    // The database matches whole file names, so ".txt" is looked up as "x.txt".
    const QString name =
        QStringLiteral("x") +
        QString::fromLatin1(Extension.data(), static_cast<qsizetype>(Extension.size()));
    const QList<QMimeType> types = database.mimeTypesForFileName(name);
    if (types.isEmpty())
        return {};
    return types.first().name().toStdString();
}

} // namespace tarvo
