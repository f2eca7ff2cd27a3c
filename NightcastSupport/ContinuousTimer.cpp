#include "NightcastSupport/ContinuousTimer.h"

#include <QCoroSignal>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace NightcastSupport {

namespace {

// Far enough to mean "never" for a refresh schedule, small enough for any time_t.
constexpr double longestWait = 100.0 * 365 * 24 * 3600;

int openTimer()
{
    int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) // kernels without a boot-time timer still get a working, if suspend-blind, one
        fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        qFatal("ContinuousTimer: timerfd_create failed: %s", std::strerror(errno));
    return fd;
}

} // namespace

ContinuousTimer::ContinuousTimer(QObject* parent)
    : QObject(parent)
    , m_fd(openTimer())
    , m_notifier(new QSocketNotifier(m_fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &ContinuousTimer::expire);
}

ContinuousTimer::~ContinuousTimer()
{
    delete m_notifier;
    ::close(m_fd);
}

void ContinuousTimer::start(double seconds)
{
    arm(seconds);
    m_active = true;
}

void ContinuousTimer::stop()
{
    const itimerspec disarmed{};
    ::timerfd_settime(m_fd, 0, &disarmed, nullptr);
    // A disarmed timer may still have an expiry waiting to be read.
    std::uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_fd, &expirations, sizeof expirations);
    m_active = false;
}

void ContinuousTimer::arm(double seconds)
{
    const double wait = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, longestWait);
    const double whole = std::floor(wait);
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(whole);
    spec.it_value.tv_nsec = static_cast<long>((wait - whole) * 1e9);
    // A zero it_value disarms a timerfd, so "now" is one nanosecond away.
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    ::timerfd_settime(m_fd, 0, &spec, nullptr);
}

void ContinuousTimer::expire()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return; // stopped or restarted since the notifier woke up
    m_active = false;
    emit timeout();
}

QCoro::Task<bool> ContinuousTimer::sleep(double seconds, std::stop_token stop)
{
    if (stop.stop_requested())
        co_return false;

    ContinuousTimer timer;
    bool stopped = false;
    // The wake-up is queued so that the sleeper never resumes inside the caller's stop request. The
    // callback is unregistered (and waited for) before the timer goes away.
    const std::stop_callback wakeOnStop(stop, [&timer, &stopped] {
        QMetaObject::invokeMethod(
            &timer,
            [&timer, &stopped] {
                stopped = true;
                timer.stop();
                emit timer.timeout();
            },
            Qt::QueuedConnection);
    });
    timer.start(seconds);
    co_await qCoro(&timer, &ContinuousTimer::timeout);
    co_return !stopped;
}

double ContinuousTimer::now()
{
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace NightcastSupport
