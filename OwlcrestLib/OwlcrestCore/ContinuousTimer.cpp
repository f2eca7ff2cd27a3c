/*
 * Wraps a Linux timerfd in a Qt object: start() arms the descriptor, a socket notifier reports
 * when it becomes readable, and fire() consumes the expiration and emits timeout(). The active
 * flag and the notifier are switched together in start(), stop() and fire().
 */
#include "OwlcrestLib/OwlcrestCore/ContinuousTimer.h"

#include <QSocketNotifier>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace OwlcrestCore {

ContinuousTimer::ContinuousTimer(QObject* parent)
    : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        qFatal("timerfd_create(CLOCK_BOOTTIME) failed");
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ContinuousTimer::fire);
}

ContinuousTimer::~ContinuousTimer()
{
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(m_fd);
}

void ContinuousTimer::start(std::chrono::milliseconds interval)
{
    using namespace std::chrono;
    // A zero value would disarm the timer, so an interval of zero fires after one nanosecond.
    const auto total = std::max(duration_cast<nanoseconds>(interval), nanoseconds(1));
    itimerspec spec{};
    spec.it_value.tv_sec = duration_cast<seconds>(total).count();
    // 1500 ms gives 1 second and 500000000 nanoseconds. The untouched it_interval stays zero,
    // which makes the timer fire once.
    spec.it_value.tv_nsec = (total - duration_cast<seconds>(total)).count();
    ::timerfd_settime(m_fd, 0, &spec, nullptr);
    m_active = true;
    m_notifier->setEnabled(true);
}

void ContinuousTimer::stop()
{
    itimerspec spec{};
    ::timerfd_settime(m_fd, 0, &spec, nullptr);
    m_active = false;
    m_notifier->setEnabled(false);
}

void ContinuousTimer::fire()
{
    std::uint64_t expirations = 0;
    // The descriptor is non-blocking, so if there is no expiration to read this returns without
    // emitting.
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return;
    // State is cleared before the signal, so a slot may call start() again without having it
    // undone here.
    m_active = false;
    m_notifier->setEnabled(false);
    emit timeout();
}

} // namespace OwlcrestCore
