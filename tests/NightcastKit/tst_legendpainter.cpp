/*
 * Renders the legend key to images and compares their pixels with the colours, rectangles and
 * labels that the legend data call for. The pixel tests render at a width and scale, ask
 * geometry() for the same width and sample the image through the helpers below, which turn pixels
 * into colours, runs and bands. They share the layout figures 12 for padding, 92 for the title
 * column, 8 before the swatches and rows 28 high at a pitch of 32, so a change to the layout has
 * to be carried into them.
 */
#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/key/NightVision.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <algorithm>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastKit::LegendPainter::LabelContrast)

Q_DECLARE_METATYPE(NightcastKit::Units)

namespace {

// Rounds the 0 to 1 channels to 8 bits, so that the result can be compared for equality with a
// rendered pixel. Cutting off instead could turn 147.999 into 147 where the hex value says 148.
QColor swatchColour(const LegendSwatch& swatch)
{
    const auto rgb = swatch.rgb();
    return QColor(qRound(rgb.red * 255), qRound(rgb.green * 255), qRound(rgb.blue * 255));
}

// The pixel under a point given in the image's logical coordinates.
QColor pixelAt(const QImage& image, QPointF point)
{
    const qreal dpr = image.devicePixelRatio();
    // Cutting off picks the pixel that holds the point: at ratio 2, x 0.75 becomes 1.5 and so
    // pixel 1. toRgb() matters because QColor's equality also compares the colour model.
    return image.pixelColor(int(point.x() * dpr), int(point.y() * dpr)).toRgb();
}

bool isBlack(QColor c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

// Widths of the runs of non-black pixels along one pixel row, from x = `from` on.
QList<int> runWidths(const QImage& image, int y, int from)
{
    // Black pixels end a run and several in a row add nothing: black, red, red, black, black, red
    // gives 2 and 1.
    QList<int> widths;
    int run = 0;
    for (int x = from; x < image.width(); ++x) {
        if (isBlack(image.pixelColor(x, y))) {
            if (run > 0)
                widths.append(run);
            run = 0;
        } else {
            ++run;
        }
    }
    // A run that reaches the right edge has no black pixel after it to end it.
    if (run > 0)
        widths.append(run);
    return widths;
}

// Pixel rows inside `rect` (device pixels) that hold any pixel unlike `background`, grouped into bands.
QList<QPair<int, int>> inkBands(const QImage& image, const QRect& rect, QColor background)
{
    QList<QPair<int, int>> bands;
    int bandStart = -1;
    // Goes one row past the bottom, where the inner loop is skipped and ink stays false, so a band
    // that touches the last row is closed too. Ink on rows 5 to 8 and 11 to 13 gives (5, 8) and
    // (11, 13).
    for (int y = rect.top(); y <= rect.bottom() + 1; ++y) {
        bool ink = false;
        for (int x = rect.left(); y <= rect.bottom() && x <= rect.right() && !ink; ++x)
            ink = image.pixelColor(x, y).rgb() != background.rgb();
        if (ink && bandStart < 0)
            bandStart = y;
        if (!ink && bandStart >= 0) {
            bands.append({bandStart, y - 1});
            bandStart = -1;
        }
    }
    return bands;
}

// Takes the outer whole pixels of the scaled rectangle, then drops one on each side to leave out
// edge pixels that are only partly covered. At ratio 2, x from 112.3 to 141.7 becomes 224.6 to
// 283.4, so pixels 224 to 283, trimmed to 225 to 282.
QRect devicePixels(const QImage& image, const QRectF& logical)
{
    const qreal dpr = image.devicePixelRatio();
    const QRectF scaled(logical.topLeft() * dpr, logical.size() * dpr);
    return scaled.toAlignedRect().adjusted(1, 1, -1, -1);
}

} // namespace

class TestLegendPainter : public QObject
{
    Q_OBJECT

private slots:
    void panelIsWidthBy212_data();
    void panelIsWidthBy212();
    void swatchesCarryTheirColours_data();
    void swatchesCarryTheirColours();
    void cellsShareTheRowEqually_data();
    void cellsShareTheRowEqually();
    void labelTextIsDarkOrLightByTheRule_data();
    void labelTextIsDarkOrLightByTheRule();
    void fitLabel_data();
    void fitLabel();
    void longLabelWrapsAndShrinksInANarrowCell();
    void unitsChangeOnlyWindAndTemperatureLabels();
    void narrowWidthsDrawWhatFits_data();
    void narrowWidthsDrawWhatFits();
};

// swatchesCarryTheirColours_data() calls this as well, so a row added here runs in both tests.
void TestLegendPainter::panelIsWidthBy212_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("design width") << qreal(1242) << qreal(1);
    QTest::newRow("design width at scale 2") << qreal(1242) << qreal(2);
    QTest::newRow("600") << qreal(600) << qreal(1);
    QTest::newRow("600 at scale 2") << qreal(600) << qreal(2);
}

void TestLegendPainter::panelIsWidthBy212()
{
    QFETCH(qreal, width);
    QFETCH(qreal, scale);

    const QImage key = LegendPainter::render(Units::metric, width, scale);
    QCOMPARE(key.deviceIndependentSize(), QSizeF(width, 212));
    QCOMPARE(key.size(), QSize(qRound(width * scale), qRound(212 * scale)));
    QCOMPARE(key.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(key.colorSpace() == QColorSpace(QColorSpace::SRgb));

    // Painted into a larger white canvas, the key covers exactly its panel and leaves the rest alone.
    QImage canvas(QSize(int(width * scale) + 20, int(212 * scale) + 20), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before the painter opens, paint() works in logical units and the same
    // points serve at each scale.
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        LegendPainter::paint(painter, Units::metric, width);
    }
    QVERIFY(isBlack(pixelAt(canvas, {0.5, 0.5})));
    QVERIFY(isBlack(pixelAt(canvas, {width - 0.5, 211.5})));
    QCOMPARE(pixelAt(canvas, {width + 0.5, 100}), QColor(Qt::white));
    QCOMPARE(pixelAt(canvas, {width / 2, 212.5}), QColor(Qt::white));
}

void TestLegendPainter::swatchesCarryTheirColours_data()
{
    panelIsWidthBy212_data();
    // A key rendered smaller than its design: painting ignores an image's pixel ratio below 1.
    QTest::newRow("design width at half scale") << qreal(1242) << qreal(0.5);
}

void TestLegendPainter::swatchesCarryTheirColours()
{
    QFETCH(qreal, width);
    QFETCH(qreal, scale);

    const auto sections = Legend::sections(Units::imperial);
    const QImage key = LegendPainter::render(Units::imperial, width, scale);
    const auto rows = LegendPainter::geometry(sections, width);
    QCOMPARE(rows.size(), LegendLayout::rows);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QCOMPARE(rows[i].cells.size(), sections[i].swatches.size());
        for (qsizetype j = 0; j < rows[i].cells.size(); ++j) {
            const QRectF cell = rows[i].cells[j];
            const QColor expected = swatchColour(sections[i].swatches[j]);
            // Above the label, and in the inner padding beside it.
            QCOMPARE(pixelAt(key, {cell.center().x(), cell.top() + 1}), expected);
            QCOMPARE(pixelAt(key, {cell.left() + 1, cell.center().y()}), expected);
            QCOMPARE(pixelAt(key, {cell.right() - 1, cell.bottom() - 1}), expected);
        }
        // Black between the title column and the swatches, and in the gaps between rows.
        QVERIFY(isBlack(pixelAt(key, {12 + 92 + 4, rows[i].row.center().y()})));
        // For the first row this point lies at y 11 in the top padding, for the others in the gap
        // of 4 between rows.
        QVERIFY(isBlack(pixelAt(key, {rows[i].cells.first().center().x(), rows[i].row.top() - 1})));
    }
}

void TestLegendPainter::cellsShareTheRowEqually_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("design width") << qreal(1242);
    QTest::newRow("600") << qreal(600);
}

void TestLegendPainter::cellsShareTheRowEqually()
{
    QFETCH(qreal, width);

    const auto sections = Legend::sections(Units::metric);
    const QImage key = LegendPainter::render(Units::metric, width, 1);
    QMap<QString, int> narrowest;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        // Measured on the pixels just inside the top of the row, above any label.
        const int y = int(12 + i * 32 + 1);
        // Starts at x 110, two black pixels before the swatches. The count is right only if black
        // separates each pair of neighbours, as touching swatches would merge into one run.
        const QList<int> widths = runWidths(key, y, 12 + 92 + 8 - 2);
        QCOMPARE(widths.size(), sections[i].swatches.size());
        const auto [low, high] = std::minmax_element(widths.cbegin(), widths.cend());
        // Equal fractional widths fall on whole pixels, so cells may differ by one.
        QVERIFY2(*high - *low <= 1, qPrintable(sections[i].title));
        narrowest[sections[i].title] = *low;

        // The swatches start after the title column and end at the right padding; rows are 28 high.
        QVERIFY(isBlack(key.pixelColor(12 + 92 + 8 - 1, y)));
        QVERIFY(!isBlack(key.pixelColor(12 + 92 + 8, y)));
        QVERIFY(!isBlack(key.pixelColor(int(width) - 12 - 1, y)));
        QVERIFY(isBlack(key.pixelColor(int(width) - 12, y)));
        // y is one below the row's top. In the first row y is 13, so rows 12 to 39 are coloured
        // and 11 and 40 are black.
        QVERIFY(isBlack(key.pixelColor(12 + 92 + 8, y - 2)));
        QVERIFY(!isBlack(key.pixelColor(12 + 92 + 8, y + 26)));
        QVERIFY(isBlack(key.pixelColor(12 + 92 + 8, y + 27)));
    }
    QVERIFY(narrowest[u"Humidity"_s] < narrowest[u"Seeing"_s]);
}

void TestLegendPainter::labelTextIsDarkOrLightByTheRule_data()
{
    QTest::addColumn<LegendPainter::LabelContrast>("contrast");
    QTest::newRow("against the colours") << LegendPainter::LabelContrast::colours;
    QTest::newRow("against night vision's reds") << LegendPainter::LabelContrast::nightVision;
}

// Finds the darkest and the brightest grey in each cell. Text must reach its own end of the scale,
// while nothing may pass the background on the other side by more than 2. A cell with dark text on
// grey 251 needs a pixel below 40 and may have none above 253.
void TestLegendPainter::labelTextIsDarkOrLightByTheRule()
{
    QFETCH(LegendPainter::LabelContrast, contrast);
    const auto sections = Legend::sections(Units::metric);
    const QImage key = LegendPainter::render(Units::metric, 1242, 2, contrast);
    const auto rows = LegendPainter::geometry(sections, 1242);
    int darkCells = 0;
    int lightCells = 0;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        for (qsizetype j = 0; j < sections[i].swatches.size(); ++j) {
            const LegendSwatch& swatch = sections[i].swatches[j];
            // The trimmed edges keep the black around the cell out of the darkest value.
            const QRect area = devicePixels(key, rows[i].cells[j]);
            const int background = qGray(swatchColour(swatch).rgb());
            int darkest = 255;
            int brightest = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int gray = qGray(key.pixel(x, y));
                    darkest = std::min(darkest, gray);
                    brightest = std::max(brightest, gray);
                }
            }
            const QByteArray what = swatch.id().toUtf8();
            // Against the colours the swatch itself decides; for night vision the cell's red does,
            // compared with a threshold given as a share of 255. The dereference relies on
            // keyRed() having a value for each swatch colour, which the night vision tests assert.
            const bool dark = contrast == LegendPainter::LabelContrast::colours
                                  ? swatch.prefersDarkText()
                                  : *NightVision::keyRed(swatchColour(swatch).rgb()) >
                                        LegendPainter::darkLabelRedAtNight * 255;
            if (dark) {
                ++darkCells;
                QVERIFY2(darkest < 40, what.constData());
                QVERIFY2(brightest <= background + 2, what.constData());
            } else {
                ++lightCells;
                QVERIFY2(brightest > 215, what.constData());
                QVERIFY2(darkest >= background - 2, what.constData());
            }
        }
    }
    QVERIFY(darkCells > 0 && lightCells > 0);
}

void TestLegendPainter::fitLabel_data()
{
    QTest::addColumn<QString>("label");
    // The width, as a multiple of the label's own advance at full size.
    QTest::addColumn<qreal>("widthFactor");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shrunk");
    QTest::addColumn<bool>("cut");

    QTest::newRow("fits on one line") << u"Overcast"_s << qreal(1.2) << 1 << false << false;
    // At 0.8 of its length the label misses one line, but both parts fit at full size.
    QTest::newRow("wraps at a blank") << u"-40°F to -31°F"_s << qreal(0.8) << 2 << false << false;
    QTest::newRow("one word shrinks") << u"Transparent"_s << qreal(0.8) << 1 << true << false;
    // Excellent alone is wider than 0.55 of the whole label, so the split is not enough.
    QTest::newRow("two lines, then shrinks") << u"Excellent 5/5"_s << qreal(0.55) << 2 << true << false;
    QTest::newRow("too narrow even at 60 %") << u"95% to 100%"_s << qreal(0.2) << 2 << true << true;
    QTest::newRow("three words on two lines") << u"45% to 50%"_s << qreal(0.7) << 2 << false << false;
    QTest::newRow("empty") << QString() << qreal(1) << 0 << false << false;
}

void TestLegendPainter::fitLabel()
{
    QFETCH(QString, label);
    QFETCH(qreal, widthFactor);
    QFETCH(int, lines);
    QFETCH(bool, shrunk);
    QFETCH(bool, cut);

    const QFontMetricsF metrics(LegendPainter::labelFont());
    QCOMPARE(LegendPainter::labelFont().pixelSize(), 9);
    // An empty label has no advance, so the width is kept at 1 or more.
    const qreal width = std::max<qreal>(1, metrics.horizontalAdvance(label) * widthFactor);
    const auto fit = LegendPainter::fitLabel(label, width);

    QCOMPARE(fit.lines.size(), lines);
    QCOMPARE(fit.scale < 1, shrunk);
    QCOMPARE(fit.cut, cut);
    QVERIFY(fit.scale >= LegendLayout::minimumLabelScale);
    for (const QString& line : fit.lines)
        QVERIFY2(metrics.horizontalAdvance(line) * fit.scale <= width + 1e-6, qPrintable(line));
    // Joined by blanks, the lines must give the label back, so wrapping loses and reorders
    // nothing. A cut label shows it by an ellipsis at the end of its last line.
    if (!cut)
        QCOMPARE(fit.lines.join(u' '), label);
    else
        QVERIFY(fit.lines.last().endsWith(QChar(0x2026)));
}

void TestLegendPainter::longLabelWrapsAndShrinksInANarrowCell()
{
    // At 600 the humidity cells are about 29 wide: "95% to 100%" needs two lines and a smaller font.
    const auto sections = Legend::sections(Units::metric);
    const QImage key = LegendPainter::render(Units::metric, 600, 2);
    const auto rows = LegendPainter::geometry(sections, 600);
    // Section 4 is humidity; the comparison of the label guards this index.
    const LegendSwatch& swatch = sections[4].swatches.last();
    QCOMPARE(swatch.label, u"95% to 100%"_s);
    const QRectF cell = rows[4].cells.last();
    const auto fit = LegendPainter::fitLabel(swatch.label, cell.width() - 2 * LegendLayout::swatchPadding);
    QCOMPARE(fit.lines, (QStringList{u"95% to"_s, u"100%"_s}));
    QVERIFY(fit.scale < 1);
    QVERIFY(fit.scale >= LegendLayout::minimumLabelScale);

    // Two separate lines of ink, each at least as tall as a digit at 60 % of 9 px.
    const auto bands = inkBands(key, devicePixels(key, cell), swatchColour(swatch));
    QCOMPARE(bands.size(), 2);
    // Measured in logical units, hence the factor 2 for the render scale below; the 1 taken off
    // there allows for rounding.
    const qreal digitHeight = QFontMetricsF(LegendPainter::labelFont()).tightBoundingRect(u"0"_s).height();
    for (const auto& [top, bottom] : bands)
        QVERIFY(bottom - top + 1 >= digitHeight * LegendLayout::minimumLabelScale * 2 - 1);
}

void TestLegendPainter::unitsChangeOnlyWindAndTemperatureLabels()
{
    const QImage metric = LegendPainter::render(Units::metric, 1242, 1);
    const QImage imperial = LegendPainter::render(Units::imperial, 1242, 1);
    const auto sections = Legend::sections(Units::metric);
    const auto rows = LegendPainter::geometry(sections, 1242);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QRect rowPixels = rows[i].row.toAlignedRect().adjusted(-12, 0, 12, 0);
        const bool same = metric.copy(rowPixels) == imperial.copy(rowPixels);
        const bool dependsOnUnits = sections[i].title == u"Wind"_s || sections[i].title == u"Temperature"_s;
        // Works both ways: the wind and temperature rows must differ and the others must be
        // identical to the pixel.
        QCOMPARE(same, !dependsOnUnits);
        QCOMPARE(metric.copy(rows[i].title.toAlignedRect()), imperial.copy(rows[i].title.toAlignedRect()));
        for (const QRectF& cell : rows[i].cells) {
            QCOMPARE(pixelAt(metric, {cell.center().x(), cell.top() + 1}),
                     pixelAt(imperial, {cell.center().x(), cell.top() + 1}));
        }
    }
}

void TestLegendPainter::narrowWidthsDrawWhatFits_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("swatches");
    QTest::newRow("one pixel") << qreal(1) << false;
    QTest::newRow("inside the title column") << qreal(60) << false;
    // 12 + 92 + 8 + 12 = 124 leaves nothing for swatches; the 130 of the next row leaves 6.
    QTest::newRow("title column and paddings") << qreal(124) << false;
    QTest::newRow("room for thin seeing cells only") << qreal(130) << true;
    QTest::newRow("fractional") << qreal(333.3) << true;
}

void TestLegendPainter::narrowWidthsDrawWhatFits()
{
    QFETCH(qreal, width);
    QFETCH(bool, swatches);

    const QImage key = LegendPainter::render(Units::metric, width, 2);
    QVERIFY(!key.isNull());
    QCOMPARE(key.height(), 424);
    // At ratio 2 this is column 0, which exists even at width 1.
    QVERIFY(isBlack(pixelAt(key, {0.25, 100})));
    const auto rows = LegendPainter::geometry(Legend::sections(Units::metric), width);
    // Row 2 is seeing. Rows with too many entries for the width may have no cells, so the loop
    // below checks only what is there.
    QCOMPARE(rows[2].cells.isEmpty(), !swatches);
    for (const auto& row : rows) {
        for (const QRectF& cell : row.cells)
            QVERIFY(cell.right() <= width - LegendLayout::horizontalPadding + 1e-9);
    }
}

// Fonts and text drawing need a QGuiApplication, so the guiless main would not do.
QTEST_MAIN(TestLegendPainter)
#include "tst_legendpainter.moc"
