#pragma once

#include "NightcastKit/chart/ChartAge.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;

namespace NightcastMonitor {

// The chart window's status line: its text and, while a download runs, a small busy indicator. The
// text may hold an age ("3 hours ago"); the line asks for it again when it would read differently, and
// only while it is on screen: never while hidden or minimised, at once when shown again if it changed.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    QString text() const;
    // `changesAt`: when the text would next read differently (ChartAge::whenChangesAt); invalid: never. The
    // owner sets the text again when its window is restored from minimised.
    void setText(const QString& text, const QDateTime& changesAt = {});
    // The moment the line will next ask for its text, if it will.
    std::optional<QDateTime> ageTimerArmedFor() const { return m_ageTimer.armedFor(); }
    bool isBusy() const;
    void setBusy(bool busy);

signals:
    // The text's age changed; the owner recomputes the text.
    void ageChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shown, in a window that is not minimised: the line asks for its text only then.
    bool isOnScreen() const;
    void armAgeTimer();

    QLabel* m_label;
    QProgressBar* m_busy;
    QDateTime m_changesAt;
    NightcastKit::ChartAge::ChangeTimer m_ageTimer;
};

} // namespace NightcastMonitor
