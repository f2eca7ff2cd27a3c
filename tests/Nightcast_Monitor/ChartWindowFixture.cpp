#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/ChartDownloads.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "tests/support/Coroutines.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace NightcastMonitor {

char* toString(const LoadIdentity& identity)
{
    return qstrdup(
        qPrintable(u"%1|%2|%3"_s.arg(identity.siteKey).arg(identity.refreshHours).arg(identity.reloadCount)));
}

} // namespace NightcastMonitor

namespace NightcastTest {

std::optional<LoadIdentity> identity(const QString& siteKey, int refreshHours, int reloadCount)
{
    return LoadIdentity{.siteKey = siteKey, .refreshHours = refreshHours, .reloadCount = reloadCount};
}

namespace {

// A site of the fixture's own: no test counts its requests.
const QString barrierKey = u"FixtureBarrier"_s;

bool isRequestFor(const QString& logLine, const QString& key)
{
    // Log lines read "<UTC time> <method> <path?query> <status>".
    return logLine.section(u' ', 2, 2).startsWith(u"/csk/getcsk.php?id="_s + key + u"&"_s);
}

qsizetype barrierLines(const QStringList& log)
{
    return std::count_if(log.cbegin(), log.cend(),
                         [](const QString& line) { return isRequestFor(line, barrierKey); });
}

} // namespace

ChartWindowFixture::ChartWindowFixture()
    : m_actions(std::make_unique<AppActions>(
          AppActions::Handlers{.openWindow = [this](WindowId id) { m_openedWindows.append(id); }}))
{}

ChartWindowFixture::~ChartWindowFixture() = default;

bool ChartWindowFixture::start(QString& problem)
{
    if (!m_dir.isValid()) {
        problem = m_dir.errorString();
        return false;
    }
    setFaults({});
    if (!m_server.start({u"--tls"_s, u"--faults"_s, m_dir.filePath(u"faults.json"_s)})) {
        problem = m_server.errorText();
        return false;
    }
    m_environment = std::make_unique<NightcastTest::ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_server.hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", m_server.certificatePath().toUtf8()}});
    return true;
}

void ChartWindowFixture::reset()
{
    chartCache().clear();
    NightcastKit::ChartStore().removeAll();
    pendingSiteKeys().clear();
    NightcastKit::AppGroup::defaults()->clear();
    // A size an earlier test's chart left to be written lands before the store is cleared.
    QVERIFY(NightcastMonitor::RememberedChartSize::flush());
    NightcastKit::AppGroup::standardStore()->clear();
    setFaults({});
    m_openedWindows.clear();
    // Windows an earlier test closed may have sent requests the server has not read yet. One request of
    // the fixture's own, answered, comes after them, and counting starts after its line in the server's
    // log, which is in the order the server took the requests. (Not by time: the log's times are whole
    // milliseconds, and a line of an earlier test can share the barrier's.)
    // What earlier tests' windows were downloading ends first, and no connection is kept: the barrier's
    // new connection needs a handshake, so the server reads what is already on its other connections
    // before it can read the barrier.
    QVERIFY2(
        QTest::qWaitFor(
            [] { return NightcastKit::ChartDownloads::running() == 0 && ChartLoadLoop::liveLoops() == 0; },
            10000),
        "earlier tests' downloads did not end");
    NightcastKit::Network::sharedAccessManager()->clearConnectionCache();
    const qsizetype barriers = barrierLines(m_server.requestLog());
    settle(NightcastKit::ChartService(NightcastKit::Network::sharedAccessManager()).fetchChart(barrierKey));
    QStringList log;
    // The answer can arrive before the server's line has come through its pipe.
    QVERIFY2(QTest::qWaitFor([&] { return barrierLines(log = m_server.requestLog()) > barriers; }, 10000),
             "the chart server never logged the fixture's own request");
    m_logStart = log.size();
    while (m_logStart > 0 && !isRequestFor(log.at(m_logStart - 1), barrierKey))
        --m_logStart;
}

int ChartWindowFixture::chartRequests(const QString& key)
{
    const QStringList log = m_server.requestLog();
    return int(std::count_if(log.cbegin() + std::min(m_logStart, log.size()), log.cend(),
                             [&](const QString& line) { return isRequestFor(line, key); }));
}

void ChartWindowFixture::setFaults(const QJsonObject& faults)
{
    // Written whole in one step, so the server never reads half a table.
    QSaveFile file(m_dir.filePath(u"faults.json"_s));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(faults).toJson());
        file.commit();
    }
}

void ChartWindowFixture::delayCharts(const QString& key, int delayMs)
{
    setFaults({{key, QJsonObject{{u"delayMs"_s, delayMs}}}});
}

std::unique_ptr<ChartWindow> ChartWindowFixture::open(ChartWindowState state)
{
    auto window = make(std::move(state));
    window->show();
    return window;
}

std::unique_ptr<ChartWindow> ChartWindowFixture::make(ChartWindowState state)
{
    return std::make_unique<ChartWindow>(std::move(state), m_actions.get());
}

QAction* ChartWindowFixture::action(QWidget* window, const QString& objectName)
{
    const QList<QAction*> found = window->findChildren<QAction*>(objectName);
    if (found.size() != 1) {
        QTest::qFail(qPrintable(u"%1 actions named %2"_s.arg(found.size()).arg(objectName)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return found.first();
}

void ChartWindowTestCase::initTestCase()
{
    // The desktop's languages, as the application's start installs them (English under the test
    // environment, with its plural forms for the ages).
    LibraryLanguage::setHostLocalizations(NightcastKit::Translations::install());
    QString problem;
    QVERIFY2(m_fixture.start(problem), qPrintable(problem));
}

void ChartWindowTestCase::init()
{
    m_fixture.reset();
}

void ChartWindowTestCase::cleanup()
{
    // Every window of the test is gone; the loops they stopped end once their stops are delivered.
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
}

} // namespace NightcastTest
