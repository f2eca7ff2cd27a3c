#include "NightcastKit/ChartAge.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastKit::ChartAge {

namespace {

QString count(qint64 n, const QString& one, const QString& many)
{
    return n == 1 ? u"1 "_s + one + u" ago"_s : QString::number(n) + u' ' + many + u" ago"_s;
}

} // namespace

QString ago(const QDateTime& then, const QDateTime& now)
{
    const qint64 minutes = then.secsTo(now) / 60;
    if (minutes < 1)
        return u"just now"_s;
    if (minutes < 60)
        return count(minutes, u"minute"_s, u"minutes"_s);
    const qint64 hours = minutes / 60;
    if (hours < 48)
        return count(hours, u"hour"_s, u"hours"_s);
    return count(hours / 24, u"day"_s, u"days"_s);
}

QString when(const QDateTime& then, const QDateTime& now)
{
    const QDateTime local = then.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QLocale locale;
    QString day;
    if (local.date() == today)
        day = u"today"_s;
    else if (local.date().year() == today.year())
        day = locale.toString(local.date(), u"d MMM"_s);
    else
        day = locale.toString(local.date(), u"d MMM yyyy"_s);
    return day + u" at "_s + locale.toString(local.time(), QLocale::ShortFormat) + u" ("_s + ago(then, now) +
           u")"_s;
}

} // namespace NightcastKit::ChartAge
