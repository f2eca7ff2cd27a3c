#pragma once

#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

class QAction;

namespace NightcastTest {

// Chart windows against the local chart server over TLS on 127.0.0.1, with a faults file the tests
// rewrite while it runs, and a clean slate (stores, chart cache, pending keys, no faults) for each test.
class ChartWindowFixture
{
public:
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
    static std::unique_ptr<NightcastMonitor::ChartWindow> open(NightcastMonitor::ChartWindowState state = {});

    // The one action of that name in the window; fails the test when there is none or several.
    static QAction* action(QWidget* window, const QString& objectName);

    NightcastTest::ChartServerProcess& server() { return m_server; }

private:
    QTemporaryDir m_dir;
    NightcastTest::ChartServerProcess m_server;
    std::unique_ptr<NightcastTest::ScopedEnvironment> m_environment;
    QDateTime m_since;
};

} // namespace NightcastTest
