/*
 * Qt Test suite that drives the chart's hover text, key highlighting, drag signal, keyboard cell
 * cursor and red night display. Canvas tests apply a synthetic chart with known colour bands to a
 * ChartModel, send input to the child widget found as chartImageView, and read the outcome from
 * ChartPointer, LegendView, tooltips, accessibility text or grabbed pixels. The two window tests
 * instead open a whole window through the shared fixture, which must have been started first, and
 * wait for a served chart. They finish by waiting for the live load loops to reach zero, so none
 * runs on into later work.
 */
#include "NightcastKit/key/Legend.h"
#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/key/NightVision.h"
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/ChartPointer.h"
#include "Nightcast_Monitor/chart/LegendView.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;
using NightcastTest::ChartWindowFixture;

namespace {

// Three bands: a colour three rows share, a humidity colour, and the chart's black background.
ChartImage bandedChart()
{
    // Each band is 414 pixels wide, a third of 1242, so they begin at x = 0, 414 and 828. Tests
    // pick their points from these borders, so changing a width here moves the expected
    // explanations.
    QImage image(1242, 292, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(0, 0, 414, 292, QColor(0x2C6CAC));
    painter.fillRect(414, 0, 414, 292, QColor(0x94FE6A));
    // The painter has to let go of the image before it is encoded. PNG is lossless, so the exact
    // band colours survive for the lookup in the key.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png, QDateTime::currentDateTimeUtc()};
}

// One line per key entry, in the order the pointer reports them. The hover test splits this at the
// newlines to get the expected highlighted entries, so order and wording both count.
const QString sharedColour = u"Transparency: Above Average\nSeeing: Good 4/5\nWind: 9 to 18 km/h"_s;
const QString humidity = u"Humidity: 60% to 65%"_s;

// Texts in the order the key view reports its highlights, so a comparison checks order as well as
// content.
QStringList highlightedTexts(const LegendView* key)
{
    QStringList texts;
    for (const LegendMatch& match : key->highlighted())
        texts.append(match.text());
    return texts;
}

} // namespace

class TestChartPointer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hoverNamesTheKeyEntriesOfThePixel();
    void cellCursorDescribesTheCellForTheKeyboard();
    void pressAndMovePastTheDragDistanceDragsTheChart();
    void nightVisionShowsRedButExplainsTheChartsColours();
    void chartWindowShowsTheExplanationInItsStatusLine();
    void windowDeletedWhileTheCellCursorExplainsGoesCleanly();

private:
    // Shared by all slots: started once in initTestCase, then reset by each window test before it
    // opens its own window.
    ChartWindowFixture m_fixture;
};

// Runs once before the tests. The filter is in place before any test switches to the night
// appearance, and a failed fixture start ends the run with its reason in the message.
void TestChartPointer::initTestCase()
{
    // As the application sets it up.
    OwlcrestUI::Appearance::setNightVisionImageFilter(&NightVision::toRed);
    QString problem;
    QVERIFY2(m_fixture.start(problem), qPrintable(problem));
}

// Runs after each test, also after a failed one. The appearance is application-wide, so without
// this the night setting would carry over into the tests that follow.
void TestChartPointer::cleanup()
{
    OwlcrestUI::Appearance::apply(OwlcrestUI::AppearanceSetting::system);
}

void TestChartPointer::hoverNamesTheKeyEntriesOfThePixel()
{
    ChartModel model;
    ChartCanvas canvas(&model, true, Units::metric);
    canvas.resize(621, 252);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QVERIFY(model.apply(bandedChart()));
    auto* view = canvas.findChild<QWidget*>(u"chartImageView"_s);
    auto* key = canvas.findChild<LegendView*>(u"chartKeyView"_s);
    QVERIFY(view && key);
    // Without tracking, Qt delivers move events only while a button is held, and plain hovering
    // would explain nothing.
    QVERIFY(view->hasMouseTracking());

    QTest::mouseMove(view, QPoint(100, 40));
    QTRY_COMPARE(canvas.pointer()->explanation(), sharedColour);
    QTRY_COMPARE(QToolTip::text(), sharedColour);
    QCOMPARE(highlightedTexts(key), sharedColour.split(u'\n'));

    // The view shows the chart at half size, 621 for 1242, so x = 300 stands for chart column 600,
    // inside the 414 to 827 humidity band. Taken unscaled, 300 would still be in the first band.
    QTest::mouseMove(view, QPoint(300, 40));
    QTRY_COMPARE(canvas.pointer()->explanation(), humidity);
    QCOMPARE(highlightedTexts(key), QStringList{humidity});

    // The background means nothing in the key: nothing is said and nothing framed.
    QTest::mouseMove(view, QPoint(560, 40));
    QTRY_COMPARE(canvas.pointer()->explanation(), QString());
    QVERIFY(key->highlighted().isEmpty());
    QTRY_COMPARE(QToolTip::text(), QString());

    // Imperial units name the wind entry in mph.
    canvas.setUnits(Units::imperial);
    QTest::mouseMove(view, QPoint(101, 40));
    QTRY_VERIFY(canvas.pointer()->explanation().endsWith(u"Wind: 6 to 11 mph"_s));
}

void TestChartPointer::pressAndMovePastTheDragDistanceDragsTheChart()
{
    ChartModel model;
    ChartCanvas canvas(&model, false, Units::metric);
    canvas.resize(621, 146);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    auto* view = canvas.findChild<QWidget*>(u"chartImageView"_s);
    QVERIFY(view);
    QSignalSpy drags(&canvas, &ChartCanvas::dragRequested);
    // Builds the event by hand to set the changed button and the held buttons separately, as a
    // move has no changed button but may have held ones. sendEvent returns after delivery, so the
    // signal count can be checked at once.
    const auto send = [view](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    const int distance = QApplication::startDragDistance();
    const QPoint start(100, 40);

    // Without a chart there is nothing to drag.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(distance + 5, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(drags.size(), 0);

    QVERIFY(model.apply(bandedChart()));
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Distance counts from the press, not from the previous move. With a drag distance of 10 the
    // two moves end 5 and 11 pixels from the start; the second is only 6 beyond the first, yet
    // must start the drag.
    send(QEvent::MouseMove, start + QPoint(distance / 2, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(drags.size(), 0);
    send(QEvent::MouseMove, start + QPoint(distance + 1, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(drags.size(), 1);
    // One drag per press.
    send(QEvent::MouseMove, start + QPoint(3 * distance, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(drags.size(), 1);

    // A move with no button held after a press ended, and the right button, drag nothing.
    send(QEvent::MouseMove, start + QPoint(3 * distance, 0), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, start + QPoint(3 * distance, 0), Qt::NoButton, Qt::RightButton);
    QCOMPARE(drags.size(), 1);
}

void TestChartPointer::cellCursorDescribesTheCellForTheKeyboard()
{
    ChartModel model;
    ChartCanvas canvas(&model, false, Units::metric);
    // The canvas has the chart's own size, so cursor positions can be compared with chart pixels
    // directly: the middle is 1242 / 2 = 621 and 292 / 2 = 146.
    canvas.resize(1242, 292);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QVERIFY(model.apply(bandedChart()));
    auto* view = canvas.findChild<QWidget*>(u"chartImageView"_s);
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);

    // Focus puts the cursor on the middle of the chart, in the humidity band.
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTRY_COMPARE(canvas.pointer()->cursor(), std::optional(QPoint(621, 146)));
    QCOMPARE(view->accessibleDescription(), humidity);
    QVERIFY(!view->accessibleName().isEmpty());

    // Shift moves five cells at a time; the cursor stops at the chart's edge.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    // Eight presses of five cells make 40 steps. The result must land in the first band, below 414
    // but not below 0, which holds for a whole cursorStep from 6 to 15; another step size needs
    // another press count.
    QCOMPARE(canvas.pointer()->cursor()->x(), 621 - 8 * 5 * ChartPointer::cursorStep);
    QCOMPARE(view->accessibleDescription(), sharedColour);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    // The last valid column is 1242 - 1 = 1241. It lies in the black band, so the description
    // becomes empty while the cursor stays set.
    QCOMPARE(canvas.pointer()->cursor(), std::optional(QPoint(1241, 146)));
    QCOMPARE(view->accessibleDescription(), QString());
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(canvas.pointer()->cursor(), std::optional(QPoint(1241, 146 - ChartPointer::cursorStep)));
}

void TestChartPointer::nightVisionShowsRedButExplainsTheChartsColours()
{
    ChartModel model;
    ChartCanvas canvas(&model, true, Units::metric);
    canvas.resize(621, 252);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QVERIFY(model.apply(bandedChart()));
    // Guards the later red-only check: it would prove little if the canvas were already red in the
    // normal appearance.
    QVERIFY(!NightVision::isRedOnly(canvas.grab().toImage()));
    auto* key = canvas.findChild<LegendView*>(u"chartKeyView"_s);
    const QImage normalKey = key->grab().toImage();

    OwlcrestUI::Appearance::apply(OwlcrestUI::AppearanceSetting::night);
    // The key is the same key, laid out the same, each pixel mapped to red (text edges aside), with its
    // labels in black or white for the reds of its cells.
    const QImage redKey = key->grab().toImage();
    QCOMPARE(redKey.size(), normalKey.size());
    // A reference key is painted with the night label contrast but in normal colours. Mapping its
    // pixels through redFor then gives the reds the grabbed widget should show. Size and pixel
    // ratio match the grab so that both can be compared pixel by pixel.
    QImage nightLabels(redKey.size(), QImage::Format_ARGB32_Premultiplied);
    nightLabels.setDevicePixelRatio(redKey.devicePixelRatio());
    nightLabels.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read. The scale takes the painter's
        // keyWidth units to the widget's width.
        QPainter painter(&nightLabels);
        painter.scale(key->width() / key->keyWidth(), key->width() / key->keyWidth());
        LegendPainter::paint(painter, Units::metric, key->keyWidth(),
                             LegendPainter::LabelContrast::nightVision);
    }
    int differing = 0;
    for (int y = 0; y < redKey.height(); ++y) {
        for (int x = 0; x < redKey.width(); ++x) {
            const int expected = qRed(NightVision::redFor(nightLabels.pixel(x, y)));
            // Up to two levels of red are put down to rounding; a larger gap counts as a differing
            // pixel. Fewer than one in a hundred may differ, so a key of 600 by 100 pixels passes
            // with at most 599.
            differing += qAbs(qRed(redKey.pixel(x, y)) - expected) > 2;
        }
    }
    QVERIFY2(differing < redKey.width() * redKey.height() / 100, qPrintable(QString::number(differing)));
    // Each cell shows its entry's red.
    const QList<LegendSection> sections = Legend::sections(Units::metric);
    const auto rows = LegendPainter::geometry(sections, key->keyWidth());
    // From key units to widget units, then to device pixels, because the grabbed image is
    // addressed in device pixels.
    const qreal toWidget = key->width() / key->keyWidth() * redKey.devicePixelRatio();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        for (qsizetype j = 0; j < sections[i].swatches.size(); ++j) {
            const QRectF cell = rows[i].cells[j];
            // Sampled just under the cell's top edge, since a label across the middle could put
            // its black or white at the sampled point.
            const QPoint above((cell.center().x()) * toWidget, (cell.top() + 1.5) * toWidget);
            // The hex text carries no alpha, so opaque alpha is added: 2C6CAC would become
            // 0xFF2C6CAC. Each swatch must yield a red before it is dereferenced below.
            const auto red =
                NightVision::keyRed(0xFF000000u | sections[i].swatches[j].hex.toUInt(nullptr, 16));
            QVERIFY(red);
            QVERIFY2(qAbs(qRed(redKey.pixel(above)) - *red) <= 2, qPrintable(sections[i].swatches[j].id()));
        }
    }
    auto* view = canvas.findChild<QWidget*>(u"chartImageView"_s);
    QTest::mouseMove(view, QPoint(300, 40));
    // The lookup still goes by the chart's original colours; the red on screen would not match the
    // humidity entry.
    QTRY_COMPARE(canvas.pointer()->explanation(), humidity);
    // Chart, key and the key's frame around the humidity entry: red only.
    const QImage shown = canvas.grab().toImage();
    QVERIFY(NightVision::isRedOnly(shown));
    // Light stays brighter than dark: the humidity band over the darker shared-colour band.
    QVERIFY(shown.pixelColor(300, 40).red() > shown.pixelColor(100, 40).red());
    QVERIFY(shown.pixelColor(100, 40).red() > 0);
}

void TestChartPointer::chartWindowShowsTheExplanationInItsStatusLine()
{
    m_fixture.reset();
    // Without the splash over the canvas, so the pointer reaches the chart.
    QSettings store;
    // Must come before the window is opened, while the setting can still keep the splash away.
    SplashRecord::markShown(SplashRecord::currentVersion(), store);
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    auto* view = window->findChild<QWidget*>(u"chartImageView"_s);
    const ChartPointer* pointer = window->findChild<ChartPointer*>();
    QVERIFY(view && pointer);

    // The first point of the served chart whose colour the key has.
    std::optional<QPoint> found;
    // The served chart's layout is not fixed here, so every third pixel is tried, row by row. Both
    // loop conditions test found, so the search ends at the first match.
    for (int y = 0; y < view->height() && !found; y += 3) {
        for (int x = 0; x < view->width() && !found; x += 3) {
            if (!pointer->matchesAt(QPointF(x, y)).isEmpty())
                found = QPoint(x, y);
        }
    }
    QVERIFY(found);
    const QString expected = LegendMatching::describe(pointer->matchesAt(*found));
    QTest::mouseMove(view, *found);
    QTRY_COMPARE(pointer->explanation(), expected);
    // The status line is a single line, so entries are joined with "; " where the explanation has
    // newlines. The replacement works on a copy because replace changes its string in place.
    QCOMPARE(window->statusBar()->currentMessage(), QString(expected).replace(u'\n', u"; "_s));

    window->close();
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
}

void TestChartPointer::windowDeletedWhileTheCellCursorExplainsGoesCleanly()
{
    m_fixture.reset();
    QSettings store;
    SplashRecord::markShown(SplashRecord::currentVersion(), store);
    auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    window->activateWindow();
    // Keyboard focus takes effect only in the active window, so activation has to be complete
    // before setFocus can bring up the cell cursor and its explanation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* view = window->findChild<QWidget*>(u"chartImageView"_s);
    const ChartPointer* pointer = window->findChild<ChartPointer*>();
    QVERIFY(view && pointer);
    view->setFocus();
    QTRY_VERIFY(!pointer->explanation().isEmpty());
    QVERIFY(!window->statusBar()->currentMessage().isEmpty());

    // Deleted while shown, as the application deletes its windows when it ends: the window closes around
    // a canvas that loses the focus and clears its explanation.
    window.reset();
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
}

// Supplies main with the application object and runs the private slots as tests. The Q_OBJECT
// class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestChartPointer)
#include "tst_chartpointer.moc"
