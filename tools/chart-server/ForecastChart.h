#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace NightcastChartServer {

// A made-up forecast: for each row of the colour key (cloud cover, transparency, seeing, wind, humidity,
// temperature), one swatch index per hour, so every block of the chart is a colour the key explains.
struct Forecast
{
    QDateTime start; // the first hour shown, UTC
    QList<QList<int>> levels;

    friend bool operator==(const Forecast&, const Forecast&) = default;
};

inline constexpr QSize defaultChartSize{1242, 292};
inline constexpr int forecastHours = 48;

// The same key and slot always give the same forecast; it starts at the hour that holds the slot.
Forecast makeForecast(const QString& key, qint64 slot);

// Where a chart of `size` draws the block of one row (0 to 5, in the key's order) and hour.
QRect blockRect(QSize size, int row, int hour);

// The chart of a forecast with `title` in its header.
QImage drawChart(const QString& title, const Forecast& forecast, QSize size = defaultChartSize);

// The PNG of a site's chart for a slot, with the site's name in the header (the key when the catalog
// does not know it). The same arguments give the same bytes.
QByteArray chartPng(const QString& key, qint64 slot, QSize size = defaultChartSize);

// The name shown for a site key: its display name in the catalog ("<site>, <region>"), else the key.
QString siteName(const QString& key);

} // namespace NightcastChartServer
