#pragma once

#include "NightcastMonitorWidget/ChartProvider.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"
#include "NightcastSupport/ContinuousTimer.h"

#include <QDateTime>
#include <QObject>
#include <optional>
#include <stop_token>

namespace NightcastMonitorWidget {

class WidgetWindow;

// Drives one widget the way a desktop's widget system drives a provider: the placeholder (or the site's
// stored chart) first, then a timeline, and a new timeline at the reload date it asked for, after "Try
// Again" and after its configuration changed. After a failed entry the next one comes after a back-off
// instead, or when the network comes back or the computer wakes (at most once a minute). The last entry stays
// on screen while the next one is being made. Entries are composed at the scale of the screen the window
// is on, and composed again when that scale changes.
class WidgetController : public QObject
{
    Q_OBJECT

public:
    WidgetController(WidgetInstance instance, ChartProvider provider, QObject* parent = nullptr);
    ~WidgetController() override;

    const WidgetInstance& instance() const { return m_instance; }
    WidgetWindow* window() const { return m_window.get(); }

    // Shows the window with the placeholder and asks for the first timeline.
    void start();
    // Asks for a new timeline now; one still running is abandoned.
    void reload();
    // Reloads at `at` on the boot-time clock, replacing the reload scheduled before; a time that has
    // passed reloads at once.
    void scheduleReload(const QDateTime& at);
    // Reloads when the configuration really changed.
    void setConfiguration(const ChartConfigurationIntent& configuration);
    // The shared store changed: a widget with no site of its own reloads when the default site is no
    // longer the one it shows or is loading.
    void followDefaultSite();

    bool isReloading() const { return m_reloading; }
    // Failed entries in a row since the last chart.
    int failures() const { return m_failures; }
    // When the current timeline asked to be reloaded; none before the first one arrives.
    std::optional<QDateTime> reloadDate() const { return m_reloadDate; }

signals:
    // The configuration or the position changed, so the host should record the instance again.
    void instanceChanged();
    // A timeline arrived and its entry is on screen.
    void entryShown();

private:
    void showTimeline(const ChartTimeline& timeline);
    // The entry on screen composed again at the window's scale, when it was composed at another.
    void matchScale();
    // The network came back or the computer woke: a failed entry is retried.
    // The network came back or the computer woke: a failed entry is retried, no sooner than a minute after
    // the last request.
    void retrySoon();

    WidgetInstance m_instance;
    ChartProvider m_provider;
    std::unique_ptr<WidgetWindow> m_window;
    NightcastSupport::ContinuousTimer m_reloadTimer;
    std::stop_source m_stop;
    quint64 m_generation = 0;
    bool m_reloading = false;
    int m_failures = 0;
    // When the last request started, in seconds on the boot-time clock.
    double m_lastRequest = 0;
    std::optional<QDateTime> m_reloadDate;
    // The site of the last request.
    QString m_requestedKey;
};

} // namespace NightcastMonitorWidget
