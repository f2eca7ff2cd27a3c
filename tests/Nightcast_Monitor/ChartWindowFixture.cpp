#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include "NightcastKit/ChartService.h"
#include "NightcastKit/ChartStore.h"
#include "NightcastKit/Network.h"
#include "NightcastKit/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "tests/support/Coroutines.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace NightcastTest {

namespace {

// A site of the fixture's own: no test counts its requests.
const QString barrierKey = u"FixtureBarrier"_s;

} // namespace

ChartWindowFixture::ChartWindowFixture()
    : m_commands(std::make_unique<AppCommands>(
          AppCommands::Handlers{.openWindow = [this](const QString& id) { m_openedWindows.append(id); }}))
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
    NightcastKit::AppGroup::standardStore()->clear();
    setFaults({});
    m_openedWindows.clear();
    // Windows an earlier test closed may have sent requests the server has not read yet. One request of
    // the fixture's own, answered, comes after them, so counting starts once it is.
    settle(NightcastKit::ChartService(NightcastKit::Network::sharedAccessManager()).fetchChart(barrierKey));
    // Counted by time: lines of earlier tests' requests may still be on their way through the pipe.
    m_since = QDateTime::currentDateTimeUtc();
}

int ChartWindowFixture::chartRequests(const QString& key)
{
    const QString prefix = u"/csk/getcsk.php?id="_s + key + u"&"_s;
    const QStringList log = m_server.requestLog();
    // Log lines read "<UTC time> <method> <path?query> <status>".
    return int(std::count_if(log.cbegin(), log.cend(), [&](const QString& line) {
        return QDateTime::fromString(line.section(u' ', 0, 0), Qt::ISODateWithMs) >= m_since &&
               line.section(u' ', 2, 2).startsWith(prefix);
    }));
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
    return std::make_unique<ChartWindow>(std::move(state), m_commands->chartWindowHost());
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
