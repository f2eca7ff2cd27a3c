#pragma once

#include "NightcastKit/chart/ChartAge.h"
#include "NightcastMonitorWidget/ChartEntry.h"

#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace NightcastMonitorWidget {

class BusyIndicator;

// Draws one entry on black: the composed chart stretched over the whole area (a stored chart with its
// age in a corner and a small "Try Again" button); or the site, the message and a "Try Again" button; or,
// with neither an image nor a message, a busy indicator. A click anywhere but a button opens the entry's
// site page on the chart service.
class ChartWidgetView : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        chart,
        error,
        busy,
    };

    explicit ChartWidgetView(ChartEntry entry = {}, QWidget* parent = nullptr);

    const ChartEntry& entry() const { return m_entry; }
    void setEntry(ChartEntry entry);
    State state() const;

    // Runs after RetryChartIntent when "Try Again" is pressed.
    std::function<void()> onRetry;
    // Opens the details page; the desktop's browser unless replaced.
    std::function<void(const QUrl&)> openURL;

    // The page a click opens for this entry's site at the current time.
    QUrl detailsURL() const;
    // When the age badge is next brought up to date, if it will be: when its text changes, while shown.
    std::optional<QDateTime> ageTimerArmedFor() const { return m_ageTimer.armedFor(); }

    // The view drawn into an image of `size` points at `scale` pixels per point, as it appears on screen.
    static QImage render(const ChartEntry& entry, QSize size, qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildErrorPage();
    QWidget* buildChartPage();
    void showAge();
    void retry();

    ChartEntry m_entry;
    QImage m_errorIcon;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_chartPage = nullptr;
    QWidget* m_errorPage = nullptr;
    QWidget* m_busyPage = nullptr;
    QLabel* m_siteNameLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_retryButton = nullptr;
    BusyIndicator* m_busyIndicator = nullptr;
    QLabel* m_ageBadge = nullptr;
    QPushButton* m_storedRetryButton = nullptr;
    NightcastKit::ChartAge::ChangeTimer m_ageTimer;
    bool m_pressed = false;
};

} // namespace NightcastMonitorWidget
