#pragma once

#include <QObject>

namespace NightcastKit {

// Tells the load loops when the computer woke from a suspend, through logind's PrepareForSleep signal on
// the system bus. Waits on the boot-time clock already end promptly when they came due during a suspend;
// this lets a retry that was not due yet go at once, as the network is usually back by then. Without a
// system bus nothing is reported. GUI thread only.
class SystemResume : public QObject
{
    Q_OBJECT

public:
    // Subscribes on first use.
    static SystemResume& instance();

    bool isWatching() const { return m_watching; }

public slots:
    // What logind reports: true just before a suspend, false after the resume. Public so that tests can
    // play a suspend.
    void prepareForSleep(bool sleeping);

signals:
    void resumed();

private:
    SystemResume();

    bool m_watching = false;
};

} // namespace NightcastKit
