#pragma once

#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"
#include "Nightcast_Monitor/commands/AppActions.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QAction;

// The one action of that name in the window, in `variable`; the test fails when there is none or several.
#define FIND_ACTION(variable, window, name)                                                                  \
    QAction* variable = NightcastTest::ChartWindowFixture::action(window, name);                             \
    QVERIFY(variable)

namespace NightcastMonitor {
// How QCOMPARE shows an identity: "<site>|<hours>|<reloads>".
char* toString(const LoadIdentity& identity);
} // namespace NightcastMonitor

namespace NightcastTest {

// The identity a window's or cell's running loop reports.
std::optional<NightcastMonitor::LoadIdentity> identity(const QString& siteKey, int refreshHours,
                                                       int reloadCount);

// Chart windows against the local chart server over TLS on 127.0.0.1, with a faults file the tests
// rewrite while it runs, and a clean slate (stores, chart cache, pending keys, no faults) for each test.
// Its windows are built as the application builds them, with a set of application items of their own.
class ChartWindowFixture
{
public:
    ChartWindowFixture();
    ~ChartWindowFixture();

    // Starts the server and points the process at it; false with a reason in `problem` otherwise.
    bool start(QString& problem);
    void reset();

    // How many charts of `key` the server was asked for since the last reset.
    int chartRequests(const QString& key);
    // Replaces the server's fault table: site key to fault (see the chart server's FaultTable.h).
    void setFaults(const QJsonObject& faults);
    // A chart download of `key` that takes `delayMs` before the server answers.
    void delayCharts(const QString& key, int delayMs);

    // A shown window, deleted with the returned pointer.
    std::unique_ptr<NightcastMonitor::ChartWindow> open(NightcastMonitor::ChartWindowState state = {});
    // The same, not shown yet.
    std::unique_ptr<NightcastMonitor::ChartWindow> make(NightcastMonitor::ChartWindowState state = {});

    // The application items the windows share, and the windows they asked to open since the last reset.
    NightcastMonitor::AppActions& actions() { return *m_actions; }
    const QList<NightcastMonitor::WindowId>& openedWindows() const { return m_openedWindows; }

    // The one action of that name in the window; fails the test when there is none or several.
    static QAction* action(QWidget* window, const QString& objectName);

    NightcastTest::ChartServerProcess& server() { return m_server; }

private:
    QTemporaryDir m_dir;
    NightcastTest::ChartServerProcess m_server;
    std::unique_ptr<NightcastTest::ScopedEnvironment> m_environment;
    qsizetype m_logStart = 0; // the first line of the server's log that the current test counts
    QList<NightcastMonitor::WindowId> m_openedWindows;
    std::unique_ptr<NightcastMonitor::AppActions> m_actions;
};

// A test case of chart windows: the fixture started once, reset before each test, and every window's
// load loop ended after it.
class ChartWindowTestCase : public QObject
{
    Q_OBJECT

protected:
    ChartWindowFixture m_fixture;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace NightcastTest
