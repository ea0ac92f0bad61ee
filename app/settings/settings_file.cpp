#include "app/settings/settings_file.h"

#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvo {

bool TBvAppConfig::ConfigFileExists() const {
    return QFileInfo(QString::fromStdString(FFileName)).isFile();
}

void TBvAppConfig::WriteDefaultConfig() {
    if (ConfigFileExists())
        return;
    // A folder that cannot be made shows as the file that cannot be created.
    QDir().mkpath(QFileInfo(QString::fromStdString(FFileName)).absolutePath());
    TMemoryStream text;
    FDefaultConfig.SaveToStream(text);
    // Created whole, never over a file another process made meanwhile.
    TWholeFile file(FolderOf(FFileName), 0666, TWholeFileSync::Durable);
    const bool created = file.Opened() && file.Write(text.Bytes()) && file.Create(FFileName);
    if (!created && !ConfigFileExists())
        throw EFCreateError(FFileName);
}

std::string DefaultConfigFileName() {
    // The generic location is $XDG_CONFIG_HOME, or ~/.config when it is unset.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (folder + QStringLiteral("/tarvo/tarvo.ini")).toStdString();
}

} // namespace tarvo
