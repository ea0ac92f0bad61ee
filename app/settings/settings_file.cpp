#include "app/settings/settings_file.h"

#include "platform/streams.h"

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
    TFileStream file(FFileName, fmCreate);
    FDefaultConfig.SaveToStream(file);
    file.Flush();
}

std::string DefaultConfigFileName() {
    // The generic location is $XDG_CONFIG_HOME, or ~/.config when it is unset.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (folder + QStringLiteral("/tarvo/tarvo.ini")).toStdString();
}

} // namespace tarvo
