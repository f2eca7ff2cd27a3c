#pragma once

#include <QObject>

namespace NightcastMonitorWidget {

// The widgets take the application's appearance (night vision above all) from the application's own
// store, and follow it while they run: the store is read again whenever the application writes it, so
// switching night vision on in the application turns the widgets red at once.
class AppearanceFollower : public QObject
{
    Q_OBJECT

public:
    explicit AppearanceFollower(QObject* parent = nullptr);

    // Reads the stored setting again and applies it when it changed.
    void follow();
};

} // namespace NightcastMonitorWidget
