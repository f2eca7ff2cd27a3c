#include "NightcastKit/key/LegendPainter.h"

#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/NightVision.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace NightcastKit::LegendPainter {

namespace {

QString fontFamily()
{
    static const QString family = [] {
        const QString wanted = u"DejaVu Sans"_s;
        return QFontDatabase::hasFamily(wanted) ? wanted : QGuiApplication::font().family();
    }();
    return family;
}

QFont fontOfPixelSize(qreal size)
{
    QFont font(fontFamily());
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Normal);
    // Unhinted metrics scale linearly, so a shrunk label measures what it draws at any device scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Tolerance for comparing text advances against widths computed from them.
constexpr qreal epsilon = 1e-6;

// A label line shaped once: the glyphs and their positions do not depend on where or how large the line
// is drawn.
struct ShapedLine
{
    QList<QGlyphRun> runs;
    qreal advance = 0;
};

// Shaping is the slow part of drawing the key, and the labels are a small fixed set, so words are measured
// and lines shaped once per thread. Each cache stays small; a flood of other texts only empties it.
struct LabelCache
{
    QHash<QString, qreal> wordAdvances;
    QHash<QString, ShapedLine> lines;
};

LabelCache& labelCache()
{
    thread_local LabelCache cache;
    // Shaped glyphs hold font engines, which must be released while the GUI application still exists.
    static const bool releasedAtExit = [] {
        qAddPostRoutine([] { labelCache() = {}; });
        return true;
    }();
    Q_UNUSED(releasedAtExit);
    return cache;
}

constexpr qsizetype cacheLimit = 1024;

qreal wordAdvance(const QString& word)
{
    auto& advances = labelCache().wordAdvances;
    const auto found = advances.constFind(word);
    if (found != advances.constEnd())
        return *found;
    if (advances.size() > cacheLimit)
        advances.clear();
    const qreal advance = QFontMetricsF(labelFont()).horizontalAdvance(word);
    advances.insert(word, advance);
    return advance;
}

// Lines are measured word by word, so each word is shaped only once.
qreal lineAdvance(const QStringList& words)
{
    qreal advance = 0;
    for (const QString& word : words)
        advance += wordAdvance(word);
    if (words.size() > 1)
        advance += (words.size() - 1) * wordAdvance(u" "_s);
    return advance;
}

QStringList wrapWords(const QStringList& words, qreal width)
{
    QStringList lines;
    QStringList line;
    for (const QString& word : words) {
        QStringList candidate = line;
        candidate.append(word);
        if (!line.isEmpty() && lineAdvance(candidate) > width + epsilon) {
            lines.append(line.join(u' '));
            line = {word};
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.isEmpty())
        lines.append(line.join(u' '));
    return lines;
}

const ShapedLine& shapedLabelLine(const QString& text)
{
    auto& lines = labelCache().lines;
    const auto found = lines.constFind(text);
    if (found != lines.constEnd())
        return *found;
    if (lines.size() > cacheLimit)
        lines.clear();
    QTextLayout layout(text, labelFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLine shaped{layout.glyphRuns(), line.isValid() ? line.naturalTextWidth() : 0};
    return *lines.insert(text, std::move(shaped));
}

void drawLabel(QPainter& painter, const FittedLabel& fit, const QRectF& cell, qreal lineSpacing)
{
    if (fit.lines.isEmpty())
        return;
    painter.save();
    painter.translate(cell.center());
    painter.scale(fit.scale, fit.scale);
    qreal top = -fit.lines.size() * lineSpacing / 2;
    for (const QString& text : fit.lines) {
        const ShapedLine& line = shapedLabelLine(text);
        for (const QGlyphRun& run : line.runs)
            painter.drawGlyphRun(QPointF(-line.advance / 2, top), run);
        top += lineSpacing;
    }
    painter.restore();
}

} // namespace

QFont titleFont()
{
    return fontOfPixelSize(LegendLayout::titleFontSize);
}

QFont labelFont()
{
    return fontOfPixelSize(LegendLayout::labelFontSize);
}

QList<RowGeometry> geometry(const QList<LegendSection>& sections, qreal width)
{
    using namespace LegendLayout;
    const qreal swatchesLeft = horizontalPadding + titleWidth + columnSpacing;
    const qreal swatchesWidth = width - horizontalPadding - swatchesLeft;

    QList<RowGeometry> rows;
    rows.reserve(sections.size());
    qreal top = verticalPadding;
    for (const LegendSection& section : sections) {
        RowGeometry row;
        row.row =
            QRectF(horizontalPadding, top, std::max<qreal>(0, width - 2 * horizontalPadding), rowHeight);
        row.title = QRectF(horizontalPadding, top, titleWidth, rowHeight);
        const qsizetype count = section.swatches.size();
        if (count > 0) {
            const qreal cellWidth = (swatchesWidth - (count - 1) * swatchSpacing) / count;
            if (cellWidth > 0) {
                row.cells.reserve(count);
                for (qsizetype i = 0; i < count; ++i)
                    row.cells.append(
                        QRectF(swatchesLeft + i * (cellWidth + swatchSpacing), top, cellWidth, rowHeight));
            }
        }
        rows.append(row);
        top += rowHeight + rowSpacing;
    }
    return rows;
}

FittedLabel fitLabel(const QString& label, qreal width)
{
    FittedLabel fit;
    const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return fit;
    if (!(width > 0)) {
        fit.cut = true;
        return fit;
    }

    const QFontMetricsF metrics(labelFont());
    const auto advance = [&](qsizetype from, qsizetype to) {
        return lineAdvance(words.mid(from, to - from));
    };
    // The narrowest line width that holds the label on one line, or on two split at some blank.
    qreal needed = advance(0, words.size());
    for (qsizetype split = 1; split < words.size(); ++split)
        needed = std::min(needed, std::max(advance(0, split), advance(split, words.size())));

    const qreal maximumScale =
        LegendLayout::rowHeight / (LegendLayout::maximumLabelLines * metrics.lineSpacing());
    const qreal scale = std::min({qreal(1), maximumScale, width / needed});
    if (scale >= LegendLayout::minimumLabelScale) {
        fit.scale = scale;
        fit.lines = wrapWords(words, width / scale);
        return fit;
    }

    // Even the smallest size is too wide: keep two lines and elide what is left on the second.
    fit.scale = LegendLayout::minimumLabelScale;
    fit.cut = true;
    const qreal lineWidth = width / fit.scale;
    const QStringList wrapped = wrapWords(words, lineWidth);
    fit.lines.append(metrics.elidedText(wrapped.first(), Qt::ElideRight, lineWidth));
    if (wrapped.size() > 1) {
        const QString rest = wrapped.mid(1).join(u' ');
        fit.lines.append(metrics.elidedText(rest, Qt::ElideRight, lineWidth));
    }
    return fit;
}

namespace {

// Black or white on the cell as it will be seen. In night vision a cell shows its entry's red, which can
// fall on the other side of the threshold than the colour's luminance.
bool darkLabel(const LegendSwatch& swatch, const LegendSwatch::Rgb& rgb, LabelContrast contrast)
{
    if (contrast == LabelContrast::nightVision) {
        const auto red =
            NightVision::keyRed(qRgb(qRound(rgb.red * 255), qRound(rgb.green * 255), qRound(rgb.blue * 255)));
        if (red)
            return *red > darkLabelRedAtNight * 255;
    }
    return swatch.prefersDarkText();
}

} // namespace

void paint(QPainter& painter, Units units, qreal width, LabelContrast contrast)
{
    if (!(width > 0))
        return;
    const QRectF panel(0, 0, width, LegendLayout::height);
    const QList<LegendSection> sections = Legend::sections(units);
    const QList<RowGeometry> rows = geometry(sections, width);
    const QFont title = titleFont();
    const qreal labelLineSpacing = QFontMetricsF(labelFont()).lineSpacing();

    painter.save();
    painter.setClipRect(panel, Qt::IntersectClip);
    // Cells are filled without antialiasing so that neighbouring swatches meet on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(panel, Qt::black);

    for (qsizetype i = 0; i < sections.size(); ++i) {
        const LegendSection& section = sections[i];
        const RowGeometry& row = rows[i];
        painter.setFont(title);
        painter.setPen(Qt::white);
        painter.drawText(row.title, Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, section.title);

        for (qsizetype j = 0; j < row.cells.size(); ++j) {
            const LegendSwatch& swatch = section.swatches[j];
            const QRectF& cell = row.cells[j];
            const LegendSwatch::Rgb rgb = swatch.rgb();
            painter.fillRect(cell,
                             QColor(qRound(rgb.red * 255), qRound(rgb.green * 255), qRound(rgb.blue * 255)));
            const QRectF textArea =
                cell.adjusted(LegendLayout::swatchPadding, 0, -LegendLayout::swatchPadding, 0);
            painter.setPen(darkLabel(swatch, rgb, contrast) ? Qt::black : Qt::white);
            drawLabel(painter, fitLabel(swatch.label, textArea.width()), textArea, labelLineSpacing);
        }
    }
    painter.restore();
}

QImage render(Units units, qreal width, qreal scale, LabelContrast contrast)
{
    if (!(width > 0) || !(scale > 0))
        return {};
    const double pixelWidth = std::ceil(width * scale);
    const double pixelHeight = std::ceil(LegendLayout::height * scale);
    if (pixelWidth > std::numeric_limits<int>::max() || pixelHeight > std::numeric_limits<int>::max())
        return {};
    QImage image(int(pixelWidth), int(pixelHeight), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setColorSpace(QColorSpace::SRgb);
    // The panel covers whole pixels unless the width lands between two; only then is there an edge to clear.
    if (pixelWidth != width * scale || pixelHeight != LegendLayout::height * scale)
        image.fill(Qt::black);
    // Scaled by the painter rather than through the image's pixel ratio, which painting ignores below 1.
    QPainter painter(&image);
    if (!painter.isActive())
        return {};
    painter.scale(scale, scale);
    paint(painter, units, width, contrast);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace NightcastKit::LegendPainter
