#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/NetworkReachability.h"
#include "NightcastKit/network/SystemResume.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "tests/support/NightcastTestSupport.h"

#include <QCoroSignal>
#include <QTest>

using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;
using Reachability = QNetworkInformation::Reachability;

namespace {

// One sleeper's wake-up. Each sleeper awaits its own, so that a release reaching several sleepers at once
// resumes each of them exactly once.
class Wake : public QObject
{
    Q_OBJECT

signals:
    void fired();
};

// Time for the loop that passes only when the test says so: each sleep is recorded and waits until the
// test releases it (the clock then moves on by the time slept) or the loop's stop wakes it early.
class FakeTime : public QObject
{
    Q_OBJECT

public:
    double now = 1000;
    QList<double> sleeps;
    int sleeping = 0;

    ChartLoadLoop::Timing timing()
    {
        return {[this] { return now; },
                [this](double seconds, std::stop_token stop) { return sleep(seconds, std::move(stop)); }};
    }

    // Ends the pending sleep as if its time had passed.
    void release() { emit released(); }

signals:
    void released();

private:
    QCoro::Task<bool> sleep(double seconds, std::stop_token stop)
    {
        sleeps.append(seconds);
        ++sleeping;
        bool stopped = false;
        Wake wake;
        connect(this, &FakeTime::released, &wake, &Wake::fired);
        const std::stop_callback onStop(stop, [&wake, &stopped] {
            stopped = true;
            QMetaObject::invokeMethod(
                &wake, [&wake] { emit wake.fired(); }, Qt::QueuedConnection);
        });
        co_await qCoro(&wake, &Wake::fired);
        --sleeping;
        if (!stopped)
            now += seconds;
        co_return !stopped;
    }
};

EndpointReply chartReply()
{
    return {HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(300, 60))}};
}

EndpointReply unavailable()
{
    return {HttpAnswer{503, {}, {}}};
}

} // namespace

class TestChartLoadLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failingServiceIsRetriedOnTheBackoff();
    void networkReturnRetriesAtOnce();
    void flappingNetworkAsksAtMostOnceAMinute();
    void twoWindowsRetryingTogetherAskOnce();
    void wakeFromSuspendRetriesAtOnce();
    void aNewServiceOrCertificateRetriesAtOnce_data();
    void aNewServiceOrCertificateRetriesAtOnce();

private:
    int requests() const { return int(m_endpoint->requests().size()); }
    // A loop for site K on its own model and fake time, started.
    void startLoop();

    std::unique_ptr<HttpsEndpoint> m_endpoint;
    std::unique_ptr<ScopedEnvironment> m_environment;
    std::unique_ptr<FakeTime> m_time;
    std::unique_ptr<ChartModel> m_model;
    std::unique_ptr<ChartLoadLoop> m_loop;
};

void TestChartLoadLoop::initTestCase()
{
    m_endpoint = std::make_unique<HttpsEndpoint>();
    QVERIFY(m_endpoint->start());
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
}

void TestChartLoadLoop::init()
{
    m_loop.reset();
    m_model.reset();
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
    chartCache().clear();
    NightcastKit::ChartStore().removeAll();
    NightcastKit::NetworkReachability::instance().setReachability(Reachability::Online);
    m_endpoint = std::make_unique<HttpsEndpoint>();
    QVERIFY(m_endpoint->start());
    m_environment.reset();
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
    m_time = std::make_unique<FakeTime>();
}

void TestChartLoadLoop::startLoop()
{
    m_model = std::make_unique<ChartModel>();
    m_loop = std::make_unique<ChartLoadLoop>(
        m_model.get(),
        [] {
            return ChartLoadLoop::Inputs{u"K"_s, 24};
        },
        m_time->timing());
    m_loop->run({.siteKey = u"K"_s, .refreshHours = 24});
}

void TestChartLoadLoop::failingServiceIsRetriedOnTheBackoff()
{
    m_endpoint->setReply(unavailable());
    startLoop();

    // Ten minutes of a failing service on the loop's clock: asked at 0, 1, 3 and 8 minutes.
    const double start = m_time->now;
    const QList<double> backoff{60, 120, 300, 900};
    for (int attempt = 1; attempt <= backoff.size(); ++attempt) {
        QTRY_COMPARE(m_time->sleeps.size(), attempt);
        QCOMPARE(m_time->sleeping, 1);
        QCOMPARE(requests(), attempt);
        QCOMPARE(m_time->sleeps.last(), backoff[attempt - 1]);
        QVERIFY(m_model->errorMessage());
        if (m_time->now - start + m_time->sleeps.last() >= 600)
            break;
        m_time->release();
    }
    QCOMPARE(requests(), 4);

    // The service is back: the next retry, when its back-off ends, brings the chart without the user.
    m_endpoint->setReply(chartReply());
    m_time->release();
    QTRY_VERIFY(!m_model->image().isNull());
    QTRY_COMPARE(m_time->sleeps.size(), 5);
    QCOMPARE(requests(), 5);
    QCOMPARE(m_model->failures(), 0);
    QCOMPARE(m_model->errorMessage(), std::nullopt);
    // A success puts the next step a refresh interval away again.
    QCOMPARE(m_time->sleeps.last(), 86400.0);
}

void TestChartLoadLoop::networkReturnRetriesAtOnce()
{
    auto& network = NightcastKit::NetworkReachability::instance();
    m_endpoint->setReply(unavailable());
    startLoop();
    QTRY_COMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 1);
    QCOMPARE(m_time->sleeps.last(), 60.0);

    // The network went away a while ago and comes back after more than the spacing has passed.
    network.setReachability(Reachability::Disconnected);
    m_time->now += 90;
    m_endpoint->setReply(chartReply());
    network.setReachability(Reachability::Online);
    QTRY_VERIFY(!m_model->image().isNull());
    QCOMPARE(requests(), 2);
    // Only the back-off's sleep and the one after the success: the retry did not wait.
    QTRY_COMPARE(m_time->sleeps.size(), 2);
    QCOMPARE(m_time->sleeps, (QList<double>{60, 86400}));

    // After a success the network's comings and goings ask for nothing.
    network.setReachability(Reachability::Disconnected);
    network.setReachability(Reachability::Online);
    QCoreApplication::processEvents();
    QCOMPARE(m_time->sleeps.size(), 2);
    QCOMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 2);
}

void TestChartLoadLoop::flappingNetworkAsksAtMostOnceAMinute()
{
    auto& network = NightcastKit::NetworkReachability::instance();
    m_endpoint->setReply(unavailable());
    startLoop();
    QTRY_COMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 1);

    // Ten flaps straight after the failed request: the first cuts the back-off short, but only to the
    // end of the minute since that request; the rest change nothing.
    for (int flap = 0; flap < 10; ++flap) {
        network.setReachability(Reachability::Disconnected);
        network.setReachability(Reachability::Online);
    }
    QTRY_COMPARE(m_time->sleeps.size(), 2);
    QCOMPARE(m_time->sleeps.last(), 60.0);
    QCOMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 1);

    m_time->release();
    QTRY_COMPARE(requests(), 2);
    QTRY_COMPARE(m_time->sleeps.size(), 3);
    // The second failure goes on with the back-off.
    QCOMPARE(m_time->sleeps.last(), 120.0);
}

void TestChartLoadLoop::twoWindowsRetryingTogetherAskOnce()
{
    m_endpoint->setReply(unavailable());
    ChartModel first;
    ChartModel second;
    const auto inputs = [] { return ChartLoadLoop::Inputs{u"K"_s, 24}; };
    ChartLoadLoop firstLoop(&first, inputs, m_time->timing());
    ChartLoadLoop secondLoop(&second, inputs, m_time->timing());
    firstLoop.run({.siteKey = u"K"_s, .refreshHours = 24});
    secondLoop.run({.siteKey = u"K"_s, .refreshHours = 24});
    QTRY_COMPARE(m_time->sleeping, 2);
    QCOMPARE(requests(), 1);
    QVERIFY(first.errorMessage() && second.errorMessage());

    // Their back-offs end together: one retry between them, which both show.
    m_endpoint->setReply(chartReply());
    m_time->release();
    QTRY_VERIFY(!first.image().isNull() && !second.image().isNull());
    QTRY_COMPARE(m_time->sleeping, 2);
    QCOMPARE(requests(), 2);
    QCOMPARE(first.fetchedAt(), second.fetchedAt());
}

void TestChartLoadLoop::wakeFromSuspendRetriesAtOnce()
{
    m_endpoint->setReply(unavailable());
    startLoop();
    QTRY_COMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 1);
    m_time->release();
    QTRY_COMPARE(m_time->sleeps.size(), 2);
    QCOMPARE(m_time->sleeps.last(), 120.0);

    // Suspended half a minute into the two-minute back-off, woken ten minutes later: the boot-time clock
    // has moved on, and the retry goes at once instead of waiting out the rest.
    auto& resume = NightcastKit::SystemResume::instance();
    resume.prepareForSleep(true);
    QCoreApplication::processEvents();
    QCOMPARE(requests(), 2);
    m_time->now += 600;
    m_endpoint->setReply(chartReply());
    resume.prepareForSleep(false);
    QTRY_VERIFY(!m_model->image().isNull());
    QCOMPARE(requests(), 3);
    QTRY_COMPARE(m_time->sleeps.size(), 3);
    QCOMPARE(m_time->sleeps.last(), 86400.0);
}

void TestChartLoadLoop::aNewServiceOrCertificateRetriesAtOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("retries");

    QTest::newRow("chart service") << QString(NightcastKit::SettingsKeys::chartServiceHost) << true;
    QTest::newRow("certificate") << QString(NightcastKit::SettingsKeys::extraCertificatePath) << true;
    QTest::newRow("another setting") << QString(NightcastKit::SettingsKeys::unitsPreference) << false;
}

void TestChartLoadLoop::aNewServiceOrCertificateRetriesAtOnce()
{
    // As Settings writes them; a minute after the failed request the retry goes at once, and straight
    // after it only when that minute is over.
    QFETCH(QString, key);
    QFETCH(bool, retries);
    m_endpoint->setReply(unavailable());
    startLoop();
    QTRY_COMPARE(m_time->sleeping, 1);
    QCOMPARE(requests(), 1);
    QCOMPARE(m_time->sleeps.last(), 60.0);

    m_time->now += 20;
    emit SharedSettingNotifier::instance().written(key);
    QCoreApplication::processEvents();
    if (!retries) {
        QCOMPARE(m_time->sleeps.size(), 1);
        QCOMPARE(requests(), 1);
        return;
    }
    QTRY_COMPARE(m_time->sleeps.size(), 2);
    QCOMPARE(m_time->sleeps.last(), 40.0);
    QCOMPARE(requests(), 1);
    m_endpoint->setReply(chartReply());
    m_time->release();
    QTRY_VERIFY(!m_model->image().isNull());
    QCOMPARE(requests(), 2);
}

QTEST_MAIN(TestChartLoadLoop)
#include "tst_chartloadloop.moc"
