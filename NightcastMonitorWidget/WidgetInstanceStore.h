#pragma once

#include "NightcastMonitorWidget/ChartConfigurationIntent.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace NightcastMonitorWidget {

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

    // More widgets than a desktop holds; a damaged record must not keep the host busy for minutes.
    static constexpr int maxInstances = 32;

    static WidgetInstance makeInstance();

    // At most maxInstances records are read (the rest is ignored with one warning); a count that does not
    // read as a number reads as none.
    QList<WidgetInstance> load() const;
    // Replaces the record with `instances`, in their order.
    void save(const QList<WidgetInstance>& instances);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace NightcastMonitorWidget
