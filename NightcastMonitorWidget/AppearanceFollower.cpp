#include "NightcastMonitorWidget/AppearanceFollower.h"

#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QDir>
#include <QFileInfo>

namespace NightcastMonitorWidget {

AppearanceFollower::AppearanceFollower(QObject* parent)
    : QObject(parent)
{
    OwlcrestUI::Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
    // Settings files are replaced rather than written in place, so the folder is watched as well.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &AppearanceFollower::follow);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AppearanceFollower::follow);
    follow();
}

void AppearanceFollower::follow()
{
    const auto store = NightcastKit::AppGroup::standardStore();
    store->sync();
    const auto setting = OwlcrestUI::Appearance::stored(*store);
    if (setting != OwlcrestUI::Appearance::applied())
        OwlcrestUI::Appearance::apply(setting);
    watch();
}

void AppearanceFollower::watch()
{
    const QFileInfo file(NightcastKit::AppGroup::standardStore()->fileName());
    // The folder is made if the application has not yet written anything, so its first write is seen.
    QDir().mkpath(file.absolutePath());
    if (file.exists() && !m_watcher.files().contains(file.absoluteFilePath()))
        m_watcher.addPath(file.absoluteFilePath());
    if (!m_watcher.directories().contains(file.absolutePath()) && QFileInfo::exists(file.absolutePath()))
        m_watcher.addPath(file.absolutePath());
}

} // namespace NightcastMonitorWidget
