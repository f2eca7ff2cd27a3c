#pragma once

#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <stop_token>

namespace NightcastMonitor {

class ChartModel;

// A chart window's refresh loop: one load step, a sleep on the boot-time clock until the chart is due
// (after a failure: the back-off, cut short when the network comes back, the computer wakes or another
// chart service or certificate is chosen), and again,
// for as long as the window shows the same site with the same refresh setting and reload count. Each of those
// changes ends the running loop (its download is cancelled silently) and starts a new one. GUI thread only.
class ChartLoadLoop : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString siteKey;
        int refreshHours = 0;
    };
    // Read afresh before every step.
    using InputsReader = std::function<Inputs()>;

    // The loop's sense of time: seconds on a clock that counts through a suspend, and a sleep on it that
    // ends early (with false) when its stop is requested. Tests run the loop on a fake of both.
    struct Timing
    {
        std::function<double()> clock;
        std::function<QCoro::Task<bool>(double seconds, std::stop_token stop)> sleep;
    };
    // The boot-time clock and ContinuousTimer::sleep.
    static Timing bootTime();

    ChartLoadLoop(ChartModel* model, InputsReader read, QObject* parent = nullptr);
    ChartLoadLoop(ChartModel* model, InputsReader read, Timing timing, QObject* parent = nullptr);
    ~ChartLoadLoop() override;

    // Starts the loop for `identity`, or restarts it when it runs under another one.
    void run(const LoadIdentity& identity);
    // Ends the running loop, if any; the next run() starts afresh.
    void stop();

    bool isRunning() const { return m_running; }
    // Loops of the whole process that have not ended yet. A stopped loop ends at its next resumption,
    // once the event loop has delivered what its stop set off.
    static int liveLoops();
    // Turns the event loop until every stopped loop (and the early download, see ChartModel) has ended,
    // or `timeoutMs` passed; for the end of the process, when no event loop runs any more to deliver
    // their stops.
    static void endStoppedLoops(int timeoutMs);
    const LoadIdentity& identity() const { return m_identity; }

private:
    static QCoro::Task<> loop(QPointer<ChartModel> model, InputsReader read, Timing timing,
                              std::stop_token stop);

    QPointer<ChartModel> m_model;
    InputsReader m_read;
    Timing m_timing;
    std::stop_source m_stop;
    LoadIdentity m_identity;
    bool m_running = false;
};

} // namespace NightcastMonitor
