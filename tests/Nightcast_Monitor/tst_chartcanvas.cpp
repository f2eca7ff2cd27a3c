/*
 * Checks what the chart canvas shows, where it places it and which colours it paints as its model
 * goes from nothing to a chart or an error. The tests feed the model directly with a generated PNG
 * or with bytes that are no image, so neither server nor download is involved. They then read the
 * visible view, the geometry and pixels of a grabbed picture. The expected sizes come from a chart
 * of 1242 by 292 with a key 212 high below it, both scaled by the same factor. The canvas works on
 * a model it is given by pointer, so each test declares the model first and it outlives the
 * canvas.
 */
#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/LegendPainter.h"
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/LegendView.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// The two colours lie far apart in red and green, well beyond the tolerance of near(), so one
// can't pass for the other.
const QColor leftColour(200, 40, 40);
const QColor rightColour(30, 160, 60);

// A chart of the service's usual size: left half one colour, right half another.
ChartImage twoColourChart()
{
    QImage image(1242, 292, QImage::Format_RGB32);
    image.fill(leftColour);
    // The temporary painter ends with this statement, so the drawing is complete before the image
    // is encoded.
    QPainter(&image).fillRect(621, 0, 621, 292, rightColour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named. PNG is lossless and keeps
    // the colours exact for the later pixel checks.
    image.save(&buffer, "PNG");
    return {png, QDateTime::currentDateTimeUtc()};
}

// The bytes are not empty and the time is valid, so the model can reject this only by failing to
// decode it.
ChartImage notAnImage()
{
    return {QByteArrayLiteral("<html>not a chart</html>"), QDateTime::currentDateTimeUtc()};
}

// The tolerance applies to each channel and absorbs rounding from scaling and colour conversion:
// 200 against 203 passes, 200 against 204 does not. Alpha is not compared.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Both the name and the type must match; otherwise the result is null, as for the placeholder
// before the first failure.
template<typename T> T* child(const QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Which of the three chart views is on screen; the failure placeholder exists only once needed.
QString shownView(const ChartCanvas& canvas)
{
    // The names of all visible views are joined, so two at once give
    // "chartImageView,chartLoadingView" and fail a comparison with either one. isVisible() also
    // depends on the parents, so the canvas must be shown before this is called.
    QStringList shown;
    for (const char* name : {"chartImageView", "chartUnavailableView", "chartLoadingView"}) {
        if (const auto* view = child<QWidget>(canvas, name); view && view->isVisible())
            shown.append(QString::fromLatin1(name));
    }
    return shown.join(u',');
}

} // namespace

class TestChartCanvas : public QObject
{
    Q_OBJECT

private slots:
    void loadingUntilTheFirstChartOrError();
    void errorWithoutChartShowsUnavailable();
    void laterFailureKeepsTheChart();
    void chartAndKeyScaleTogether();
    void keyOnAddsItUnderTheChart();
    void legendViewPaintsTheKeyScaledToItsWidth();
};

void TestChartCanvas::loadingUntilTheFirstChartOrError()
{
    ChartModel model;
    ChartCanvas canvas(&model, true, Units::metric);
    canvas.resize(621, 252);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    QCOMPARE(shownView(canvas), u"chartLoadingView"_s);
    QCOMPARE(child<QLabel>(canvas, "chartLoadingLabel")->text(), u"Loading chart"_s);
    const auto* busy = child<QProgressBar>(canvas, "chartLoadingIndicator");
    // An equal minimum and maximum of 0 is how QProgressBar shows activity without a percentage.
    QCOMPARE(busy->minimum(), 0);
    QCOMPARE(busy->maximum(), 0);

    // The view is checked right after apply() without running the event loop, so the canvas has to
    // react within the call.
    QVERIFY(model.apply(twoColourChart()));
    QCOMPARE(shownView(canvas), u"chartImageView"_s);
}

void TestChartCanvas::errorWithoutChartShowsUnavailable()
{
    ChartModel model;
    ChartCanvas canvas(&model, false, Units::metric);
    canvas.resize(1242, 292);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    QVERIFY(!model.apply(notAnImage()));
    QVERIFY(model.errorMessage().has_value());
    QCOMPARE(shownView(canvas), u"chartUnavailableView"_s);
    QCOMPARE(child<QLabel>(canvas, "chartUnavailableTitle")->text(), u"Chart unavailable"_s);
    const auto* message = child<QLabel>(canvas, "chartErrorMessage");
    QCOMPARE(message->text(), *model.errorMessage());
    // As plain text, a message that contains markup is shown literally and not rendered.
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(canvas, "chartRetryHint")->text(),
             u"If you want to retry loading it choose View > Reload Chart (Ctrl+R)."_s);
    const auto* icon = child<QLabel>(canvas, "chartUnavailableIcon");
    QVERIFY(icon->isVisible());
    QVERIFY(!icon->pixmap().isNull());

    // A short window keeps the texts and drops the icon.
    canvas.resize(332, 78);
    // The size change may reach the layout only through the event loop, hence the polling.
    QTRY_VERIFY(!icon->isVisible());
    QVERIFY(child<QLabel>(canvas, "chartErrorMessage")->isVisible());

    // The first good chart replaces the placeholder.
    QVERIFY(model.apply(twoColourChart()));
    QCOMPARE(shownView(canvas), u"chartImageView"_s);
}

void TestChartCanvas::laterFailureKeepsTheChart()
{
    ChartModel model;
    ChartCanvas canvas(&model, false, Units::imperial);
    canvas.resize(621, 146);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QVERIFY(model.apply(twoColourChart()));

    // The model now holds an image and an error together, and the image decides what is shown.
    QVERIFY(!model.apply(notAnImage()));
    QVERIFY(model.errorMessage().has_value());
    QVERIFY(!model.image().isNull());
    QCOMPARE(shownView(canvas), u"chartImageView"_s);
    const QImage shown = canvas.grab().toImage();
    // At 621 wide the colours meet at 310.5, so this point lies in the left half. It proves that
    // the old chart is still painted, not merely that its view is visible.
    QVERIFY(near(shown.pixelColor(150, 70), leftColour));
}

void TestChartCanvas::chartAndKeyScaleTogether()
{
    ChartModel model;
    // The chart is applied before the canvas exists, so the canvas must take up the model's
    // present state when it is built.
    QVERIFY(model.apply(twoColourChart()));
    ChartCanvas canvas(&model, true, Units::metric);
    // Half the chart's width: the chart is 146 high and the key 106.
    canvas.resize(621, 252);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    QCOMPARE(child<QWidget>(canvas, "chartImageView")->geometry(), QRect(0, 0, 621, 146));
    auto* key = child<LegendView>(canvas, "chartKeyView");
    QCOMPARE(key->geometry(), QRect(0, 146, 621, 106));
    // The key is laid out for 1242 whatever the widget's width, then scaled: 621 / 1242 = 0.5,
    // which turns 212 into 106.
    QCOMPARE(key->keyWidth(), 1242.0);
    QCOMPARE(canvas.heightForWidth(621), 252);

    const QImage shown = canvas.grab().toImage();
    QCOMPARE(shown.size(), QSize(621, 252));
    QVERIFY(near(shown.pixelColor(150, 70), leftColour));
    QVERIFY(near(shown.pixelColor(470, 70), rightColour));
    // These two points sit about five pixels either side of the colour border at 310.5, clear of
    // blended columns, and close to the top and bottom edges. A chart that was shifted or didn't
    // fill its area would miss them.
    QVERIFY(near(shown.pixelColor(305, 2), leftColour));
    QVERIFY(near(shown.pixelColor(316, 143), rightColour));

    // The key's swatches sit at half their positions in a 1242-wide key.
    const auto sections = Legend::sections(Units::metric);
    const auto rows = LegendPainter::geometry(sections, 1242);
    for (const int row : {0, 3, 5}) {
        // The first and last cells of a row are enough to reveal a wrong scale, as an error grows
        // towards the right end.
        for (const qsizetype cell : {qsizetype(0), rows[row].cells.size() - 1}) {
            const QRectF rect = rows[row].cells[cell];
            const auto rgb = sections[row].swatches[cell].rgb();
            // The key's coordinates are halved, then moved down by the chart's 146. A cell centred
            // at x 400 with its top at 20 is sampled at (200, 157), one pixel below its upper
            // edge.
            const QPoint at(int(rect.center().x() / 2), 146 + int((rect.top() + 2) / 2));
            QVERIFY2(near(shown.pixelColor(at), QColor::fromRgbF(rgb.red, rgb.green, rgb.blue)),
                     qPrintable(sections[row].swatches[cell].id()));
        }
    }
    QCOMPARE(shown.pixelColor(3, 146 + 3), QColor(Qt::black));
}

void TestChartCanvas::keyOnAddsItUnderTheChart()
{
    ChartModel model;
    QVERIFY(model.apply(twoColourChart()));
    ChartCanvas canvas(&model, false, Units::metric);
    canvas.resize(621, 252);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    auto* chart = child<QWidget>(canvas, "chartImageView");
    auto* key = child<LegendView>(canvas, "chartKeyView");

    // Without the key the chart is centred in the spare height.
    QVERIFY(!key->isVisible());
    // The spare height is 252 - 146 = 106, and half of it, 53, lies above the chart.
    QCOMPARE(chart->geometry(), QRect(0, 53, 621, 146));
    QCOMPARE(canvas.heightForWidth(621), 146);
    QCOMPARE(canvas.sizeHint(), QSize(1242, 292));

    canvas.setShowsKey(true);
    QVERIFY(key->isVisible());
    QCOMPARE(chart->geometry().size(), QSize(621, 146));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // chart; the key must follow without a gap.
    QCOMPARE(key->geometry(), QRect(0, chart->geometry().bottom() + 1, 621, 106));
    // The hint is the unscaled size, 292 + 212 = 504, independent of the current size of the
    // canvas.
    QCOMPARE(canvas.sizeHint(), QSize(1242, 504));

    canvas.setUnits(Units::imperial);
    QCOMPARE(key->units(), Units::imperial);
}

void TestChartCanvas::legendViewPaintsTheKeyScaledToItsWidth()
{
    LegendView view(Units::imperial, 600);
    QCOMPARE(view.sizeHint(), QSize(600, 212));
    view.resize(300, 106);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QImage expected(300, 106, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&expected);
        painter.scale(0.5, 0.5);
        LegendPainter::paint(painter, Units::imperial, 600);
    }
    // Images of different formats never compare equal, so the grab is converted first. The match
    // is exact: the view must paint with the same scale as the painter above.
    const QImage shown = view.grab().toImage().convertToFormat(expected.format());
    QCOMPARE(shown, expected);

    view.setUnits(Units::metric);
    QVERIFY(view.grab().toImage().convertToFormat(expected.format()) != expected);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestChartCanvas)
#include "tst_chartcanvas.moc"
