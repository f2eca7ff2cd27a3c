/*
 * Drives ChartModel against a local HTTPS endpoint and checks what reaches its properties, the
 * in-memory chart cache, the chart store on disk and the settings. load() yields the seconds until
 * the next step, which shows how a step was judged: the refresh interval after a new chart, the
 * rest of it for a cached one, a back-off after a failure. The endpoint and the environment that
 * points to it are set up once. Cache, store and settings outlive a model, so init() empties them
 * and restores the good reply before each test. The shared keep-charts setting is not among them,
 * so tests that change it clear it themselves.
 */
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"
#include "tools/chart-server/ChartServer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <memory>
#include <vector>

using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;
using NightcastKit::ChartImage;
using NightcastKit::ChartService;

namespace {

// Differs from the 200 x 50 used for charts put into the cache or the store beforehand, so the
// image size alone tells which source a model shows.
const QSize chartSize(300, 60);
const QString unreadable = u"The downloaded file could not be read as an image."_s;

// Opens the settings anew on each call. A temporary used for setValue() writes its change out when
// it is destroyed at the end of the statement, so the next call reads it.
QSettings applicationStore()
{
    return QSettings(u"larkspur"_s, u"NightcastMonitor"_s);
}

// Declares image/png whatever the bytes are, so that junk passes as an image by its type and fails
// only at decoding.
EndpointReply pngReply(const QByteArray& png)
{
    return {HttpAnswer{200, {{"Content-Type", "image/png"}}, png}};
}

// Every notifying property of a model, so a test can say "nothing changed".
struct Spies
{
    // Counting starts here, so a test builds its Spies after the setup whose signals it does not
    // want to count.
    explicit Spies(ChartModel& model)
        : image(&model, &ChartModel::imageChanged)
        , nativeSize(&model, &ChartModel::nativeSizeChanged)
        , fetchedAt(&model, &ChartModel::fetchedAtChanged)
        , errorMessage(&model, &ChartModel::errorMessageChanged)
        , isLoading(&model, &ChartModel::isLoadingChanged)
    {}
    qsizetype total() const
    {
        return image.count() + nativeSize.count() + fetchedAt.count() + errorMessage.count() +
               isLoading.count();
    }
    QSignalSpy image, nativeSize, fetchedAt, errorMessage, isLoading;
};

} // namespace

class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newModelIsEmpty();
    void downloadShowsAndCachesTheChart();
    void secondWindowOnTheSameSiteUsesTheCache();
    void cacheEntryIsDueAtZero_data();
    void cacheEntryIsDueAtZero();
    void stepForTheChartShownChangesNothing();
    void failureAfterSuccessKeepsTheChart_data();
    void failureAfterSuccessKeepsTheChart();
    void successAfterFailureClearsTheMessage();
    void undecodableBytesAreNotCached_data();
    void undecodableBytesAreNotCached();
    void stopDuringTheDownloadIsSilent();
    void modelDestroyedDuringTheDownload();
    void highResolutionFileIsLaidOutAtOnePointPerPixel();
    void aWidthLimitShrinksTheImageButNotTheNativeSize();
    void clearChartKeepsTheSize();
    void rememberedChartSize_data();
    void rememberedChartSize();
    void rememberedSizeIsWrittenAndReadBack();
    void layoutSizeFallsBackToTheRememberedSize();
    void storedChartShowsAtOnceAndIsNeverTakenForFresh_data();
    void storedChartShowsAtOnceAndIsNeverTakenForFresh();
    void storedChartIsDecodedOnceOnItsWayToTheScreen_data();
    void storedChartIsDecodedOnceOnItsWayToTheScreen();
    void aPreparedReadIsTheStepsReadForItsSiteOnly();
    void backoffFollowsFailuresAndASuccessResetsIt();
    void storeTroubleNeverBreaksTheLivePath();
    void keepingTurnedOffReadsAndWritesNothing();
    void earlyDownloadServesTheFirstLoadOfItsSite_data();
    void earlyDownloadServesTheFirstLoadOfItsSite();
    void earlyDownloadEndsWhileTheGuiThreadIsBusy();

private:
    // Shared by the whole class and never replaced, so its request list keeps growing. Tests
    // compare the count with one taken before their own load.
    std::unique_ptr<HttpsEndpoint> m_endpoint;
    std::unique_ptr<ScopedEnvironment> m_environment;
    // A valid PNG of chartSize; the cache and the store are compared with it byte for byte.
    QByteArray m_png;
};

void TestChartModel::initTestCase()
{
    // Made before the test functions' data is built: the truncated PNG row of
    // undecodableBytesAreNotCached_data() is cut from it.
    m_png = pngBytes(chartSize);
    m_endpoint = std::make_unique<HttpsEndpoint>();
    // The endpoint has to be started before its host and port are put into the environment below.
    QVERIFY(m_endpoint->start());
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
}

// Runs before each data row too, not only once for each test function, so rows cannot see one
// another's charts.
void TestChartModel::init()
{
    chartCache().clear();
    NightcastKit::ChartStore().removeAll();
    // A size an earlier test's chart left to be written lands before the store is cleared.
    QVERIFY(RememberedChartSize::flush());
    // Has to follow the flush: a size still waiting to be written would otherwise land in the
    // store just cleared.
    applicationStore().clear();
    // Undoes the failing or delayed reply of an earlier test.
    m_endpoint->setReply(pngReply(m_png));
}

void TestChartModel::newModelIsEmpty()
{
    const ChartModel model;
    QVERIFY(model.image().isNull());
    // Nothing shown yet is an unset optional, not a zero size, a null date or an empty message.
    QCOMPARE(model.nativeSize(), std::nullopt);
    QCOMPARE(model.fetchedAt(), std::nullopt);
    QCOMPARE(model.errorMessage(), std::nullopt);
    QVERIFY(!model.isLoading());
}

void TestChartModel::downloadShowsAndCachesTheChart()
{
    ChartModel model;
    Spies spies(model);
    const qsizetype requestsBefore = m_endpoint->requests().size();

    const auto step = settle(model.load(u"Minneapolis"_s, 12));
    QVERIFY(step.finished);
    // The step is the whole interval in seconds: 12 hours give 43200.
    QCOMPARE(step.value, std::optional<double>(12 * 3600.0));
    QCOMPARE(m_endpoint->requests().size(), requestsBefore + 1);

    QCOMPARE(model.image().size(), chartSize);
    QCOMPARE(model.nativeSize(), std::optional<QSizeF>(chartSize));
    QVERIFY(model.fetchedAt());
    QCOMPARE(model.errorMessage(), std::nullopt);
    QVERIFY(!model.isLoading());
    QCOMPARE(spies.isLoading.count(), 2); // on, then off
    // One change only: the image is set once and not cleared or set in stages on the way.
    QCOMPARE(spies.image.count(), 1);

    QVERIFY(chartCache().contains(u"Minneapolis"_s));
    QCOMPARE(chartCache().value(u"Minneapolis"_s).data, m_png);
    // Cache and model carry the same moment, so a second model that takes the entry counts the
    // interval from the real download.
    QCOMPARE(chartCache().value(u"Minneapolis"_s).fetchedAt, *model.fetchedAt());
}

void TestChartModel::secondWindowOnTheSameSiteUsesTheCache()
{
    ChartModel first;
    QVERIFY(settle(first.load(u"Minneapolis"_s, 24)).value);
    const qsizetype requests = m_endpoint->requests().size();

    ChartModel second;
    QSignalSpy loading(&second, &ChartModel::isLoadingChanged);
    // Taken before the load, for the check below that tells a step shortened by the chart's age
    // from one that had no time to shorten.
    const QDateTime secondLoad = QDateTime::currentDateTimeUtc();
    const auto step = settle(second.load(u"Minneapolis"_s, 24));
    QCOMPARE(m_endpoint->requests().size(), requests);
    QVERIFY(step.value);
    QVERIFY2(*step.value > 0 && *step.value <= 86400.0, qPrintable(QString::number(*step.value)));
    // The whole interval is left only when the second load ran in the millisecond the chart came.
    QVERIFY(*step.value < 86400.0 || first.fetchedAt() == secondLoad);
    QCOMPARE(second.fetchedAt(), first.fetchedAt());
    QCOMPARE(second.image().size(), chartSize);
    // A chart from the cache must not pass through the loading state, not even briefly.
    QCOMPARE(loading.count(), 0);
}

void TestChartModel::cacheEntryIsDueAtZero_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("downloads");
    QTest::addColumn<double>("expectedStep");

    // With a 24-hour interval, 86400000 ms, an age of 86399000 ms leaves 1000 ms, so the chart is
    // served and the step is 1 second.
    QTest::newRow("one second left is served") << qint64(86399000) << false << 1.0;
    // Nothing left counts as due: the chart is downloaded and the step is a full interval again,
    // never zero.
    QTest::newRow("exactly zero left is due") << qint64(86400000) << true << 86400.0;
    QTest::newRow("overdue") << qint64(90000000) << true << 86400.0;
}

void TestChartModel::cacheEntryIsDueAtZero()
{
    QFETCH(qint64, ageMs);
    QFETCH(bool, downloads);
    QFETCH(double, expectedStep);

    // A clock that stands still makes the remaining time exact, so the step can be compared for
    // equality. The model must be given the same clock that dates the cached chart.
    const FakeClock clock;
    const ChartImage cached{pngBytes(QSize(200, 50)), clock.now().addMSecs(-ageMs)};
    chartCache().insert(u"K"_s, cached);
    ChartModel model(ChartService(NightcastKit::Network::sharedAccessManager()), clock.function());
    const qsizetype requests = m_endpoint->requests().size();

    const auto step = settle(model.load(u"K"_s, 24));
    QVERIFY(step.value);
    QCOMPARE(*step.value, expectedStep);
    QCOMPARE(m_endpoint->requests().size(), requests + (downloads ? 1 : 0));
    // The two sizes tell the downloaded chart from the cached one, and the cache has to hold the
    // same chart as the model.
    QCOMPARE(model.image().size(), downloads ? chartSize : QSize(200, 50));
    QCOMPARE(chartCache().value(u"K"_s).data, downloads ? m_png : cached.data);
}

void TestChartModel::stepForTheChartShownChangesNothing()
{
    ChartModel model;
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    // QImage's cache key changes when the image is replaced or altered, so an equal key later
    // shows that the chart was not decoded again.
    const qint64 imageKey = model.image().cacheKey();
    const qsizetype requests = m_endpoint->requests().size();

    Spies spies(model);
    const auto step = settle(model.load(u"K"_s, 24));
    QVERIFY(step.value && *step.value > 0);
    // The second step still computes the time left, but no property may notify, since views would
    // redraw for nothing.
    QCOMPARE(spies.total(), 0);
    QCOMPARE(model.image().cacheKey(), imageKey);
    QCOMPARE(m_endpoint->requests().size(), requests);
}

void TestChartModel::failureAfterSuccessKeepsTheChart_data()
{
    QTest::addColumn<EndpointReply>("failure");
    QTest::addColumn<QString>("message"); // empty: Qt's own text, whatever it says

    QTest::newRow("404") << EndpointReply{HttpAnswer{404, {{"Content-Type", "text/html"}}, "gone"}}
                         << u"The Nightcast Chart server answered with status 404."_s;
    QTest::newRow("not an image") << EndpointReply{HttpAnswer{200, {{"Content-Type", "text/html"}}, "<p>"}}
                                  << u"The server did not return an image (text/html)."_s;
    // No answer at all: the flag ends the connection, so the message comes from the network layer
    // and is only checked for not being empty.
    QTest::newRow("dropped connection") << EndpointReply{{}, 0, true} << QString();
}

void TestChartModel::failureAfterSuccessKeepsTheChart()
{
    QFETCH(EndpointReply, failure);
    QFETCH(QString, message);

    FakeClock clock(QDateTime::currentDateTimeUtc());
    ChartModel model(ChartService(NightcastKit::Network::sharedAccessManager()), clock.function());
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    const qint64 imageKey = model.image().cacheKey();
    const auto fetchedAt = model.fetchedAt();
    // A copy taken while the chart is good, to show later that the failed step neither removed nor
    // redated the entry.
    const ChartImage cached = chartCache().value(u"K"_s);

    // The chart is 24 hours and one minute old by now. Without this the load would be served from
    // the cache and never see the failure.
    clock.advance(86400 + 60); // the chart is due
    m_endpoint->setReply(failure);
    Spies spies(model);
    const auto step = settle(model.load(u"K"_s, 24));
    QCOMPARE(step.value, std::optional<double>(60.0)); // the first retry is a minute away

    QVERIFY(model.errorMessage());
    if (message.isEmpty())
        QVERIFY(!model.errorMessage()->isEmpty());
    else
        QCOMPARE(*model.errorMessage(), message);
    // The same key means the very image from before the failure, not an equal one decoded again.
    QCOMPARE(model.image().cacheKey(), imageKey);
    QCOMPARE(model.nativeSize(), std::optional<QSizeF>(chartSize));
    QCOMPARE(model.fetchedAt(), fetchedAt);
    QCOMPARE(chartCache().value(u"K"_s), cached);
    QCOMPARE(spies.errorMessage.count(), 1);
    // A failure touches the message only; the three properties of the chart must stay silent.
    QCOMPARE(spies.image.count() + spies.nativeSize.count() + spies.fetchedAt.count(), 0);
}

void TestChartModel::successAfterFailureClearsTheMessage()
{
    ChartModel model;
    m_endpoint->setReply({HttpAnswer{503, {}, {}}});
    // A failed step still yields a value, the wait before the retry; the failure itself shows in
    // errorMessage().
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    QCOMPARE(model.errorMessage(),
             std::optional<QString>(u"The Nightcast Chart server answered with status 503."_s));
    QVERIFY(model.image().isNull());
    // Caching nothing on failure is what lets the next load ask the service again.
    QVERIFY(!chartCache().contains(u"K"_s));

    m_endpoint->setReply(pngReply(m_png));
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    QCOMPARE(model.errorMessage(), std::nullopt);
    QCOMPARE(model.image().size(), chartSize);
}

void TestChartModel::undecodableBytesAreNotCached_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("text served as an image") << QByteArray("These bytes are not an image.\n");
    // Half of the file still starts like a PNG, so a look at the first bytes would not find the
    // damage; the image has to be decoded.
    QTest::newRow("truncated PNG") << m_png.left(m_png.size() / 2);
    // The declared size is 2.5 billion pixels, about 10 GB at four bytes each. It must end in the
    // same message as other unreadable bytes.
    QTest::newRow("PNG declaring 50000 x 50000") << NightcastChartServer::pngDeclaring(QSize(50000, 50000));
}

void TestChartModel::undecodableBytesAreNotCached()
{
    QFETCH(QByteArray, body);
    m_endpoint->setReply(pngReply(body));
    ChartModel model;
    const qsizetype requests = m_endpoint->requests().size();

    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    QCOMPARE(model.errorMessage(), std::optional<QString>(unreadable));
    QVERIFY(model.image().isNull());
    QCOMPARE(model.nativeSize(), std::nullopt);
    QVERIFY(!chartCache().contains(u"K"_s));
    // Bytes that gave no image must not leave a chart size for later layouts either.
    QVERIFY(!applicationStore().contains(u"lastChartSize"_s));

    // Not cached, so the next step downloads again.
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    QCOMPARE(m_endpoint->requests().size(), requests + 2);
}

void TestChartModel::stopDuringTheDownloadIsSilent()
{
    ChartModel model;
    m_endpoint->setReply({HttpAnswer{503, {}, {}}});
    // This failure leaves a message, so that the test can tell whether the stopped step clears or
    // replaces it.
    QVERIFY(settle(model.load(u"K"_s, 24)).value);
    const auto earlierMessage = model.errorMessage();
    QVERIFY(earlierMessage);

    // The answer is held back for 60 seconds while settle() waits for 10, so only the stop can end
    // the step in time.
    m_endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, m_png}, 60000});
    std::stop_source stop;
    // Stopping when the endpoint has seen the request puts the stop in the middle of the download
    // and not before it.
    const auto connection =
        connect(m_endpoint.get(), &HttpsEndpoint::requestSeen, this, [&stop] { stop.request_stop(); });
    Spies spies(model);
    const auto step = settle(model.load(u"K"_s, 24, stop.get_token()), 10000);
    // The lambda refers to the local stop source, while the endpoint lives on for later tests, so
    // the connection has to end here.
    disconnect(connection);

    QVERIFY2(step.finished, "the stop did not end the step");
    // A stopped step is no failure: it yields the plain interval of 24 hours, not the first
    // back-off of 60 seconds.
    QCOMPARE(step.value, std::optional<double>(86400.0));
    QCOMPARE(model.errorMessage(), earlierMessage);
    QVERIFY(model.image().isNull());
    QVERIFY(!model.isLoading());
    QCOMPARE(spies.isLoading.count(), 2);
    // Zero also means that the old message is not cleared when the download starts.
    QCOMPARE(spies.errorMessage.count(), 0);
    QVERIFY(!chartCache().contains(u"K"_s));
}

void TestChartModel::modelDestroyedDuringTheDownload()
{
    // The delay keeps the answer away until the model is gone.
    m_endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, m_png}, 100});
    auto model = std::make_unique<ChartModel>();
    // The task is kept apart from the model, since it has to run to its end after the model is
    // destroyed.
    auto task = model->load(u"K"_s, 24);
    model.reset(); // the window closed
    const auto step = settle(std::move(task), 10000);
    QVERIFY(step.finished);
    // The step ends as a stopped one does, with the interval, and its chart does not reach the
    // cache.
    QCOMPARE(step.value, std::optional<double>(86400.0));
    QVERIFY(!chartCache().contains(u"K"_s));
}

void TestChartModel::highResolutionFileIsLaidOutAtOnePointPerPixel()
{
    const QByteArray highResolution = pngBytes(chartSize, 144);
    {
        // The fixture really declares 144 dots per inch.
        QBuffer buffer;
        buffer.setData(highResolution);
        QImageReader reader(&buffer);
        const QImage declared = reader.read();
        // PNG stores whole dots per metre: 144 per inch is written as 5669, and 5669 x 0.0254 is
        // 143.99, hence the rounding.
        QCOMPARE(qRound(declared.dotsPerMeterX() * 0.0254), 144);
    }
    ChartModel model;
    QVERIFY(model.apply(ChartImage{highResolution, QDateTime::currentDateTimeUtc()}));
    QCOMPARE(model.image().size(), chartSize);
    // With a ratio of 2, as 144 dots per inch could suggest, the chart would be laid out at 150 x
    // 30 instead of 300 x 60.
    QCOMPARE(model.image().devicePixelRatio(), 1.0);
    QCOMPARE(model.image().deviceIndependentSize(), QSizeF(chartSize));
    QCOMPARE(model.nativeSize(), std::optional<QSizeF>(chartSize));
}

void TestChartModel::aWidthLimitShrinksTheImageButNotTheNativeSize()
{
    const ChartImage chart{pngBytes(chartSize, 72), QDateTime::currentDateTimeUtc()};
    ChartModel model;
    // The limit is 100 for a chart 300 wide, so the height of 60 should come out near 20.
    model.setImageWidthLimit(chartSize.width() / 3);
    QVERIFY(model.apply(chart));
    QCOMPARE(model.image().width(), chartSize.width() / 3);
    // One pixel of leeway, as scaling may round the height.
    QVERIFY(std::abs(model.image().height() - chartSize.height() / 3.0) <= 1);
    QCOMPARE(model.image().devicePixelRatio(), 1.0);
    // The native size stays 300 x 60, so layout does not depend on how small the image was made.
    QCOMPARE(model.nativeSize(), std::optional<QSizeF>(chartSize));
    QCOMPARE(model.fetchedAt(), std::optional(chart.fetchedAt));

    // A limit above the chart's width keeps it whole, as does none.
    model.setImageWidthLimit(chartSize.width() + 1);
    QVERIFY(model.apply(chart));
    QCOMPARE(model.image().size(), chartSize);
}

void TestChartModel::clearChartKeepsTheSize()
{
    ChartModel model;
    m_endpoint->setReply({HttpAnswer{500, {}, {}}});
    QVERIFY(settle(model.load(u"A"_s, 24)).value);
    QVERIFY(model.apply(ChartImage{m_png, QDateTime::currentDateTimeUtc()}));
    // Junk after a good chart sets a message and leaves the size in place, so clearChart() has
    // both something to clear and something to keep.
    model.apply(ChartImage{"junk", QDateTime::currentDateTimeUtc()});
    QVERIFY(model.errorMessage());

    model.clearChart();
    QVERIFY(model.image().isNull());
    QCOMPARE(model.fetchedAt(), std::nullopt);
    QCOMPARE(model.errorMessage(), std::nullopt);
    // The size survives so that the layout keeps its shape while the next chart is on its way.
    QCOMPARE(model.nativeSize(), std::optional<QSizeF>(chartSize));
}

void TestChartModel::rememberedChartSize_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QSizeF>("expected");

    // The size expected whenever the stored value is absent, unreadable or too small.
    const QSizeF fallback(1242, 292);
    QTest::newRow("nothing stored") << QVariant() << fallback;
    QTest::newRow("a chart size") << QVariant(u"{800, 200}"_s) << QSizeF(800, 200);
    QTest::newRow("fractions") << QVariant(u"{1242.5, 292.25}"_s) << QSizeF(1242.5, 292.25);
    QTest::newRow("no blank, extra spaces") << QVariant(u"  {640,480 } "_s) << QSizeF(640, 480);
    // The limits themselves are refused: a width has to be above 100 and a height above 10, so
    // {101, 11} below is the smallest whole size taken.
    QTest::newRow("width 100 is too small") << QVariant(u"{100, 292}"_s) << fallback;
    QTest::newRow("height 10 is too small") << QVariant(u"{800, 10}"_s) << fallback;
    QTest::newRow("just above both limits") << QVariant(u"{101, 11}"_s) << QSizeF(101, 11);
    QTest::newRow("negative") << QVariant(u"{-800, 200}"_s) << fallback;
    QTest::newRow("one number") << QVariant(u"{800}"_s) << fallback;
    QTest::newRow("not a size") << QVariant(u"large"_s) << fallback;
    QTest::newRow("empty text") << QVariant(u""_s) << fallback;
    // A QSize holds the right numbers, but only the text form is read.
    QTest::newRow("not a text") << QVariant(QSize(800, 200)) << fallback;
}

void TestChartModel::rememberedChartSize()
{
    QFETCH(QVariant, stored);
    QFETCH(QSizeF, expected);
    // The invalid variant of the first row means that the key is not written at all, which differs
    // from writing an empty text.
    if (stored.isValid())
        applicationStore().setValue(u"lastChartSize"_s, stored);
    // The namespace is spelled out because inside the class the plain name finds this test method.
    QCOMPARE(NightcastMonitor::rememberedChartSize(), expected);
}

void TestChartModel::rememberedSizeIsWrittenAndReadBack()
{
    {
        // The model is gone before the size is read, so a waiting write must not depend on the
        // model that caused it.
        ChartModel model;
        QVERIFY(model.apply(ChartImage{pngBytes(QSize(1000, 250)), QDateTime::currentDateTimeUtc()}));
    }
    // Read back at once, while its write may still wait for the event loop.
    QCOMPARE(NightcastMonitor::rememberedChartSize(), QSizeF(1000, 250));
    QVERIFY(RememberedChartSize::flush());
    // The written form is the text that the reading side parses, with whole numbers written
    // without a fraction.
    QCOMPARE(applicationStore().value(u"lastChartSize"_s), QVariant(u"{1000, 250}"_s));
    QCOMPARE(NightcastMonitor::rememberedChartSize(), QSizeF(1000, 250));
}

void TestChartModel::layoutSizeFallsBackToTheRememberedSize()
{
    applicationStore().setValue(u"lastChartSize"_s, u"{900, 300}"_s);
    ChartModel model;
    QCOMPARE(model.layoutSize(), QSizeF(900, 300));
    QVERIFY(model.apply(ChartImage{m_png, QDateTime::currentDateTimeUtc()}));
    // Once a chart is there its own 300 x 60 wins over the remembered 900 x 300.
    QCOMPARE(model.layoutSize(), QSizeF(chartSize));
}

void TestChartModel::storedChartShowsAtOnceAndIsNeverTakenForFresh_data()
{
    QTest::addColumn<bool>("downloadSucceeds");
    QTest::newRow("its download succeeds") << true;
    QTest::newRow("its download fails") << false;
}

void TestChartModel::storedChartShowsAtOnceAndIsNeverTakenForFresh()
{
    QFETCH(bool, downloadSucceeds);
    // Twelve hours old under a 24-hour interval: taken for fresh, it would need no download and
    // give a step of 43200 seconds, which neither branch below accepts.
    const ChartImage stored{pngBytes(QSize(200, 50)), QDateTime::currentDateTimeUtc().addSecs(-12 * 3600)};
    QVERIFY(NightcastKit::ChartStore().write(u"K"_s, stored));
    if (!downloadSucceeds)
        m_endpoint->setReply({HttpAnswer{503, {}, {}}, 300});
    else
        m_endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, m_png}, 300});

    ChartModel model;
    // load() runs up to its first wait before it returns, so the checks that follow see the model
    // in the middle of the step without an event loop turning.
    auto step = model.load(u"K"_s, 24);
    // Before any answer: the stored chart with its own date, while the download runs.
    QCOMPARE(model.image().size(), QSize(200, 50));
    QCOMPARE(model.fetchedAt(), std::optional(stored.fetchedAt));
    QVERIFY(model.showsStoredChart());
    QVERIFY(model.isLoading());
    // A stored chart in the cache would count as fresh and keep the next load from downloading.
    QVERIFY(!chartCache().contains(u"K"_s));

    const auto outcome = settle(std::move(step));
    QVERIFY(outcome.value);
    if (downloadSucceeds) {
        // Replaced by the download, which is cached and stored, and due a full interval later.
        QCOMPARE(*outcome.value, 86400.0);
        QCOMPARE(model.image().size(), chartSize);
        QVERIFY(!model.showsStoredChart());
        QVERIFY(model.fetchedAt() != stored.fetchedAt);
        QCOMPARE(chartCache().value(u"K"_s).data, m_png);
        // Written after the hand-over, on a worker.
        QTRY_COMPARE(NightcastKit::ChartStore().read(u"K"_s).value_or(NightcastKit::StoredChart{}).chart.data,
                     m_png);
    } else {
        // The stored chart stays, with the error; it never made the next step a full interval away.
        QCOMPARE(*outcome.value, 60.0);
        // The failed download must leave both the chart on screen and the entry on disk as they
        // were.
        QCOMPARE(model.image().size(), QSize(200, 50));
        QVERIFY(model.showsStoredChart());
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(u"The Nightcast Chart server answered with status 503."_s));
        QVERIFY(!chartCache().contains(u"K"_s));
        QCOMPARE(NightcastKit::ChartStore().read(u"K"_s)->chart, stored);
    }
}

void TestChartModel::storedChartIsDecodedOnceOnItsWayToTheScreen_data()
{
    QTest::addColumn<int>("widthLimit");
    // Zero stands for no limit, 200 equals the width of the stored chart, and 120 makes it
    // smaller.
    QTest::newRow("whole") << 0;
    QTest::newRow("no wider than the chart") << 200;
    QTest::newRow("shrunk to a cell") << 120;
}

void TestChartModel::storedChartIsDecodedOnceOnItsWayToTheScreen()
{
    QFETCH(int, widthLimit);
    const ChartImage stored{pngBytes(QSize(200, 50)), QDateTime::currentDateTimeUtc().addSecs(-3600)};
    QVERIFY(NightcastKit::ChartStore().write(u"K"_s, stored));
    m_endpoint->setReply({HttpAnswer{503, {}, {}}, 300});

    // The store's check is the only decoding before the stored chart is shown.
    ChartModel model;
    model.setImageWidthLimit(widthLimit);
    // The counter runs on over the whole process, so only differences are compared.
    const int before = NightcastKit::Testing::chartDecodes();
    auto step = model.load(u"K"_s, 24);
    QVERIFY(model.showsStoredChart());
    // A second decoding between the store and the screen, for instance to apply the width limit,
    // would make this 2.
    QCOMPARE(NightcastKit::Testing::chartDecodes() - before, 1);
    QCOMPARE(model.image().width(), widthLimit > 0 ? std::min(widthLimit, 200) : 200);
    QCOMPARE(model.nativeSize(), std::optional(QSizeF(200, 50)));
    QVERIFY(settle(std::move(step)).value);

    // What the store hands back is shown as it is, the same image, and stays a stored chart.
    const auto read = NightcastKit::ChartStore().read(u"K"_s);
    QVERIFY(read);
    ChartModel other;
    other.setImageWidthLimit(widthLimit);
    // Taken after the read, which decodes by itself, so that only decodings by applyStored() would
    // show.
    const int beforeApply = NightcastKit::Testing::chartDecodes();
    other.applyStored(*read);
    QCOMPARE(NightcastKit::Testing::chartDecodes(), beforeApply);
    QVERIFY(other.showsStoredChart());
    QCOMPARE(other.fetchedAt(), std::optional(stored.fetchedAt));
    // An equal cache key shows that the image is shared and not copied. Below the chart's width a
    // new, smaller image is unavoidable, so only its width is checked.
    if (widthLimit == 0 || widthLimit >= 200)
        QCOMPARE(other.image().cacheKey(), read->image.cacheKey());
    else
        QCOMPARE(other.image().width(), widthLimit);
}

void TestChartModel::aPreparedReadIsTheStepsReadForItsSiteOnly()
{
    const ChartImage stored{pngBytes(QSize(200, 50)), QDateTime::currentDateTimeUtc().addSecs(-3600)};
    QVERIFY(NightcastKit::ChartStore().write(u"K"_s, stored));
    m_endpoint->setReply({HttpAnswer{503, {}, {}}, 300});

    // The step waits for the prepared read instead of reading the store again.
    ChartModel model;
    // Taken before the preparation, so that the decoding is counted whether it happens there or in
    // load(); together they may cost one.
    const int before = NightcastKit::Testing::chartDecodes();
    model.prepareStoredChart(u"K"_s);
    auto step = model.load(u"K"_s, 24);
    QCOMPARE(NightcastKit::Testing::chartDecodes() - before, 1);
    QVERIFY(model.showsStoredChart());
    QCOMPARE(model.image().size(), QSize(200, 50));
    QCOMPARE(model.fetchedAt(), std::optional(stored.fetchedAt));
    QVERIFY(settle(std::move(step)).value);

    // Prepared for another site, it is never shown for this one; nor once keeping is turned off.
    ChartModel other;
    other.prepareStoredChart(u"K"_s);
    // Nothing is stored for this site, so an image here could only be the one prepared for the
    // other site.
    auto otherStep = other.load(u"L"_s, 24);
    QVERIFY(other.image().isNull());
    QVERIFY(settle(std::move(otherStep)).value);
    ChartModel unkept;
    unkept.prepareStoredChart(u"K"_s);
    // Turned off between preparing and loading: the step has to go by the setting at the time it
    // runs, not at the time of the preparation.
    NightcastKit::setSharedKeepOfflineCharts(*NightcastKit::AppGroup::defaults(), false);
    auto unkeptStep = unkept.load(u"K"_s, 24);
    QVERIFY(unkept.image().isNull());
    QVERIFY(settle(std::move(unkeptStep)).value);
    // init() does not reset the shared settings, so keeping is put back to its default here for
    // the tests that follow.
    NightcastKit::AppGroup::defaults()->clear();
}

void TestChartModel::backoffFollowsFailuresAndASuccessResetsIt()
{
    ChartModel model;
    m_endpoint->setReply({HttpAnswer{503, {}, {}}});
    QList<double> steps;
    for (int i = 0; i < 7; ++i)
        steps.append(*settle(model.load(u"K"_s, 12)).value);
    // One entry for each failure in a row: 1, 2, 5, 15, 30 and 60 minutes, after which the wait
    // stays at an hour however many more follow.
    QCOMPARE(steps, (QList<double>{60, 120, 300, 900, 1800, 3600, 3600}));
    QCOMPARE(model.failures(), 7);

    // Bytes that do not decode are a failed step too.
    m_endpoint->setReply(pngReply("not an image"));
    // The eighth failure goes on with the same count, although its request was answered with
    // status 200.
    QCOMPARE(settle(model.load(u"K"_s, 12)).value, std::optional<double>(3600));

    m_endpoint->setReply(pngReply(m_png));
    QCOMPARE(settle(model.load(u"K"_s, 12)).value, std::optional<double>(12 * 3600));
    QCOMPARE(model.failures(), 0);
    // Without emptying the cache the next load would be served from it and never meet the failing
    // service.
    chartCache().clear();
    NightcastKit::ChartStore().removeAll();
    m_endpoint->setReply({HttpAnswer{503, {}, {}}});
    // Back at 60 seconds: the success ended the earlier run of failures, and this is the first of
    // a new one.
    QCOMPARE(settle(model.load(u"K"_s, 12)).value, std::optional<double>(60));

    // A new site starts its own count.
    model.clearChart();
    QCOMPARE(model.failures(), 0);
}

void TestChartModel::storeTroubleNeverBreaksTheLivePath()
{
    // A file where the store's folder should be: nothing can be written there, whoever runs the test.
    const QString folder = NightcastKit::ChartStore::defaultDirectory();
    // The folder has to go before a file can take its path, and its parent has to exist for that
    // file to be created.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    {
        // The inner scope closes the file; what matters afterwards is only that something other
        // than a folder has this path.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Announced before the load, since it applies to later messages only. The test also fails if
    // the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Chart store .*cannot create the folder"_s));
    ChartModel model;
    // The full interval, as for any success: trouble with the store does not count as a failed
    // step and leaves no message.
    QCOMPARE(settle(model.load(u"K"_s, 24)).value, std::optional<double>(86400));
    QCOMPARE(model.image().size(), chartSize);
    QVERIFY(chartCache().contains(u"K"_s));
    QCOMPARE(model.errorMessage(), std::nullopt);
    QVERIFY(QFile::remove(folder));

    // A damaged entry is skipped (and removed) and the download shows as usual.
    chartCache().clear();
    QVERIFY(QDir().mkpath(folder));
    QFile damaged(QDir(folder).filePath(NightcastKit::ChartStore::fileName(u"L"_s)));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("NCSTORE1 but nothing after it");
    // Closed before the load, so that the buffered bytes are in the file when the store reads it.
    damaged.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Chart store: removed the damaged entry"_s));
    ChartModel other;
    QCOMPARE(settle(other.load(u"L"_s, 24)).value, std::optional<double>(86400));
    QCOMPARE(other.image().size(), chartSize);
    QVERIFY(!other.showsStoredChart());
}

void TestChartModel::keepingTurnedOffReadsAndWritesNothing()
{
    // Written while keeping is still on, so that there is a chart which the load could wrongly
    // show.
    QVERIFY(NightcastKit::ChartStore().write(u"K"_s,
                                             {pngBytes(QSize(200, 50)), QDateTime::currentDateTimeUtc()}));
    NightcastKit::setSharedKeepOfflineCharts(*NightcastKit::AppGroup::defaults(), false);
    ChartModel model;
    auto step = model.load(u"K"_s, 24);
    QVERIFY(model.image().isNull());
    QVERIFY(settle(std::move(step)).value);
    QCOMPARE(model.image().size(), chartSize);
    // Still the 200 x 50 file: the 300 x 60 chart just downloaded was shown but not written over
    // it.
    QCOMPARE(NightcastKit::ChartStore().read(u"K"_s)->chart.data.size(), pngBytes(QSize(200, 50)).size());
    NightcastKit::AppGroup::defaults()->clear();
}

void TestChartModel::earlyDownloadServesTheFirstLoadOfItsSite_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loadWhileItRuns"); // else once it has ended
    QTest::addColumn<QString>("loadedKey");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("olderChartStored"); // from the slot before, so it is shown as stored meanwhile
    // The early download is one request. A load that joins it or takes its result adds none, and a
    // load of another site adds one, hence 2 in the last row.
    QTest::addColumn<int>("requests");          // in all, the early download's included

    QTest::newRow("joined while it runs") << 200 << true << u"Minneapolis"_s << 1 << false << 1;
    QTest::newRow("joined by two windows while it runs")
        << 200 << true << u"Minneapolis"_s << 2 << false << 1;
    QTest::newRow("its failure shared by two windows while it runs")
        << 503 << true << u"Minneapolis"_s << 2 << false << 1;
    QTest::newRow("an older stored chart shows while it runs")
        << 200 << true << u"Minneapolis"_s << 1 << true << 1;
    QTest::newRow("its chart taken once it ended") << 200 << false << u"Minneapolis"_s << 1 << false << 1;
    QTest::newRow("its failure taken once it ended") << 503 << false << u"Minneapolis"_s << 1 << false << 1;
    QTest::newRow("another site downloads for itself") << 200 << false << u"Calgary"_s << 1 << false << 2;
}

void TestChartModel::earlyDownloadServesTheFirstLoadOfItsSite()
{
    QFETCH(int, status);
    QFETCH(bool, loadWhileItRuns);
    QFETCH(QString, loadedKey);
    QFETCH(int, windows);
    QFETCH(bool, olderChartStored);
    QFETCH(int, requests);

    // The early download belongs to the class and not to a model, so one from a previous row could
    // still be running.
    QTRY_VERIFY(!ChartModel::isEarlyDownloadRunning()); // a previous row's
    // Nor its chart, stored in this slot, which would be taken for the download: each row asks afresh.
    QThreadPool::globalInstance()->waitForDone();
    NightcastKit::ChartStore().removeAll();
    if (olderChartStored)
        QVERIFY(NightcastKit::ChartStore().write(
            loadedKey, {pngBytes(QSize(200, 50)), QDateTime::currentDateTimeUtc().addSecs(-3600)}));
    EndpointReply reply = status == 200 ? pngReply(m_png) : EndpointReply{{status, {}, "busy"}};
    // Long enough for the loads below to start while the early download is still waiting for its
    // answer.
    reply.delayMs = 300;
    m_endpoint->setReply(reply);
    const qsizetype before = m_endpoint->requests().size();

    ChartModel::downloadEarly(u"Minneapolis"_s);
    QVERIFY(ChartModel::isEarlyDownloadRunning());
    if (!loadWhileItRuns)
        QTRY_VERIFY(!ChartModel::isEarlyDownloadRunning());
    // Each model sits behind a pointer, so its address stays the same for the running step when
    // the vector grows.
    std::vector<std::unique_ptr<ChartModel>> models;
    std::vector<QCoro::Task<double>> steps;
    // Every load is started before the first one is waited for; otherwise the second window would
    // come after the download and not join it.
    for (int window = 0; window < windows; ++window) {
        models.push_back(std::make_unique<ChartModel>());
        steps.push_back(models.back()->load(loadedKey, 24));
    }
    if (olderChartStored) {
        // Checked before any waiting, while the answer is still held back, so this can only be the
        // stored chart.
        QCOMPARE(models.front()->image().size(), QSize(200, 50));
        QVERIFY(models.front()->showsStoredChart());
    }
    for (QCoro::Task<double>& step : steps)
        QVERIFY(settle(std::move(step)).finished);
    QTRY_VERIFY(!ChartModel::isEarlyDownloadRunning());

    QCOMPARE(m_endpoint->requests().size(), before + requests);
    for (const auto& model : models) {
        if (status == 200) {
            QCOMPARE(model->image().size(), chartSize);
            QCOMPARE(model->errorMessage(), std::nullopt);
            QVERIFY(!model->showsStoredChart());
        } else {
            QVERIFY(model->image().isNull());
            // Every window that shared the failed download shows its error, as if it had asked the
            // service itself.
            QCOMPARE(model->errorMessage(), NightcastKit::ChartError::badStatus(status).description());
        }
    }
}

void TestChartModel::earlyDownloadEndsWhileTheGuiThreadIsBusy()
{
    // The service in a process of its own, so that holding this thread up holds up only the client.
    auto server = std::make_unique<ChartServerProcess>();
    QVERIFY2(server->start({u"--tls"_s}), qPrintable(server->errorText()));
    // Take the place of the fixture's variables, so that the download goes to the separate
    // process.
    const ScopedEnvironment environment({{"NIGHTCAST_CHART_HOST", server->hostAndPort().toUtf8()},
                                         {"NIGHTCAST_EXTRA_CA", server->certificatePath().toUtf8()}});
    // A leftover chart of this site, or a late write of one, would release the semaphore before
    // the early download had brought anything.
    QThreadPool::globalInstance()->waitForDone();
    NightcastKit::ChartStore store;
    store.removeAll();
    // QFileSystemWatcher can only watch a path that exists.
    QVERIFY(QDir().mkpath(store.directory()));
    const QString key = u"Minneapolis"_s;

    // The download stores its chart once it has handed it over; a thread of the test's own tells when.
    QThread watching;
    // Made without a parent, because an object with a parent cannot be moved to another thread.
    auto* watcher = new QFileSystemWatcher({store.directory()});
    watcher->moveToThread(&watching);
    QSemaphore stored;
    // With the watcher as context the lambda runs in the watching thread, so it works while this
    // thread is blocked. The folder can change for other reasons, hence the look for this site's
    // entry before the release.
    connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, [&store, &stored, key] {
        if (store.fetchedAt(key))
            stored.release();
    });
    // Deletes the watcher in its own thread as that thread finishes.
    connect(&watching, &QThread::finished, watcher, &QObject::deleteLater);
    watching.start();

    ChartModel::downloadEarly(key);
    // This thread handles no event meanwhile, as while it builds the windows.
    const bool arrived = stored.tryAcquire(1, 20000);
    // The thread is stopped before the check, which returns from the test on failure: the lambda
    // refers to the local store and semaphore, and a QThread must not be destroyed while running.
    watching.quit();
    watching.wait();
    QVERIFY2(arrived, "the early download did not end while the GUI thread was busy");

    // The first window of its site takes what it brought, with the service gone: no request of its own.
    server.reset();
    // With the server gone a request would end in an error, so an unset message below shows that
    // the brought chart was used.
    ChartModel model;
    QVERIFY(settle(model.load(key, 24)).finished);
    const std::optional<NightcastKit::StoredChart> brought = store.read(key);
    QVERIFY(brought);
    QCOMPARE(model.errorMessage(), std::nullopt);
    QCOMPARE(model.image().size(), brought->image.size());
    QCOMPARE(model.fetchedAt(), brought->chart.fetchedAt);
    // The chart counts as downloaded although it is in the store by now, since the early download
    // stands for this model's own.
    QVERIFY(!model.showsStoredChart());
}

QTEST_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
