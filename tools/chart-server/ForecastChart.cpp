/*
 * Invents a repeatable forecast from a site key and a slot number, and paints it as a grid of
 * coloured blocks under a header and a time axis. chartPng runs the whole path: the site's name
 * and the random levels go into drawChart, and the image is encoded in memory. Levels are indexes
 * into the legend's swatches, and making and drawing both walk the legend's sections in the same
 * order, so list and section pair up by position. Geometry alone decides the layout, for drawing
 * and for blockRect alike.
 */
#include "tools/chart-server/ForecastChart.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/key/Legend.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace NightcastChartServer {

namespace {

// The forecast's colours are the key's own, so the application's key really explains the chart.
QList<NightcastKit::LegendSection> rows()
{
    return NightcastKit::Legend::sections(NightcastKit::Units::metric);
}

QColor colour(const NightcastKit::LegendSwatch& swatch)
{
    const auto rgb = swatch.rgb();
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The bound must be above zero, as it is the divisor. The remainder is taken unsigned, so a
    // bound of 3 gives 0, 1 or 2 and never a negative number.
    int below(int bound) { return int(next() % std::uint64_t(bound)); }

private:
    std::uint64_t m_state;
};

std::uint64_t seedFor(const QString& key, qint64 slot)
{
    std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
    for (const char byte : key.toUtf8()) {
        // char is signed on some platforms; without the cast, non-ASCII bytes would be
        // sign-extended there and give another seed.
        hash ^= std::uint8_t(byte);
        hash *= 0x100000001B3ull;
    }
    // Multiplying by an odd constant keeps different slots different modulo 2^64, so two slots of
    // one key never share a seed.
    return hash ^ (std::uint64_t(slot) * 0x9E3779B97F4A7C15ull);
}

// A slow random walk between `low` and `high`, so neighbouring hours look like weather, not noise.
QList<int> walk(Random& random, int low, int high)
{
    QList<int> levels;
    levels.reserve(forecastHours);
    // Needs high to be at least low. For 6 to 14, below(9) adds 0 to 8, so both ends can occur.
    int level = low + random.below(high - low + 1);
    for (int hour = 0; hour < forecastHours; ++hour) {
        // The level moves in about one hour of three, by one step, and a step past either end is
        // held there. The second draw happens only on a move, so the numbers used vary from row to
        // row.
        if (random.below(3) == 0)
            level = std::clamp(level + (random.below(2) == 0 ? -1 : 1), low, high);
        levels.append(level);
    }
    return levels;
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font(u"DejaVu Sans"_s);
    // The floor keeps small charts from asking for a size of zero, which Qt rejects.
    font.setPixelSize(std::max(6, pixels));
    font.setBold(bold);
    return font;
}

} // namespace

Forecast makeForecast(const QString& key, qint64 slot)
{
    // One generator serves all rows in turn, so adding a draw or reordering the rows changes the
    // levels of those that follow.
    Random random(seedFor(key, slot));
    const QDateTime slotStart = QDateTime::fromSecsSinceEpoch(slot * 1800, Qt::UTC);
    // A slot is a half hour counted from the epoch. Slot 3 begins at 01:30 and is moved back 30
    // minutes to 01:00, the same start as slot 2, though the seeds differ.
    Forecast forecast{slotStart.addSecs(-(slotStart.time().minute() * 60)), {}};
    const QList<NightcastKit::LegendSection> sections = rows();
    for (const NightcastKit::LegendSection& section : sections) {
        const int last = int(section.swatches.size()) - 1;
        // Temperatures stay in a plausible band of the key; every other row may use all of it.
        const bool temperature = section.title == u"Temperature"_s;
        // Since walk needs a valid range, the temperature section must have at least 7 swatches
        // and the others at least one.
        forecast.levels.append(temperature ? walk(random, 6, std::min(last, 14)) : walk(random, 0, last));
    }
    return forecast;
}

namespace {

struct Geometry
{
    double scale;
    int margin;
    int labelWidth;
    int headerHeight;
    int axisHeight;
    double blockWidth;
    int rowsTop;
    double rowHeight;
    int gap;

    // Members are initialised in the order they are declared, and later ones use earlier ones, so
    // that order matters. At 1242 x 292 the scale is 1, the margin 8, the label width 138, the
    // rows start at 66, and a row is 218 / 6 = 36.33 high. The 6 fixes the number of rows that
    // fit.
    explicit Geometry(QSize size)
        : scale(size.height() / 292.0)
        , margin(std::max(4, int(8 * scale)))
        , labelWidth(std::max(40, size.width() / 9))
        , headerHeight(int(48 * scale))
        , axisHeight(int(18 * scale))
        , blockWidth(double(size.width() - labelWidth - margin) / forecastHours)
        , rowsTop(headerHeight + axisHeight)
        , rowHeight(double(size.height() - rowsTop - margin) / 6)
        , gap(std::max(1, int(3 * scale)))
    {}

    QRect block(int row, int hour) const
    {
        // Each edge is rounded from the exact product, so errors do not add up across the hours.
        // At the default size hour 0 covers columns 138 to 158 and hour 1 starts at 160, leaving
        // one background column between.
        const int left = labelWidth + int(hour * blockWidth);
        const int right = labelWidth + int((hour + 1) * blockWidth) - 1;
        const int top = int(rowsTop + row * rowHeight);
        return QRect(left, top, right - left, int(rowHeight) - gap);
    }
};

} // namespace

QRect blockRect(QSize size, int row, int hour)
{
    return Geometry(size).block(row, hour);
}

QImage drawChart(const QString& title, const Forecast& forecast, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background must be filled before anything is
    // drawn.
    image.fill(QColor(16, 20, 28));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Geometry geometry(size);
    const double scale = geometry.scale;
    const int margin = geometry.margin;

    painter.setPen(Qt::white);
    painter.setFont(pixelFont(int(18 * scale), true));
    painter.drawText(QRect(margin, 0, size.width() - 2 * margin, int(28 * scale)),
                     Qt::AlignLeft | Qt::AlignBottom, title);
    painter.setPen(QColor(190, 198, 210));
    painter.setFont(pixelFont(int(11 * scale)));
    painter.drawText(QRect(margin, int(28 * scale), size.width() - 2 * margin, int(18 * scale)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     u"Forecast from "_s + forecast.start.toString(u"yyyy-MM-dd HH:mm"_s) +
                         u" UTC \u2013 made-up data from the local chart service"_s);

    // Hours every three blocks, the date where a day begins.
    painter.setFont(pixelFont(int(10 * scale)));
    for (int hour = 0; hour < forecastHours; hour += 3) {
        const QDateTime at = forecast.start.addSecs(hour * 3600);
        // With labels three hours apart, just one a day falls in hours 0 to 2, so each day gets
        // its date even when no label lands on midnight. From 07:00 the labels run 07, 10, 13, 16,
        // 19, 22, then the date at 01:00.
        const QString label = at.time().hour() < 3 ? at.toString(u"MM-dd"_s) : at.toString(u"HH"_s);
        const QRect under = geometry.block(0, hour);
        painter.drawText(QRectF(under.center().x() - 1.5 * geometry.blockWidth, geometry.headerHeight,
                                3 * geometry.blockWidth, geometry.axisHeight),
                         Qt::AlignCenter, label);
    }

    const QList<NightcastKit::LegendSection> sections = rows();
    for (qsizetype row = 0; row < sections.size() && row < forecast.levels.size(); ++row) {
        const QRect first = geometry.block(int(row), 0);
        painter.setPen(Qt::white);
        painter.setFont(pixelFont(int(11 * scale), true));
        painter.drawText(QRect(margin, first.top(), geometry.labelWidth - 2 * margin, first.height()),
                         Qt::AlignRight | Qt::AlignVCenter, sections[row].title);
        const auto& swatches = sections[row].swatches;
        const QList<int>& levels = forecast.levels[row];
        // Forecasts can come from any caller, so a level outside the section takes the nearest
        // end: with 10 swatches, 12 is drawn as 9.
        for (int hour = 0; hour < levels.size() && hour < forecastHours; ++hour)
            painter.fillRect(geometry.block(int(row), hour),
                             colour(swatches[std::clamp(levels[hour], 0, int(swatches.size()) - 1)]));
    }
    painter.end();
    return image;
}

QByteArray chartPng(const QString& key, qint64 slot, QSize size)
{
    const QImage image = drawChart(siteName(key), makeForecast(key, slot), size);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    image.save(&buffer, "PNG");
    return png;
}

QString siteName(const QString& key)
{
    const auto location = NightcastKit::Catalog::bundled().location(key);
    return location ? location->displayName() : key;
}

} // namespace NightcastChartServer
