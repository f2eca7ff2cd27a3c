#pragma once

#include <QFileSystemWatcher>
#include <QObject>

namespace NightcastMonitorWidget {

// The widgets take the application's appearance (night vision above all) from the application's own
// store, and follow it while they run: the file is watched, so switching night vision on in the
// application turns the widgets red at once.
class AppearanceFollower : public QObject
{
    Q_OBJECT

public:
    explicit AppearanceFollower(QObject* parent = nullptr);

    // Reads the stored setting again and applies it when it changed.
    void follow();

private:
    void watch();

    QFileSystemWatcher m_watcher;
};

} // namespace NightcastMonitorWidget
