#pragma once

#include "NightcastSupport/Setting.h"

#include <QLatin1String>
#include <QSizeF>
#include <QString>
#include <optional>

// The application's own store (AppGroup::standardStore(), <config>/larkspur/NightcastMonitor.conf): its
// table, every key once with its type, default and the rule a stored value must pass. The shell library's
// keys in the same file are in its own table (OwlcrestCore/ShellSettings.h); the widget reads only the
// shell's "appearance" from this store.
namespace NightcastKit::AppSettingsTable {

using NightcastSupport::Setting;

std::optional<QSizeF> parseChartSize(const QVariant& stored);
QVariant chartSizeToStored(const QSizeF& size);
std::optional<QString> parseManualPosition(const QVariant& stored);

// The pixel size of the last chart any window showed, as "{width, height}": the size a new window takes
// before its chart is there. The window's sizing rules still refuse a size no chart has.
inline constexpr Setting<QSizeF> lastChartSize{QLatin1String("lastChartSize"), QSizeF(1242, 292),
                                               &parseChartSize, &chartSizeToStored};
// "<latitude>,<longitude>" in decimal degrees (ManualPosition): Use My Location takes it instead of asking
// the location service. None stored: the location service answers.
inline constexpr Setting<QString> manualPosition{QLatin1String("manualPosition"), QLatin1String(""),
                                                 &parseManualPosition};
// The appearance that was chosen before night vision was switched on, so switching it off returns to it.
inline constexpr Setting<QString> appearanceBeforeNightVision{
    QLatin1String("appearanceBeforeNightVision"), QLatin1String("system"), &NightcastSupport::storedText};

// The open windows, for the next launch to bring back: "chartWindows/count" windows, each under
// "chartWindows/<i>/" with windowSiteKey (text; none: the default site), showsKey (boolean, off) and
// geometry (QWidget::saveGeometry() bytes); the overviews likewise under "overviewWindows/", with siteKeys
// (a JSON list of site keys), showsKey (boolean, on) and geometry.
namespace WindowRecord {
inline constexpr QLatin1String chartGroup{"chartWindows"};
inline constexpr QLatin1String overviewGroup{"overviewWindows"};
inline constexpr QLatin1String count{"count"};
inline constexpr QLatin1String windowSiteKey{"windowSiteKey"};
inline constexpr QLatin1String siteKeys{"siteKeys"};
inline constexpr QLatin1String showsKey{"showsKey"};
inline constexpr QLatin1String geometry{"geometry"};
// More windows than anyone works with; a damaged record must not open windows until memory runs out. A
// larger count restores this many, with one warning.
inline constexpr int maxChartWindows = 32;
// An overview holds up to twelve charts, so fewer of them.
inline constexpr int maxOverviewWindows = 8;
} // namespace WindowRecord

} // namespace NightcastKit::AppSettingsTable
