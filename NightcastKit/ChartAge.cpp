/*
 * Turns the span between two moments into translated phrases: ago() picks the unit, and when()
 * puts the local day and time in front of its answer. The current moment is an argument, so no
 * clock is read here. QT_TRANSLATE_NOOP only marks the literals, and text() looks them up at run
 * time, so both must use the same context.
 */
#include "NightcastKit/ChartAge.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastKit::ChartAge {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("NightcastKit::ChartAge", source);
}

// Singular for one, plural otherwise, as in English and Spanish.
QString count(qint64 n, const char* one, const char* many)
{
    return n == 1 ? text(one) : text(many).arg(QLocale().toString(n));
}

} // namespace

QString ago(const QDateTime& then, const QDateTime& now)
{
    // Division truncates toward zero: 119 seconds give 1 minute, and a future time gives zero or
    // less, which the next test catches.
    const qint64 minutes = then.secsTo(now) / 60;
    if (minutes < 1)
        return text(QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "just now"));
    if (minutes < 60)
        return count(minutes, QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "1 minute ago"),
                     QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "%1 minutes ago"));
    const qint64 hours = minutes / 60;
    // 47 hours 59 minutes still counts as 47 hours; the first day count is 48 / 24 = 2.
    if (hours < 48)
        return count(hours, QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "1 hour ago"),
                     QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "%1 hours ago"));
    return count(hours / 24, QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "1 day ago"),
                 QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "%1 days ago"));
}

QString when(const QDateTime& then, const QDateTime& now)
{
    const QDateTime local = then.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QLocale locale;
    const QString time = locale.toString(local.time(), QLocale::ShortFormat);
    if (local.date() == today)
        return text(QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "today at %1 (%2)"))
            .arg(time, ago(then, now));
    const QString day =
        locale.toString(local.date(), local.date().year() == today.year() ? u"d MMM"_s : u"d MMM yyyy"_s);
    return text(QT_TRANSLATE_NOOP("NightcastKit::ChartAge", "%1 at %2 (%3)")).arg(day, time, ago(then, now));
}

} // namespace NightcastKit::ChartAge
