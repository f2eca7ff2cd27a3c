#include "NightcastKit/chart/ChartAge.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace NightcastKit::ChartAge {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::ChartAge)
};

} // namespace

namespace {

constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 hourMs = 60 * minuteMs;
constexpr qint64 dayMs = 24 * hourMs;

} // namespace

QString ago(const QDateTime& then, const QDateTime& now)
{
    // agoChangesAt follows these steps.
    const qint64 minutes = then.msecsTo(now) / minuteMs;
    if (minutes < 1)
        return Texts::tr("just now");
    if (minutes < 60)
        return Texts::tr("%n minute(s) ago", nullptr, int(minutes));
    const qint64 hours = minutes / 60;
    if (hours < 48)
        return Texts::tr("%n hour(s) ago", nullptr, int(hours));
    // Each language's plural rule picks the form; English's comes from its plural-forms file.
    return Texts::tr("%n day(s) ago", nullptr, int(std::min<qint64>(hours / 24, INT_MAX)));
}

Moment moment(const QDateTime& then, const QDateTime& now)
{
    const QDateTime local = then.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QLocale locale;
    Moment parts;
    parts.today = local.date() == today;
    parts.time = locale.toString(local.time(), QLocale::ShortFormat);
    parts.ago = ago(then, now);
    if (!parts.today) {
        // The day's pattern is the language's own: German writes "1. Juni", not "1 Juni".
        const QString pattern = local.date().year() == today.year()
                                    //: A date of this year as a QLocale pattern: d day, MMM month ("19 Dec").
                                    ? Texts::tr("d MMM")
                                    //: A date of another year as a QLocale pattern ("19 Dec 2025").
                                    : Texts::tr("d MMM yyyy");
        parts.day = locale.toString(local.date(), pattern);
    }
    return parts;
}

QString when(const QDateTime& then, const QDateTime& now)
{
    const Moment parts = moment(then, now);
    if (parts.today)
        return Texts::tr("today at %1 (%2)").arg(parts.time, parts.ago);
    return Texts::tr("%1 at %2 (%3)").arg(parts.day, parts.time, parts.ago);
}

QDateTime agoChangesAt(const QDateTime& then, const QDateTime& now)
{
    if (!then.isValid() || !now.isValid())
        return {};
    const qint64 elapsed = then.msecsTo(now);
    // The age in its unit, rounded down, reads differently from the next whole unit on.
    const qint64 unit = elapsed < hourMs ? minuteMs : elapsed < 48 * hourMs ? hourMs : dayMs;
    return then.addMSecs(elapsed < minuteMs ? minuteMs : (elapsed / unit + 1) * unit);
}

QDateTime whenChangesAt(const QDateTime& then, const QDateTime& now)
{
    QDateTime next = agoChangesAt(then, now);
    if (!next.isValid())
        return next;
    // The date part depends on whether then's day is today and whether it is in this year: it changes
    // at the start of that day, of the day after, of its year and of the next year.
    const QDate thenDay = then.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    for (const QDate& day :
         {thenDay, thenDay.addDays(1), QDate(thenDay.year(), 1, 1), QDate(thenDay.year() + 1, 1, 1)}) {
        if (day > today)
            next = std::min(next, day.startOfDay());
    }
    return next;
}

ChangeTimer::ChangeTimer(QObject* parent)
    : QObject(parent)
    , m_fd(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (m_fd < 0)
        qFatal("ChartAge::ChangeTimer: timerfd_create failed: %s", std::strerror(errno));
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ChangeTimer::expire);
}

ChangeTimer::~ChangeTimer()
{
    delete m_notifier;
    ::close(m_fd);
}

void ChangeTimer::arm(const QDateTime& at)
{
    if (!at.isValid()) {
        stop();
        return;
    }
    if (m_armedFor == at)
        return;
    // An absolute time on the system clock: it fires when the clock reaches it, however the clock got
    // there. Setting it drops any expiry not read yet.
    const qint64 ms = std::max<qint64>(at.toMSecsSinceEpoch(), 1);
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    spec.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000 * 1000;
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr);
    m_armedFor = at;
}

void ChangeTimer::stop()
{
    const itimerspec disarmed{};
    ::timerfd_settime(m_fd, 0, &disarmed, nullptr);
    m_armedFor.reset();
}

std::optional<QDateTime> ChangeTimer::armedFor() const
{
    return m_armedFor;
}

void ChangeTimer::expire()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return; // stopped or armed again since the notifier woke up
    m_armedFor.reset();
    emit due();
}

} // namespace NightcastKit::ChartAge
