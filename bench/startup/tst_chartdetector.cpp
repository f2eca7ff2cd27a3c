/*
 * Draws fake screens and checks whether the bench's pixel count takes them for a visible chart.
 * The data rows pair a screen image with the expected verdict; the test then builds a signature
 * from one fixed slot's chart, counts the screen's pixels against it and compares the verdict.
 * Since the signature does not change between rows, a row varies only in what is on screen.
 */
#include "bench/startup/ChartDetector.h"
#include "tools/chart-server/ForecastChart.h"

#include <QPainter>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using StartupBench::ChartSignature;

namespace {

constexpr qint64 slot = 985'000;
const QColor windowGrey(239, 239, 239);

QImage chartOfSlot(qint64 at)
{
    return NightcastChartServer::drawChart(u"Minneapolis, Minnesota"_s,
                                           NightcastChartServer::makeForecast(u"Minneapolis"_s, at));
}

// A window's pixels: a grey frame, toolbar and margin around whatever `paint` draws at (20, 100).
QImage window(const std::function<void(QPainter&)>& paint)
{
    QImage image(1300, 440, QImage::Format_RGB32);
    image.fill(windowGrey);
    QPainter painter(&image);
    // Smooth scaling blends neighbouring pixels, so the scaled rows hold mixed colours as well as
    // fewer pixels. Unscaled drawing is unaffected.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(20, 100);
    paint(painter);
    return image;
}

} // namespace

class TestChartDetector : public QObject
{
    Q_OBJECT

private slots:
    void recognisesTheChart_data();
    void recognisesTheChart();
};

void TestChartDetector::recognisesTheChart_data()
{
    QTest::addColumn<QImage>("screen");
    QTest::addColumn<bool>("showsChart");

    const QImage chart = chartOfSlot(slot);
    const QRect area(QPoint(0, 0), chart.size());
    QTest::newRow("the chart alone") << chart << true;
    QTest::newRow("the chart in a window") << window([&](QPainter& p) { p.drawImage(0, 0, chart); }) << true;
    QTest::newRow("the next slot's chart")
        << window([&](QPainter& p) { p.drawImage(0, 0, chartOfSlot(slot + 1)); }) << true;
    // Three quarters of each side leaves 0.75 * 0.75, about 56% of the area, and must still count.
    // Half of each side leaves 25% and must not.
    QTest::newRow("at three quarters") << window([&](QPainter& p) {
        p.drawImage(QRectF(0, 0, area.width() * 0.75, area.height() * 0.75), chart);
    }) << true;
    QTest::newRow("at half size") << window([&](QPainter& p) {
        p.drawImage(QRectF(0, 0, area.width() * 0.5, area.height() * 0.5), chart);
    }) << false;
    // The colour key under a chart that is not there yet: the key's colours, none of the chart's background.
    QTest::newRow("the key's colours alone") << window([&](QPainter& p) {
        const QList<QRgb> palette = StartupBench::keyPalette();
        // Integer division can leave a few grey columns at the right edge.
        const int width = area.width() / int(palette.size());
        for (int i = 0; i < palette.size(); ++i)
            p.fillRect(i * width, 0, width, area.height(), QColor(palette.at(i)));
    }) << false;
    QTest::newRow("the chart's background alone")
        << window([&](QPainter& p) { p.fillRect(area, chart.pixel(area.bottomRight())); }) << false;
    QTest::newRow("mostly covered by another window") << window([&](QPainter& p) {
        p.drawImage(0, 0, chart);
        // Moving the top edge down by a quarter of the height leaves just the chart's top quarter
        // visible.
        p.fillRect(area.adjusted(0, area.height() / 4, 0, 0), windowGrey);
    }) << false;
    QTest::newRow("an empty window") << window([](QPainter&) {}) << false;
}

void TestChartDetector::recognisesTheChart()
{
    QFETCH(QImage, screen);
    QFETCH(bool, showsChart);
    const ChartSignature signature = ChartSignature::fromChart(chartOfSlot(slot));
    // With a tiny minimum the negative rows would prove little, so the threshold itself is checked
    // first.
    QVERIFY(signature.minimumPalettePixels() > 10'000);
    QCOMPARE(StartupBench::showsChart(StartupBench::countPixels(screen, signature), signature), showsChart);
}

QTEST_MAIN(TestChartDetector)
#include "tst_chartdetector.moc"
