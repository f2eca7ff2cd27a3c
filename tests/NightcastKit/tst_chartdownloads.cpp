/*
 * Runs chart downloads against a test HTTPS endpoint and counts the requests that reach it, to pin
 * down when callers share one transfer, when a stored chart stands in for it, and what stopping a
 * caller or emptying the store does. init() replaces the endpoint and publishes its address
 * through the environment before a test or data row, so counts begin at zero. A typical test sets
 * a reply, often delayed to keep the transfer open while callers overlap, starts the fetches,
 * settles them and compares the count.
 */
#include "NightcastKit/chart/ChartDownloads.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Cancellation.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;

// Lets a reply be a column type, which addColumn and QFETCH need in waitersShareOneDownload.
Q_DECLARE_METATYPE(EndpointReply)

class TestChartDownloads : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once at the start and init() before each test and data row. The
    // other slots are tests, run in this order, and a slot ending in _data supplies the rows of
    // its namesake.
    void initTestCase();
    void init();
    void waitersShareOneDownload_data();
    void waitersShareOneDownload();
    void stoppingOneWaiterKeepsTheDownloadForTheOthers();
    void lastWaiterLeavingAbortsAndTheNextStartsAfresh();
    void eachDownloadAfterTheLastEndedReachesTheServer();
    void otherSitesAndManagersDoNotShare();
    void aChartStoredInTheCurrentSlotIsTheDownload_data();
    void aChartStoredInTheCurrentSlotIsTheDownload();
    void twoProcessesOnOneStoreDownloadOnce();
    void emptyingTheStoreDuringADownloadKeepsItsChartOffDisk_data();
    void emptyingTheStoreDuringADownloadKeepsItsChartOffDisk();

private:
    // Counts from the last init(), which replaces the endpoint. The cast matches the int literals
    // that QCOMPARE is given.
    int chartRequests() const { return int(m_endpoint->requests().size()); }

    std::unique_ptr<HttpsEndpoint> m_endpoint;
    std::unique_ptr<ScopedEnvironment> m_environment;
    QNetworkAccessManager m_manager;
};

namespace {

// Stored charts in these tests are 4 by 2, so a 6 by 3 image has come from the endpoint.
const QByteArray png = pngBytes(QSize(6, 3));

EndpointReply chartReply(int delayMs = 0)
{
    return EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png}, delayMs};
}

} // namespace

void TestChartDownloads::initTestCase()
{
    testCertificate();
}

void TestChartDownloads::init()
{
    // Without this, the assignment below would build the new environment while the old one still
    // exists, and destroy the old one last.
    m_environment.reset();
    m_endpoint = std::make_unique<HttpsEndpoint>();
    QVERIFY(m_endpoint->start());
    m_endpoint->setReply(chartReply());
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
    QCOMPARE(ChartDownloads::running(), 0);
}

void TestChartDownloads::waitersShareOneDownload_data()
{
    QTest::addColumn<EndpointReply>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("a chart") << chartReply(200) << true;
    QTest::newRow("a failure") << EndpointReply{HttpAnswer{503, {}, {}}, 200} << false;
}

void TestChartDownloads::waitersShareOneDownload()
{
    QFETCH(EndpointReply, reply);
    QFETCH(bool, succeeds);
    m_endpoint->setReply(reply);
    const ChartService service(&m_manager);

    // Tasks start at once, so all three are waiting before the first answer arrives.
    auto first = ChartDownloads::fetch(service, u"K"_s);
    auto second = ChartDownloads::fetch(service, u"K"_s);
    auto third = ChartDownloads::fetch(service, u"K"_s);
    const auto a = settle(std::move(first));
    const auto b = settle(std::move(second));
    const auto c = settle(std::move(third));

    QCOMPARE(chartRequests(), 1);
    if (succeeds) {
        QVERIFY(a.value && b.value && c.value);
        QCOMPARE(a.value->data, png);
        QCOMPARE(*b.value, *a.value);
        QCOMPARE(*c.value, *a.value);
    } else {
        for (const auto* outcome : {&a, &b, &c})
            QCOMPARE(outcome->errorAs<ChartError>(), std::optional(ChartError::badStatus(503)));
    }
    QCOMPARE(ChartDownloads::running(), 0);
}

void TestChartDownloads::stoppingOneWaiterKeepsTheDownloadForTheOthers()
{
    m_endpoint->setReply(chartReply(500));
    const ChartService service(&m_manager);
    std::stop_source stop;
    // The stop comes when the endpoint has the request, with the answer still about 500 ms away,
    // so both callers are waiting on an open transfer.
    connect(m_endpoint.get(), &HttpsEndpoint::requestSeen, this, [&stop] { stop.request_stop(); });

    // The caller that leaves is the one that started the transfer, so the download must not be
    // tied to its first caller.
    auto leaving = ChartDownloads::fetch(service, u"K"_s, stop.get_token());
    auto staying = ChartDownloads::fetch(service, u"K"_s);
    const auto left = settle(std::move(leaving));
    QVERIFY(left.errorAs<Cancelled>());
    const auto stayed = settle(std::move(staying));
    QVERIFY(stayed.value);
    QCOMPARE(stayed.value->data, png);
    QCOMPARE(chartRequests(), 1);
}

void TestChartDownloads::lastWaiterLeavingAbortsAndTheNextStartsAfresh()
{
    m_endpoint->setReply(chartReply(5000));
    const ChartService service(&m_manager);
    std::stop_source stop;
    auto leaving = ChartDownloads::fetch(service, u"K"_s, stop.get_token());
    // Stopping before the request has reached the endpoint could leave it unsent, and the count of
    // 2 below would then not hold.
    QTRY_COMPARE(chartRequests(), 1);

    // A reload stops its step and asks again straight away: the new request must not join the transfer
    // that is being aborted.
    stop.request_stop();
    m_endpoint->setReply(chartReply());
    auto next = ChartDownloads::fetch(service, u"K"_s);
    QVERIFY(settle(std::move(leaving)).errorAs<Cancelled>());
    const auto fresh = settle(std::move(next));
    QVERIFY(fresh.value);
    // The aborted request plus the fresh one; a joined transfer would leave the count at 1.
    QCOMPARE(chartRequests(), 2);
    // The abandoned transfer was aborted, not left to run out its five seconds.
    QTRY_COMPARE(ChartDownloads::running(), 0);
}

void TestChartDownloads::eachDownloadAfterTheLastEndedReachesTheServer()
{
    const ChartService service(&m_manager);
    QVERIFY(settle(ChartDownloads::fetch(service, u"K"_s)).value);
    QVERIFY(settle(ChartDownloads::fetch(service, u"K"_s)).value);
    QCOMPARE(chartRequests(), 2);
}

void TestChartDownloads::otherSitesAndManagersDoNotShare()
{
    m_endpoint->setReply(chartReply(200));
    // Declared before the tasks, so it outlives them if a check returns early.
    QNetworkAccessManager otherManager;
    auto k = ChartDownloads::fetch(ChartService(&m_manager), u"K"_s);
    auto l = ChartDownloads::fetch(ChartService(&m_manager), u"L"_s);
    auto elsewhere = ChartDownloads::fetch(ChartService(&otherManager), u"K"_s);
    // A smaller limit would refuse what the other waiters accept.
    auto smallerLimit =
        ChartDownloads::fetch(ChartService(&m_manager, ChartService::defaultTimeoutMs, 1024 * 1024), u"K"_s);
    QVERIFY(settle(std::move(k)).value);
    QVERIFY(settle(std::move(l)).value);
    QVERIFY(settle(std::move(elsewhere)).value);
    QVERIFY(settle(std::move(smallerLimit)).value);
    // K, L, K through another manager and K with another limit: a difference in one of the three
    // is enough to need a request of its own.
    QCOMPARE(chartRequests(), 4);
}

void TestChartDownloads::aChartStoredInTheCurrentSlotIsTheDownload_data()
{
    QTest::addColumn<qint64>("storedSecondsAgo");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<int>("requests");
    // The slot of "now" is the one a download would ask for; a stored chart of that slot is that answer.
    const qint64 intoSlot = QDateTime::currentSecsSinceEpoch() % qint64(Starvault::cacheBustInterval);
    QTest::newRow("fetched in this slot") << qint64(0) << false << 0;
    // intoSlot is the number of seconds since the current slot began. If the interval were 3600 s
    // and the time 7300, it would be 100: a chart from 100 s ago dates from 7200, the first second
    // of the slot, and one from 101 s ago from 7199, which is the slot before.
    QTest::newRow("fetched at this slot's start") << intoSlot << false << 0;
    QTest::newRow("fetched in the slot before") << intoSlot + 1 << false << 1;
    QTest::newRow("a reload, whatever is stored") << qint64(0) << true << 1;
}

void TestChartDownloads::aChartStoredInTheCurrentSlotIsTheDownload()
{
    QFETCH(qint64, storedSecondsAgo);
    QFETCH(bool, reload);
    QFETCH(int, requests);
    const QTemporaryDir folder;
    ChartStore store(folder.path());
    const QByteArray stored = pngBytes(QSize(4, 2));
    const QDateTime fetchedAt = QDateTime::currentDateTimeUtc().addSecs(-storedSecondsAgo);
    QVERIFY(store.write(u"K"_s, ChartImage{stored, fetchedAt}));

    const auto fetched = settle(ChartDownloads::fetchSite(ChartService(&m_manager), u"K"_s, store,
                                                          reload ? ChartDownloads::StoredUse::reload
                                                                 : ChartDownloads::StoredUse::take));
    QVERIFY(fetched.value);
    QCOMPARE(chartRequests(), requests);
    // The count also picks the expected source: 0 requests means the stored 4 by 2 chart, 1 means
    // the served 6 by 3 one. The image is checked as well, so new data with the old picture would
    // fail.
    QCOMPARE(fetched.value->chart.data, requests == 0 ? stored : png);
    QCOMPARE(fetched.value->image.size(), requests == 0 ? QSize(4, 2) : QSize(6, 3));
    // A download replaces the stored chart, after the hand-over.
    if (requests > 0)
        QTRY_COMPARE(store.read(u"K"_s).value_or(StoredChart{}).chart.data, png);
}

void TestChartDownloads::twoProcessesOnOneStoreDownloadOnce()
{
    // Two managers and two stores on one folder stand for the application and the widget process; a
    // third pair for a restart of either.
    const QTemporaryDir folder;
    m_endpoint->setReply(chartReply(300));
    QNetworkAccessManager application;
    QNetworkAccessManager widget;
    // Different managers do not share a transfer, so the single request expected below has to come
    // from the two stores meeting in one folder. The 300 ms delay lets the second fetch start
    // while the first is still downloading.
    auto first = ChartDownloads::fetchSite(ChartService(&application), u"K"_s, ChartStore(folder.path()),
                                           ChartDownloads::StoredUse::take);
    auto second = ChartDownloads::fetchSite(ChartService(&widget), u"K"_s, ChartStore(folder.path()),
                                            ChartDownloads::StoredUse::take);
    const auto a = settle(std::move(first));
    const auto b = settle(std::move(second));
    QVERIFY(a.value && b.value);
    QCOMPARE(b.value->chart, a.value->chart);
    QVERIFY(!b.value->image.isNull());
    QCOMPARE(chartRequests(), 1);

    // The chart is written after the callers have it, so the restart must wait for the file or it
    // could download again.
    QTRY_VERIFY(ChartStore(folder.path()).read(u"K"_s).has_value());
    QNetworkAccessManager restarted;
    const auto again = settle(ChartDownloads::fetchSite(
        ChartService(&restarted), u"K"_s, ChartStore(folder.path()), ChartDownloads::StoredUse::take));
    QVERIFY(again.value);
    QCOMPARE(again.value->chart, a.value->chart);
    QCOMPARE(chartRequests(), 1);

    // A reload downloads, also with the lock file of the site already there.
    QVERIFY(QFileInfo::exists(folder.filePath(ChartStore::lockName(u"K"_s))));
    QVERIFY(settle(ChartDownloads::fetchSite(ChartService(&restarted), u"K"_s, ChartStore(folder.path()),
                                             ChartDownloads::StoredUse::reload))
                .value);
    QCOMPARE(chartRequests(), 2);
    QCOMPARE(ChartDownloads::running(), 0);
}

void TestChartDownloads::emptyingTheStoreDuringADownloadKeepsItsChartOffDisk_data()
{
    QTest::addColumn<bool>("emptiedDuring");
    // The rows differ in when the store is emptied: during the transfer the write has to be
    // dropped, before it the write has to go through.
    QTest::newRow("emptied while the answer was on its way") << true;
    QTest::newRow("emptied before the download began") << false;
}

void TestChartDownloads::emptyingTheStoreDuringADownloadKeepsItsChartOffDisk()
{
    QFETCH(bool, emptiedDuring);
    const QTemporaryDir folder;
    ChartStore store(folder.path());
    QVERIFY(
        store.write(u"K"_s, ChartImage{pngBytes(QSize(4, 2)), QDateTime::currentDateTimeUtc().addDays(-1)}));
    if (!emptiedDuring)
        store.removeAll();
    m_endpoint->setReply(chartReply(300));
    // requestSeen arrives inside the 300 ms delay, after the download has begun and before there
    // is an answer to write.
    const auto connection = connect(m_endpoint.get(), &HttpsEndpoint::requestSeen, this, [&] {
        if (emptiedDuring)
            store.removeAll();
    });
    const auto fetched = settle(
        ChartDownloads::fetchSite(ChartService(&m_manager), u"K"_s, store, ChartDownloads::StoredUse::take));
    // The lambda refers to locals of this function, so it is detached before they go.
    disconnect(connection);
    // The callers have the chart either way; only the disk goes without it.
    QVERIFY(fetched.value);
    QCOMPARE(fetched.value->chart.data, png);
    // The write may still be under way after the hand-over. Without this wait, an empty store
    // could just mean that the chart had not been written yet, and the first row would pass by
    // accident.
    QThreadPool::globalInstance()->waitForDone();
    const std::optional<StoredChart> stored = store.read(u"K"_s);
    QCOMPARE(stored.has_value(), !emptiedDuring);
    if (stored)
        QCOMPARE(stored->chart.data, png);
    // The lock went with the write that was dropped: the next download of the site does not wait for it.
    QVERIFY(store.tryLock(u"K"_s).lock.isHeld());
}

QTEST_GUILESS_MAIN(TestChartDownloads)
#include "tst_chartdownloads.moc"
