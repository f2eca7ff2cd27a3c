#pragma once

#include "NightcastMonitorWidget/ChartConfigurationIntent.h"

#include <QLatin1String>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

namespace NightcastSupport {
class SettingsStore;
}

namespace NightcastMonitorWidget {

// The widget host's own store (<config>/larkspur/NightcastMonitorWidget.conf): its table. The record is an
// array "instances" (instances/size, then instances/<n>/ from 1) of widgets, each with id (text, required:
// a record without one, or repeating one, is dropped), siteKey and siteName (texts; none: the default
// site), showKey (boolean, on) and x, y (integers; none until the host has placed it).
namespace WidgetSettingsTable {
inline constexpr QLatin1String instances{"instances"};
inline constexpr QLatin1String id{"id"};
inline constexpr QLatin1String siteKey{"siteKey"};
inline constexpr QLatin1String siteName{"siteName"};
inline constexpr QLatin1String showKey{"showKey"};
inline constexpr QLatin1String x{"x"};
inline constexpr QLatin1String y{"y"};
// More widgets than a desktop holds; a damaged record must not keep the host busy for minutes.
inline constexpr int maxInstances = 32;
} // namespace WidgetSettingsTable

// One widget on the desktop: its identity, its configuration and where it stands.
struct WidgetInstance
{
    QString id;
    ChartConfigurationIntent configuration;
    // None until the host has placed it.
    std::optional<QPoint> position;

    friend bool operator==(const WidgetInstance&, const WidgetInstance&) = default;
};

// The host's record of its widgets, in the widget's own settings (organisation "larkspur", application
// "NightcastMonitorWidget"), apart from the store it shares with the application. What it cannot read
// back as a widget is dropped; a value that fails validation reads as its default.
class WidgetInstanceStore
{
public:
    // The widget's own settings.
    WidgetInstanceStore();
    // Settings kept in an INI file at `path`.
    explicit WidgetInstanceStore(const QString& path);
    ~WidgetInstanceStore();

    static constexpr int maxInstances = WidgetSettingsTable::maxInstances;

    static WidgetInstance makeInstance();

    // At most maxInstances records are read (the rest is ignored with one warning); a count that does not
    // read as a number reads as none.
    QList<WidgetInstance> load() const;
    // Replaces the record with `instances`, in their order.
    void save(const QList<WidgetInstance>& instances);

private:
    NightcastSupport::SettingsStore* m_store;
};

} // namespace NightcastMonitorWidget
