/*
 * Checks where a chart and its key are placed on a canvas, that the drawn pixels agree with that
 * placement, and that the images stay within a memory budget. Sizes are in logical units and
 * become pixels through a scale. Most expected numbers rest on the key being 212 units high when
 * drawn at the chart's own width, and shrinking in step with the chart. The copy tests go through
 * the same composing, with a canvas just large enough for both parts.
 */
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/key/LegendPainter.h"

#include <QColorSpace>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

// Lets an optional rectangle be used as a test data column, which needs a type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(std::optional<QRectF>)

namespace {

// A chart whose neighbouring pixels all differ, so any smoothing shows.
QImage checkerChart(int width, int height)
{
    QImage chart(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Each pixel differs from its left, right, upper and lower neighbours, so blending shifts
        // a colour and a shift by one pixel swaps them.
        for (int x = 0; x < width; ++x)
            chart.setPixel(x, y, (x + y) % 2 ? qRgb(255, 220, 0) : qRgb(20, 40, 160));
    }
    return chart;
}

QImage solidChart(int width, int height, QColor colour)
{
    QImage chart(width, height, QImage::Format_RGB32);
    chart.fill(colour);
    return chart;
}

// Takes a point in logical units and reads the device pixel that contains it: at ratio 2, the
// point (5, 3) is pixel (10, 6).
QColor pixelAt(const QImage& image, QPointF logical)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(logical.x() * dpr), int(logical.y() * dpr));
}

// Compares channel by channel and leaves out alpha. The tolerance absorbs rounding from scaling
// and from colours given as fractions.
bool near(QColor a, QColor b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestChartComposer : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void gapsAreEqualWithSpareHeight();
    void layoutEquality();
    void composeRefusesEmptyInput_data();
    void composeRefusesEmptyInput();
    void composePutsChartAndKeyWhereTheLayoutSays();
    void composeWithoutKeyCentresTheChart();
    void copyWithoutKeyIsTheSameImage();
    void copyWithKeyIsChartOverKeyAtScale2();
    void copyWithKeyKeepsToThePixelBudget_data();
    void copyWithKeyKeepsToThePixelBudget();
    void composeRefusesACanvasBeyondTheBudget();
    void affordableScale_data();
    void affordableScale();
    void keyNeverOutgrowsItsCanvas_data();
    void keyNeverOutgrowsItsCanvas();
};

// Rectangles count y upwards from the bottom edge: the key at y 0 is below the chart at y 212. In
// the composed image, whose rows run downwards, the chart is accordingly at the top.
void TestChartComposer::layout_data()
{
    QTest::addColumn<QSizeF>("chartSize");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("showKey");
    QTest::addColumn<QRectF>("chart");
    QTest::addColumn<std::optional<QRectF>>("key");

    // Canvas and chart are equally wide, so nothing is scaled, and 200 + 212 fills the height of
    // 412 without gaps.
    QTest::newRow("key fits exactly") << QSizeF(600, 200) << QSizeF(600, 412) << true
                                      << QRectF(0, 212, 600, 200) << std::optional(QRectF(0, 0, 600, 212));

    // At half width the chart is 100 high and the key 106, together 206 on a canvas of 100. Both
    // shrink by 100 / 206, about 0.485.
    const qreal f = 100.0 / 206.0;
    // The canvas width shrunk by f, so the chart keeps its 3:1 proportion.
    const qreal width = 300 * f;
    // The shrunk width is about 145.6, which leaves about 77.2 on either side.
    const qreal x = (300 - width) / 2;
    QTest::newRow("too low: shrunk, centred, no gaps")
        << QSizeF(600, 200) << QSizeF(300, 100) << true << QRectF(x, 106 * f, width, 100 * f)
        << std::optional(QRectF(x, 0, width, 106 * f));

    QTest::newRow("no key, spare height: centred") << QSizeF(600, 200) << QSizeF(600, 400) << false
                                                   << QRectF(0, 100, 600, 200) << std::optional<QRectF>();
    // A chart smaller than the canvas is enlarged: 300 x 100 becomes 600 x 200, with 50 left above
    // and below.
    QTest::newRow("no key, fitted width") << QSizeF(300, 100) << QSizeF(600, 300) << false
                                          << QRectF(0, 50, 600, 200) << std::optional<QRectF>();
    // Here the height decides: 200 shrinks to 50, so the width becomes 150 and 75 is left on
    // either side.
    QTest::newRow("no key, too low") << QSizeF(600, 200) << QSizeF(300, 50) << false << QRectF(75, 0, 150, 50)
                                     << std::optional<QRectF>();
    // 621 is half of 1242, so chart and key shrink to 146 and 106, which add up to the canvas
    // height of 252.
    QTest::newRow("key scales with the chart width")
        << QSizeF(1242, 292) << QSizeF(621, 252) << true << QRectF(0, 106, 621, 146)
        << std::optional(QRectF(0, 0, 621, 106));
}

void TestChartComposer::layout()
{
    QFETCH(QSizeF, chartSize);
    QFETCH(QSizeF, size);
    QFETCH(bool, showKey);
    QFETCH(QRectF, chart);
    QFETCH(std::optional<QRectF>, key);

    const auto placed = ChartComposer::layout(chartSize, size, showKey);
    QCOMPARE(placed.chart, chart);
    // Checks first whether there is a key at all, as reading an empty optional below would be
    // undefined.
    QCOMPARE(placed.key.has_value(), key.has_value());
    if (key)
        QCOMPARE(*placed.key, *key);
}

// Chart and key need 412 of the 500 units. The remaining 88 is split into three equal gaps of
// about 29.3: under the key, between the two and over the chart.
void TestChartComposer::gapsAreEqualWithSpareHeight()
{
    const auto placed = ChartComposer::layout(QSizeF(600, 200), QSizeF(600, 500), true);
    QVERIFY(placed.key);
    const QRectF key = *placed.key;
    const qreal below = key.y();
    const qreal between = placed.chart.y() - (key.y() + key.height());
    const qreal above = 500 - (placed.chart.y() + placed.chart.height());
    QCOMPARE(below, 88.0 / 3);
    QCOMPARE(between, below);
    QCOMPARE(above, below);
    QCOMPARE(key.size(), QSizeF(600, 212));
    QCOMPARE(placed.chart.size(), QSizeF(600, 200));
}

void TestChartComposer::layoutEquality()
{
    const QRectF chart(0, 0, 10, 10);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((ChartComposer::Layout{chart, std::nullopt}), (ChartComposer::Layout{chart, std::nullopt}));
    QVERIFY((ChartComposer::Layout{chart, std::nullopt}) != (ChartComposer::Layout{chart, chart}));
    QVERIFY((ChartComposer::Layout{chart, chart}) != (ChartComposer::Layout{chart, QRectF(0, 0, 10, 11)}));
}

// Each row has one input from which no image can be made. compose() must answer with no value, not
// with an empty image.
void TestChartComposer::composeRefusesEmptyInput_data()
{
    QTest::addColumn<QImage>("chart");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("scale");

    const QImage chart = solidChart(60, 20, Qt::red);
    QTest::newRow("zero canvas") << chart << QSizeF(0, 0) << qreal(2);
    QTest::newRow("zero canvas height") << chart << QSizeF(100, 0) << qreal(2);
    // Even at scale 2 this is just 0.8 of a pixel high.
    QTest::newRow("canvas under one pixel") << chart << QSizeF(100, 0.4) << qreal(2);
    QTest::newRow("negative canvas") << chart << QSizeF(-100, 50) << qreal(1);
    QTest::newRow("zero scale") << chart << QSizeF(100, 50) << qreal(0);
    QTest::newRow("null chart") << QImage() << QSizeF(100, 50) << qreal(2);
    QTest::newRow("chart without height")
        << QImage(60, 0, QImage::Format_RGB32) << QSizeF(100, 50) << qreal(2);
}

void TestChartComposer::composeRefusesEmptyInput()
{
    QFETCH(QImage, chart);
    QFETCH(QSizeF, size);
    QFETCH(qreal, scale);

    // Both ways are tried because the key adds height of its own and must not turn a refused
    // canvas into an accepted one.
    for (const bool showKey : {false, true}) {
        QCOMPARE(ChartComposer::compose(chart, Units::metric, showKey, size, scale,
                                        ChartComposer::Interpolation::high),
                 std::nullopt);
    }
}

// At half width the chart takes 100 units and the key 106 of the 300. The test samples the colours
// at points worked out from that, and checks the format and pixel ratio of the result.
void TestChartComposer::composePutsChartAndKeyWhereTheLayoutSays()
{
    const QColor chartColour(200, 30, 90);
    const QImage chart = solidChart(600, 200, chartColour);
    const auto composed = ChartComposer::compose(chart, Units::metric, true, QSizeF(300, 300), 2,
                                                 ChartComposer::Interpolation::high);
    QVERIFY(composed);
    QCOMPARE(composed->size(), QSize(600, 600));
    QCOMPARE(composed->devicePixelRatio(), 2.0);
    QCOMPARE(composed->deviceIndependentSize(), QSizeF(300, 300));
    QCOMPARE(composed->format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(composed->colorSpace() == QColorSpace(QColorSpace::SRgb));

    // Chart 100 high, key 106, and three black gaps of 94 / 3 from the top down.
    const qreal gap = 94.0 / 3;
    QCOMPARE(pixelAt(*composed, {150, gap / 2}), QColor(Qt::black));
    // The sample points keep a little inside the chart. Its top edge lies at 31.33 units, or 62.67
    // pixels, so the row on the edge may be a blend with the black around it.
    QCOMPARE(pixelAt(*composed, {1, gap + 2}), chartColour);
    QCOMPARE(pixelAt(*composed, {150, gap + 50}), chartColour);
    QCOMPARE(pixelAt(*composed, {298, gap + 98}), chartColour);
    QCOMPARE(pixelAt(*composed, {150, gap + 100 + gap / 2}), QColor(Qt::black));
    QCOMPARE(pixelAt(*composed, {150, 300 - gap / 2}), QColor(Qt::black));

    // The key is the 600-wide key at half size: its swatches sit at half their offsets.
    const qreal keyTop = 2 * gap + 100;
    const auto sections = Legend::sections(Units::metric);
    // This geometry is in the units of the 600-wide key; the points are halved below to reach the
    // canvas.
    const auto rows = LegendPainter::geometry(sections, 600);
    for (const int row : {0, 5}) {
        // The first and last swatch of a row are enough to show an error in either offset or
        // scale. The explicit type gives both list elements the same type, which the loop needs.
        for (const qsizetype cell : {qsizetype(0), rows[row].cells.size() - 1}) {
            const QRectF rect = rows[row].cells[cell];
            const auto rgb = sections[row].swatches[cell].rgb();
            const QColor expected = QColor::fromRgbF(rgb.red, rgb.green, rgb.blue);
            const QPointF inKey(rect.center().x(), rect.top() + 2);
            QVERIFY2(near(pixelAt(*composed, {inKey.x() / 2, keyTop + inKey.y() / 2}), expected),
                     qPrintable(sections[row].swatches[cell].id()));
        }
    }
    // The key's black title column is inside the key, not beside it.
    QCOMPARE(pixelAt(*composed, {5, keyTop + 3}), QColor(Qt::black));
}

void TestChartComposer::composeWithoutKeyCentresTheChart()
{
    const QImage chart = checkerChart(4, 2);
    const auto composed = ChartComposer::compose(chart, Units::metric, false, QSizeF(8, 8), 3,
                                                 ChartComposer::Interpolation::none);
    QVERIFY(composed);
    QCOMPARE(composed->size(), QSize(24, 24));
    // The chart becomes 8 x 4 with bands of 2 above and below; each chart pixel is a 6 x 6 block.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The upper band of 2 units is 6 pixels at scale 3, so the chart covers rows 6 to 17.
            // Pixel (13, 14), for example, shows chart pixel (2, 1).
            const bool inChart = y >= 6 && y < 18;
            const QRgb expected = inChart ? chart.pixel(x / 6, (y - 6) / 6) : qRgb(0, 0, 0);
            QCOMPARE(composed->pixel(x, y), expected);
        }
    }

    // Smooth scaling blends neighbouring chart pixels.
    const auto smooth = ChartComposer::compose(chart, Units::metric, false, QSizeF(8, 8), 3,
                                               ChartComposer::Interpolation::high);
    QVERIFY(smooth);
    // Columns 5 and 6 lie on either side of the border between the first two chart pixels. It is
    // enough if one of them has changed.
    QVERIFY(smooth->pixel(6, 9) != chart.pixel(1, 0) || smooth->pixel(5, 9) != chart.pixel(0, 0));
}

// Without a key nothing is drawn: the same cache key and the same pixel address show that the
// image data is shared, not copied.
void TestChartComposer::copyWithoutKeyIsTheSameImage()
{
    const QImage chart = checkerChart(600, 200);
    const auto copy = ChartCopy::image(chart, Units::imperial, false);
    QVERIFY(copy);
    QCOMPARE(copy->cacheKey(), chart.cacheKey());
    QCOMPARE(copy->constBits(), chart.constBits());
}

void TestChartComposer::copyWithKeyIsChartOverKeyAtScale2()
{
    const QImage chart = checkerChart(600, 200);
    const auto copy = ChartCopy::image(chart, Units::imperial, true);
    QVERIFY(copy);
    // The canvas is the chart's width by 200 + 212, and at scale 2 that gives 1200 x 824 pixels.
    QCOMPARE(copy->deviceIndependentSize(), QSizeF(600, 412));
    QCOMPARE(copy->size(), QSize(1200, 824));

    // Chart pixels doubled without smoothing.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 1200; ++x) {
            // A plain comparison keeps the loop over 480,000 pixels quick; the message is built
            // just for a pixel that differs.
            if (copy->pixel(x, y) != chart.pixel(x / 2, y / 2))
                QFAIL(qPrintable(u"chart pixel %1, %2 differs"_s.arg(x).arg(y)));
        }
    }
    // The key below, pixel for pixel as drawn on its own at scale 2.
    const QImage key = LegendPainter::render(Units::imperial, 600, 2);
    QCOMPARE(key.size(), QSize(1200, 424));
    // Images in different formats never compare equal, so the key is converted first. It starts at
    // row 400, right under the doubled chart.
    QCOMPARE(copy->copy(0, 400, 1200, 424), key.convertToFormat(copy->format()));
}

// The wanted scale is 2. A copy too large for that falls back to scale 1, and is refused if even
// that exceeds the budget.
void TestChartComposer::copyWithKeyKeepsToThePixelBudget_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pixelRatio"); // below 1, a small image stands for a large chart
    QTest::addColumn<qreal>("scale");      // 0: refused

    QTest::newRow("600 x 200 at scale 2") << QSize(600, 200) << 1.0 << 2.0;
    // At scale 2 its copy would take 141 MB.
    QTest::newRow("4000 x 2000 at scale 1") << QSize(4000, 2000) << 1.0 << 1.0;
    // 98 KB on the wire, 539 MB at scale 2, 135 MB at scale 1.
    QTest::newRow("8000 x 4000 refused") << QSize(800, 400) << 0.1 << 0.0;
}

void TestChartComposer::copyWithKeyKeepsToThePixelBudget()
{
    QFETCH(QSize, pixels);
    QFETCH(qreal, pixelRatio);
    QFETCH(qreal, scale);

    // The pixel ratio enlarges the logical size without using memory: 800 x 400 pixels at ratio
    // 0.1 count as 8000 x 4000 units.
    QImage chart = checkerChart(pixels.width(), pixels.height());
    chart.setDevicePixelRatio(pixelRatio);
    const QSizeF chartSize = chart.deviceIndependentSize();
    const auto copy = ChartCopy::image(chart, Units::metric, true);
    if (scale == 0) {
        QVERIFY(!copy);
        return;
    }
    QVERIFY(copy);
    QCOMPARE(copy->devicePixelRatio(), scale);
    // The key adds its full 212 units at either scale, since the scale changes the number of
    // pixels and not the logical size.
    QCOMPARE(copy->deviceIndependentSize(), QSizeF(chartSize.width(), chartSize.height() + 212));
    QVERIFY(qint64(copy->sizeInBytes()) <= ChartComposer::maxImageBytes);
}

void TestChartComposer::composeRefusesACanvasBeyondTheBudget()
{
    const QImage chart = checkerChart(60, 20);
    // At 4 bytes a pixel this canvas would take 144 million bytes. The one below takes 100 million
    // and is accepted, although the chart itself is tiny in both cases.
    QVERIFY(!ChartComposer::compose(chart, Units::metric, true, QSizeF(6000, 6000), 1,
                                    ChartComposer::Interpolation::none));
    QVERIFY(ChartComposer::compose(chart, Units::metric, true, QSizeF(5000, 5000), 1,
                                   ChartComposer::Interpolation::none));
}

void TestChartComposer::affordableScale_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("scale"); // 0: none

    QTest::newRow("widget, extra large") << QSizeF(764, 382) << 2.0;
    // At scale 2 this would be 8192 x 8192 pixels, about 268 million bytes; at scale 1 it is about
    // 67 million.
    QTest::newRow("largest snapshot: scale 1") << QSizeF(4096, 4096) << 1.0;
    // 8192 x 4096 pixels at 4 bytes each come to 134,217,728 bytes, which must still be allowed.
    // Lowering the budget below that breaks this row.
    QTest::newRow("just within at scale 2") << QSizeF(4096, 2048) << 2.0;
    QTest::newRow("beyond even at scale 1") << QSizeF(8000, 8000) << 0.0;
}

void TestChartComposer::affordableScale()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, scale);
    const auto affordable = ChartComposer::affordableScale(size, 2.0);
    // No affordable scale is mapped to 0, the value the rows use for it.
    QCOMPARE(affordable.value_or(0), scale);
}

// The expected scale is the canvas width over the chart width, times the canvas scale, and at most
// 2. It tells how many pixels the key's bitmap gets for one of its units.
void TestChartComposer::keyNeverOutgrowsItsCanvas_data()
{
    QTest::addColumn<QSizeF>("chart");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("keyScale");

    // The chart shrinks to 764 / 1242 of its width, so the key needs about 1.23 pixels a unit, not
    // 2.
    QTest::newRow("a chart in the widget")
        << QSizeF(1242, 292) << QSizeF(764, 382) << 2.0 << 764 * 2 / 1242.0;
    QTest::newRow("a copy at scale 2") << QSizeF(1242, 292) << QSizeF(1242, 504) << 2.0 << 2.0;
    QTest::newRow("a copy at scale 1") << QSizeF(4000, 2000) << QSizeF(4000, 2212) << 1.0 << 1.0;
    // The width alone would ask for 2000 / 300 * 2, about 13.3, but the key is not drawn finer
    // than 2.
    QTest::newRow("a large canvas stays at 2") << QSizeF(300, 100) << QSizeF(2000, 2000) << 2.0 << 2.0;
    // 519 bytes of PNG; its key at twice its width took 508 MB.
    QTest::newRow("150000 x 1 in the widget")
        << QSizeF(150000, 1) << QSizeF(764, 382) << 2.0 << 764 * 2 / 150000.0;
}

void TestChartComposer::keyNeverOutgrowsItsCanvas()
{
    QFETCH(QSizeF, chart);
    QFETCH(QSizeF, canvas);
    QFETCH(qreal, scale);
    QFETCH(qreal, keyScale);

    const qreal at = ChartComposer::keyScale(chart, canvas, scale);
    QVERIFY2(qAbs(at - keyScale) < 1e-9, qPrintable(QString::number(at)));
    // The key's bitmap is no larger than the canvas's.
    const qreal keyPixels = std::ceil(chart.width() * at) * std::ceil(212 * at);
    QVERIFY(keyPixels <= canvas.width() * scale * canvas.height() * scale);

    // And composing draws it there, in no time and little memory.
    QImage image = checkerChart(int(chart.width()), int(chart.height()));
    // The scale above is a calculation alone; this draws with the same sizes, so a key bitmap made
    // at the chart's full width would show up here as a failure or a long run.
    const auto composed =
        ChartComposer::compose(image, Units::metric, true, canvas, scale, ChartComposer::Interpolation::none);
    QVERIFY(composed);
}

// Starts a GUI application object first, which Qt needs for painting with fonts.
QTEST_MAIN(TestChartComposer)
#include "tst_chartcomposer.moc"
