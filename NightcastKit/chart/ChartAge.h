#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;

namespace NightcastKit::ChartAge {

// How long ago, in words: "just now", "1 minute ago", "3 hours ago", "2 days ago". Whole units, rounded
// down; hours up to two days, days after that. A time in the future reads as just now.
QString ago(const QDateTime& then, const QDateTime& now);

// When and how long ago, in local time: "today at 10:57 (3 hours ago)", "19 Dec at 22:30 (12 hours
// ago)", with the year when it is not this year's.
QString when(const QDateTime& then, const QDateTime& now);

// when()'s parts, for a sentence that holds them whole: a translator sees "from today at %1 (%2)" and
// "from %1 at %2 (%3)" as sentences, where a preposition before a date differs from the one before "today"
// in many languages (Spanish "del 1 ene", German "vom 1. Jan.", but "de hoy", "von heute").
struct Moment
{
    bool today = false;
    QString day;  // "19 Dec", "30 Dec 2025"; empty when today
    QString time; // "22:30"
    QString ago;  // as ago()
};
Moment moment(const QDateTime& then, const QDateTime& now);

// The first moment after `now` at which ago(then, ·) reads differently: the next whole minute of the age
// below an hour, the next whole hour below two days, the next whole day after that (a `then` in the
// future: one minute after it). Invalid for an invalid `then`.
QDateTime agoChangesAt(const QDateTime& then, const QDateTime& now);

// The same for when(then, ·): the age's next change, or the local midnight before it at which the date
// part changes ("today" becomes "19 Dec", "30 Dec" gains its year on 1 January).
QDateTime whenChangesAt(const QDateTime& then, const QDateTime& now);

// Fires once, at a moment on the wall clock, for a shown age to be computed again: one wake-up per change
// of the text, none in between. The moment is held on the system clock itself, so a suspend or a change
// of the clock moves the wake-up with the text it is for. GUI thread only.
class ChangeTimer : public QObject
{
    Q_OBJECT

public:
    explicit ChangeTimer(QObject* parent = nullptr);
    ~ChangeTimer() override;

    // Arms for `at` (replacing what was armed), or stops for an invalid `at`. A moment already past fires
    // on the next pass of the event loop.
    void arm(const QDateTime& at);
    void stop();
    // The moment armed for, if it is.
    std::optional<QDateTime> armedFor() const;

signals:
    void due();

private:
    void expire();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::optional<QDateTime> m_armedFor;
};

} // namespace NightcastKit::ChartAge
