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

std::string SystemConfigFileName() {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        const QString name = folder + QStringLiteral("/tarvo/tarvo.ini");
        if (folder != own && QFileInfo(name).isFile())
            return name.toStdString();
    }
    return {};
}

std::string ConfigFileToRead() {
    std::string own = DefaultConfigFileName();
    // A file of one's own that cannot be read is reported, never passed over for another.
    if (QFileInfo::exists(QString::fromStdString(own)))
        return own;
    std::string system = SystemConfigFileName();
    return system.empty() ? own : system;
}

} // namespace tarvo
