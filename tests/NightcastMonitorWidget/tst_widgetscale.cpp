/*
 * Runs chart widgets inside the test process on two simulated screens and checks that their day
 * and night images match the scale of the screen they stand on. The screen layout is written in
 * initMain, before the application object exists; init then gives each test empty settings, an
 * empty store and a new local HTTPS endpoint. The tests build controllers through widgetAt, start
 * them and poll the entry in their window's view until a downloaded chart shows. Request counts
 * and image buffers tell whether a move or a second widget cost a download or a new composition.
 */
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/WidgetController.h"
#include "NightcastMonitorWidget/WidgetWindow.h"
#include "tests/support/NightcastTestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastMonitorWidget;
using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;

namespace {

// Two offscreen screens side by side: the left one at one device pixel per point, the right one at two.
QTemporaryDir& screensDir()
{
    // Built on first use, because initMain needs the folder before there is an application, and
    // kept until the process exits.
    static QTemporaryDir dir;
    return dir;
}

// Both points lie 40 points in from the top left corner of their screen: the right screen begins
// at x = 1600, so 1640 is 40 into it.
const QPoint onScaleOne(40, 40);
const QPoint onScaleTwo(1640, 40);

// In points; the expected pixel size of an image is this times the scale of its screen.
const QSize widgetSize = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);

// The position picks the screen and with it the scale. Each call takes a new id (w1, w2, ...), so
// widgets on the same site are still separate instances.
std::unique_ptr<WidgetController> widgetAt(QPoint position, bool showKey = true)
{
    static int next = 0;
    WidgetInstance instance{u"w%1"_s.arg(++next),
                            ChartConfigurationIntent{SiteEntity{u"Tucson"_s, u"Tucson"_s}, showKey},
                            position};
    return std::make_unique<WidgetController>(instance,
                                              ChartProvider(ChartService(Network::sharedAccessManager())));
}

const ChartEntry& shownEntry(const std::unique_ptr<WidgetController>& widget)
{
    return widget->window()->view()->entry();
}

// Holds only for a downloaded chart: a stored one shown in the meantime has fromStore set, so
// waiting on this waits for the download. The image is tested first because an entry can be
// without one.
bool showsChart(const std::unique_ptr<WidgetController>& widget)
{
    const ChartEntry& entry = shownEntry(widget);
    return entry.image && !entry.image->isNull() && !entry.fromStore;
}

} // namespace

class TestWidgetScale : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it constructs the application, while the platform and its
    // screens can still be chosen. The scale of a screen is logicalDpi over logicalBaseDpi: 192 /
    // 96 = 2 for the right one.
    static void initMain()
    {
        QFile file(screensDir().filePath(u"screens.json"_s));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the screen configuration");
        file.write(R"({"screens": [
            {"name": "one", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96},
            {"name": "two", "x": 1600, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 192, "logicalBaseDpi": 96}
        ]})");
        // Closing flushes the text to disk before the platform plugin reads it.
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    }

private slots:
    void initTestCase();
    void init();
    void composesAtTheScaleOfItsScreen_data();
    void composesAtTheScaleOfItsScreen();
    void recomposesWithoutADownloadWhenItsScaleChanges();
    void widgetsOnOneSiteShareTheirImages();

private:
    std::unique_ptr<HttpsEndpoint> m_endpoint;
    // Members are destroyed in reverse order, so the environment that names the endpoint goes
    // before the endpoint itself, the order init keeps as well.
    std::unique_ptr<ScopedEnvironment> m_environment;
};

void TestWidgetScale::initTestCase()
{
    // If the configuration were not taken up, the two positions would not stand for scales 1 and 2
    // and the other tests would prove nothing.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::screenAt(onScaleOne)->devicePixelRatio(), 1.0);
    QCOMPARE(QGuiApplication::screenAt(onScaleTwo)->devicePixelRatio(), 2.0);
}

void TestWidgetScale::init()
{
    AppGroup::defaults()->clear();
    ChartStore().removeAll();
    // Reset by hand, because the assignment below alone would construct the new environment before
    // destroying the old one.
    m_environment.reset();
    m_endpoint = std::make_unique<HttpsEndpoint>();
    QVERIFY(m_endpoint->start());
    m_endpoint->setReply(
        EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(1242, 292))}});
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
}

void TestWidgetScale::composesAtTheScaleOfItsScreen_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("fromStore");

    QTest::newRow("downloaded, scale 1") << onScaleOne << 1.0 << false;
    QTest::newRow("downloaded, scale 2") << onScaleTwo << 2.0 << false;
    QTest::newRow("stored, scale 1") << onScaleOne << 1.0 << true;
    QTest::newRow("stored, scale 2") << onScaleTwo << 2.0 << true;
}

void TestWidgetScale::composesAtTheScaleOfItsScreen()
{
    QFETCH(QPoint, position);
    QFETCH(qreal, scale);
    QFETCH(bool, fromStore);
    // Dated three hours back: the test needs this chart to be shown first and then replaced by a
    // download.
    if (fromStore)
        QVERIFY(ChartStore().write(
            u"Tucson"_s, {pngBytes(QSize(1242, 292)), QDateTime::currentDateTimeUtc().addSecs(-3 * 3600)}));

    auto widget = widgetAt(position);
    widget->start();
    QCOMPARE(widget->window()->scale(), scale);
    if (fromStore) {
        // The stored chart, shown at once, is composed at the screen's scale too.
        QVERIFY(shownEntry(widget).fromStore);
        // No event loop has run since start(), so the download cannot have replaced the stored
        // chart yet.
        QCOMPARE(shownEntry(widget).image->devicePixelRatio(), scale);
        QCOMPARE(shownEntry(widget).image->size(), widgetSize * scale);
    }
    QTRY_VERIFY(showsChart(widget));
    const ChartEntry& entry = shownEntry(widget);
    QCOMPARE(entry.image->devicePixelRatio(), scale);
    QCOMPARE(entry.image->size(), widgetSize * scale);
    QVERIFY(entry.nightImage);
    QCOMPARE(entry.nightImage->devicePixelRatio(), scale);
    QCOMPARE(entry.nightImage->size(), widgetSize * scale);
}

void TestWidgetScale::recomposesWithoutADownloadWhenItsScaleChanges()
{
    auto widget = widgetAt(onScaleOne);
    widget->start();
    QTRY_VERIFY(showsChart(widget));
    QCOMPARE(shownEntry(widget).image->devicePixelRatio(), 1.0);
    // The baseline for the moves below: a new download would change the request count.
    const QDateTime fetchedAt = shownEntry(widget).date;
    const qsizetype requests = m_endpoint->requests().size();

    // To the screen at scale 2, and back.
    for (const auto& [position, scale] : {std::pair(onScaleTwo, 2.0), std::pair(onScaleOne, 1.0)}) {
        widget->window()->move(position);
        // Polled, since the new scale reaches the widget through the event loop after the move.
        QTRY_COMPARE(shownEntry(widget).image->devicePixelRatio(), scale);
        const ChartEntry& entry = shownEntry(widget);
        QCOMPARE(entry.image->size(), widgetSize * scale);
        QCOMPARE(entry.nightImage->devicePixelRatio(), scale);
        // The same chart, composed again from what the widget held: no request, and no reload under way.
        QCOMPARE(entry.date, fetchedAt);
        QVERIFY(!entry.fromStore);
        QVERIFY(!widget->isReloading());
        QCOMPARE(m_endpoint->requests().size(), requests);
    }
}

void TestWidgetScale::widgetsOnOneSiteShareTheirImages()
{
    auto first = widgetAt(onScaleOne);
    auto second = widgetAt(onScaleOne + QPoint(30, 30));
    auto elsewhere = widgetAt(onScaleTwo);
    auto withoutKey = widgetAt(onScaleOne + QPoint(60, 60), false);
    // Pointers, because a unique_ptr cannot be copied into the list.
    for (auto* widget : {&first, &second, &elsewhere, &withoutKey})
        (*widget)->start();
    for (auto* widget : {&first, &second, &elsewhere, &withoutKey})
        QTRY_VERIFY(showsChart(*widget));

    // One composition for the two widgets alike, pixels and all, for the day and for night vision...
    const ChartEntry& a = shownEntry(first);
    const ChartEntry& b = shownEntry(second);
    // The cache key and the constBits addresses are compared, not the pixels: equal addresses mean
    // one shared buffer, where two equal images would not do.
    QCOMPARE(a.image->cacheKey(), b.image->cacheKey());
    QCOMPARE(a.image->constBits(), b.image->constBits());
    QCOMPARE(a.nightImage->constBits(), b.nightImage->constBits());
    // ...and another for each one that differs, at another scale or without the key.
    QVERIFY(shownEntry(elsewhere).image->constBits() != a.image->constBits());
    QCOMPARE(shownEntry(elsewhere).image->devicePixelRatio(), 2.0);
    QVERIFY(shownEntry(withoutKey).image->constBits() != a.image->constBits());
    // This one compares pixels: different buffers alone would not show that the key changes the
    // drawing.
    QVERIFY(*shownEntry(withoutKey).image != *a.image);

    // A widget that moves to the other scale takes up the composition already made there.
    second->window()->move(onScaleTwo + QPoint(30, 30));
    QTRY_COMPARE(shownEntry(second).image->devicePixelRatio(), 2.0);
    QCOMPARE(shownEntry(second).image->constBits(), shownEntry(elsewhere).image->constBits());
    QCOMPARE(shownEntry(first).image->devicePixelRatio(), 1.0);
}

QTEST_MAIN(TestWidgetScale)

#include "tst_widgetscale.moc"
