#pragma once

#include <QObject>
#include <chrono>
#include <memory>

class QSocketNotifier;

namespace OwlcrestCore {

// A single-shot timer on the boot-time clock, which keeps counting while the computer sleeps and fires
// promptly after a wake if it came due meanwhile. Main-thread objects only, like any QObject timer.
class ContinuousTimer : public QObject
{
    Q_OBJECT

public:
    explicit ContinuousTimer(QObject* parent = nullptr);
    ~ContinuousTimer() override;

    // Starts (or restarts) the countdown.
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void timeout();

private:
    void fire();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_active = false;
};

} // namespace OwlcrestCore
