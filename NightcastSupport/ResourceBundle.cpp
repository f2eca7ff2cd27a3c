#include "NightcastSupport/ResourceBundle.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NightcastSupport::ResourceBundle {

namespace {

// Works before (and without) a QCoreApplication, unlike QCoreApplication::applicationDirPath().
QString executableDir()
{
    return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

QString dataFolderName()
{
    return QString::fromUtf8(NIGHTCAST_DATA_FOLDER);
}

QStringList searchPlaces()
{
    const QString exeDir = executableDir();
    QStringList places;
    places << QDir::cleanPath(exeDir + u"/../"_s + QString::fromUtf8(NIGHTCAST_DATA_SUBDIR));
    // The generic data folders need no application name, so they are the same before the application
    // object exists.
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places << dataDir + QLatin1Char('/') + dataFolderName();
    places << exeDir;
    places.removeDuplicates();
    return places;
}

std::optional<QString> locate(const QString& bundleName, const QStringList& places)
{
    for (const QString& place : places) {
        const QString candidate = place + QLatin1Char('/') + bundleName;
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return std::nullopt;
}

} // namespace NightcastSupport::ResourceBundle
