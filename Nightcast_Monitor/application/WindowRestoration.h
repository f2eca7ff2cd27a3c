#pragma once

#include "NightcastKit/settings/AppSettings.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/overview/OverviewWindow.h"

#include <QByteArray>
#include <QList>

class QSettings;

namespace NightcastMonitor {

// One chart window as it was left: its own values and where it stood on screen.
struct RestorableWindow
{
    ChartWindowState state;
    // WindowGeometry::save() of the window (QWidget::saveGeometry() in records of earlier versions); empty
    // lets the window place itself.
    QByteArray geometry;

    friend bool operator==(const RestorableWindow&, const RestorableWindow&) = default;
};

// One overview window as it was left: its sites in their order, its key, where it stood.
struct RestorableOverview
{
    OverviewWindowState state;
    QByteArray geometry;

    friend bool operator==(const RestorableOverview&, const RestorableOverview&) = default;
};

// The open chart windows, kept in the application's own store so that the next launch brings them back,
// each with its own site and key setting.
namespace WindowRestoration {

// More windows than anyone works with; a damaged record must not open windows until memory runs out.
inline constexpr int maxWindows = NightcastKit::AppSettingsTable::WindowRecord::maxChartWindows;
inline constexpr int maxOverviews = NightcastKit::AppSettingsTable::WindowRecord::maxOverviewWindows;

// The windows recorded in `store`, front to back as they were recorded, at most maxWindows of them (the
// rest is ignored with one warning); none when nothing is recorded or the count does not read as one.
QList<RestorableWindow> load(const QSettings& store);

// Replaces what `store` holds with `windows` and writes it through at once, so a crash loses nothing.
void save(QSettings& store, const QList<RestorableWindow>& windows);

// The same for the overview windows, kept beside the chart windows, at most maxOverviews of them; a stored
// set is read back through OverviewValues::validSites.
QList<RestorableOverview> loadOverviews(const QSettings& store);
void saveOverviews(QSettings& store, const QList<RestorableOverview>& windows);

} // namespace WindowRestoration

} // namespace NightcastMonitor
