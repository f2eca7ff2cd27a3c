#pragma once

#include <QCoroTask>
#include <QObject>
#include <stop_token>

class QSocketNotifier;

namespace NightcastSupport {

// A single-shot timer on the boot-time clock, which keeps counting while the computer sleeps, so a wait
// that came due during a suspend ends promptly after wake instead of being stretched by the suspend. It
// needs an event loop on its thread.
class ContinuousTimer : public QObject
{
    Q_OBJECT

public:
    explicit ContinuousTimer(QObject* parent = nullptr);
    ~ContinuousTimer() override;

    // Fires timeout() once, `seconds` from now; zero, negative or NaN fires on the next pass of the event
    // loop. Starting again replaces the pending time.
    void start(double seconds);
    void stop();
    bool isActive() const { return m_active; }

    // Suspends the calling coroutine for `seconds`. Returns true when the time was slept through, false
    // when `stop` was requested first (at once when it already was); a stop is not an error.
    static QCoro::Task<bool> sleep(double seconds, std::stop_token stop = {});

    // Seconds on the clock the timer counts on, from an arbitrary start; for measuring spans that may
    // include a suspend.
    static double now();

signals:
    void timeout();

private:
    void arm(double seconds);
    void expire();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_active = false;
};

} // namespace NightcastSupport
