#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"

#include "NightcastSupport/ContinuousTimer.h"
#include "Nightcast_Monitor/chart/ChartModel.h"

namespace NightcastMonitor {

namespace {

int s_liveLoops = 0;

struct LiveLoop
{
    LiveLoop() { ++s_liveLoops; }
    ~LiveLoop() { --s_liveLoops; }
    LiveLoop(const LiveLoop&) = delete;
    LiveLoop& operator=(const LiveLoop&) = delete;
};

} // namespace

ChartLoadLoop::ChartLoadLoop(ChartModel* model, InputsReader read, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_read(std::move(read))
{}

ChartLoadLoop::~ChartLoadLoop()
{
    stop();
}

void ChartLoadLoop::run(const QString& identity)
{
    if (m_running && identity == m_identity)
        return;
    stop();
    m_identity = identity;
    m_running = true;
    m_stop = std::stop_source();
    // The task runs on by itself; it ends at its next resumption once its stop is requested.
    loop(m_model, m_read, m_stop.get_token());
}

int ChartLoadLoop::liveLoops()
{
    return s_liveLoops;
}

void ChartLoadLoop::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_stop.request_stop();
}

QCoro::Task<> ChartLoadLoop::loop(QPointer<ChartModel> model, InputsReader read, std::stop_token stop)
{
    const LiveLoop live;
    while (!stop.stop_requested() && model) {
        const Inputs inputs = read();
        const double seconds = co_await model->load(inputs.siteKey, inputs.refreshHours, stop);
        if (stop.stop_requested() || !model)
            break;
        co_await NightcastSupport::ContinuousTimer::sleep(seconds, stop);
    }
}

} // namespace NightcastMonitor
