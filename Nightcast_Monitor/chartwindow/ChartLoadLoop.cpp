#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"

#include "NightcastKit/chart/ChartRetry.h"
#include "NightcastKit/network/NetworkReachability.h"
#include "NightcastKit/network/SystemResume.h"
#include "NightcastSupport/ContinuousTimer.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace NightcastMonitor {

namespace {

int s_liveLoops = 0;

// Tied to the coroutine's frame, so the count drops on whichever path the loop ends.
struct LiveLoop
{
    LiveLoop() { ++s_liveLoops; }
    ~LiveLoop() { --s_liveLoops; }
    LiveLoop(const LiveLoop&) = delete;
    LiveLoop& operator=(const LiveLoop&) = delete;
};

// Sleeps, but wakes early, with true, when the network comes back, the computer wakes from a suspend, or
// another chart service or certificate is chosen (the failure may have been the old one's).
QCoro::Task<bool> sleepUnlessRetryIsDue(ChartLoadLoop::Timing timing, double seconds, std::stop_token stop)
{
    std::stop_source wake;
    bool returned = false;
    QObject context;
    const auto retryNow = [&wake, &returned] {
        returned = true;
        wake.request_stop();
    };
    QObject::connect(&NightcastKit::NetworkReachability::instance(),
                     &NightcastKit::NetworkReachability::reachableAgain, &context, retryNow);
    QObject::connect(&NightcastKit::SystemResume::instance(), &NightcastKit::SystemResume::resumed, &context,
                     retryNow);
    QObject::connect(&SharedSettingNotifier::instance(), &SharedSettingNotifier::written, &context,
                     [retryNow](const QString& key) {
                         if (key == NightcastKit::SettingsKeys::chartServiceHost ||
                             key == NightcastKit::SettingsKeys::extraCertificatePath)
                             retryNow();
                     });
    const std::stop_callback forward(stop, [&wake] { wake.request_stop(); });
    co_await timing.sleep(seconds, wake.get_token());
    co_return returned && !stop.stop_requested();
}

} // namespace

ChartLoadLoop::Timing ChartLoadLoop::bootTime()
{
    return {&NightcastSupport::ContinuousTimer::now, [](double seconds, std::stop_token stop) {
                return NightcastSupport::ContinuousTimer::sleep(seconds, std::move(stop));
            }};
}

ChartLoadLoop::ChartLoadLoop(ChartModel* model, InputsReader read, QObject* parent)
    : ChartLoadLoop(model, std::move(read), bootTime(), parent)
{}

ChartLoadLoop::ChartLoadLoop(ChartModel* model, InputsReader read, Timing timing, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_read(std::move(read))
    , m_timing(std::move(timing))
{}

ChartLoadLoop::~ChartLoadLoop()
{
    stop();
}

void ChartLoadLoop::run(const LoadIdentity& identity)
{
    if (m_running && identity == m_identity)
        return;
    stop();
    m_identity = identity;
    m_running = true;
    m_stop = std::stop_source();
    // The task runs on by itself; it ends at its next resumption once its stop is requested.
    loop(m_model, m_read, m_timing, m_stop.get_token());
}

int ChartLoadLoop::liveLoops()
{
    return s_liveLoops;
}

void ChartLoadLoop::endStoppedLoops(int timeoutMs)
{
    // This requests no stop itself: a loop still running holds it here until the timeout.
    const QDeadlineTimer deadline(timeoutMs);
    while ((s_liveLoops > 0 || ChartModel::isEarlyDownloadRunning()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void ChartLoadLoop::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_stop.request_stop();
}

QCoro::Task<> ChartLoadLoop::loop(QPointer<ChartModel> model, InputsReader read, Timing timing,
                                  std::stop_token stop)
{
    const LiveLoop live;
    while (!stop.stop_requested() && model) {
        const Inputs inputs = read();
        const double started = timing.clock();
        const double seconds = co_await model->load(inputs.siteKey, inputs.refreshHours, stop);
        // Both can change while the load is suspended, so they are checked before the model is
        // touched again.
        if (stop.stop_requested() || !model)
            break;
        if (model->failures() == 0) {
            co_await timing.sleep(seconds, stop);
            continue;
        }
        // After a failure the network's return, a wake from suspend or a new service or certificate cuts the
        // back-off short, though never to less than the spacing between two requests for the site, however
        // often any of them happens.
        if (!co_await sleepUnlessRetryIsDue(timing, seconds, stop) || !model)
            continue;
        // The clock was read before the load, so a 2 s load and 3 s of back-off count as 5 s
        // already waited.
        if (const double wait = NightcastKit::ChartRetry::holdBack(timing.clock() - started); wait > 0)
            co_await timing.sleep(wait, stop);
    }
}

} // namespace NightcastMonitor
