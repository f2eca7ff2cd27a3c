/*
 * Keeps one widget window supplied with chart entries. Timer, retry, network and configuration
 * events lead in the end to reload(), which starts an asynchronous request; its answer goes to
 * showTimeline(), which shows the first entry and schedules the next reload. A generation counter
 * and a stop source, both renewed by each reload, leave only the newest request able to change the
 * window. The failure count decides whether a back-off applies and whether a returning network
 * matters.
 */
#include "NightcastMonitorWidget/WidgetController.h"

#include "NightcastKit/chart/ChartRetry.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/NetworkReachability.h"
#include "NightcastKit/network/SystemResume.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/WidgetWindow.h"

namespace NightcastMonitorWidget {

namespace {

// The provider and arguments are copies in this frame, so the request outlives whoever started it; an
// abandoned request ends quietly.
QCoro::Task<std::optional<ChartTimeline>> requestTimeline(ChartProvider provider,
                                                          ChartConfigurationIntent configuration, QSizeF size,
                                                          qreal scale, std::stop_token stop)
{
    try {
        // Only a cancellation becomes an empty result; any other exception passes on to whoever
        // awaits the task.
        co_return co_await provider.timeline(std::move(configuration), size, scale, std::move(stop));
    } catch (const NightcastKit::Cancelled&) {
        co_return std::nullopt;
    }
}

} // namespace

WidgetController::WidgetController(WidgetInstance instance, ChartProvider provider, QObject* parent)
    : QObject(parent)
    , m_instance(std::move(instance))
    , m_provider(std::move(provider))
    , m_window(std::make_unique<WidgetWindow>(ChartWidget::displaySize(WidgetFamily::systemExtraLarge)))
{
    m_window->setEntry(m_provider.placeholder(m_instance.configuration));
    if (m_instance.position)
        m_window->move(*m_instance.position);
    connect(&m_reloadTimer, &NightcastSupport::ContinuousTimer::timeout, this, &WidgetController::reload);
    connect(m_window.get(), &WidgetWindow::retryRequested, this, &WidgetController::reload);
    connect(m_window.get(), &WidgetWindow::scaleChanged, this, &WidgetController::matchScale);
    connect(&NightcastKit::NetworkReachability::instance(),
            &NightcastKit::NetworkReachability::reachableAgain, this, &WidgetController::retrySoon);
    connect(&NightcastKit::SystemResume::instance(), &NightcastKit::SystemResume::resumed, this,
            &WidgetController::retrySoon);
    // A window that reports the position already held causes no new record. An empty position
    // equals no point, so the first move of an unplaced widget is always taken over.
    connect(m_window.get(), &WidgetWindow::moved, this, [this](QPoint position) {
        if (m_instance.position == position)
            return;
        m_instance.position = position;
        emit instanceChanged();
    });
}

WidgetController::~WidgetController()
{
    // Raised before the stop is requested, because stop callbacks run inside request_stop(): a
    // request that ends there already finds itself outdated.
    ++m_generation;
    m_stop.request_stop();
}

void WidgetController::start()
{
    // Shown first, so that the window knows its screen and the chart is composed at that screen's scale;
    // it is painted only once the event loop runs, with the stored chart already in place.
    m_window->show();
    if (auto stored =
            m_provider.storedEntry(m_instance.configuration, QSizeF(m_window->size()), m_window->scale()))
        m_window->setEntry(std::move(*stored));
    reload();
}

void WidgetController::reload()
{
    m_reloadTimer.stop();
    // The number ties an answer to its request. If request 4 still runs when this makes 5, the
    // answer to 4 later finds 4 != 5 and is dropped, even when it was finished before the stop
    // reached it.
    const quint64 generation = ++m_generation;
    m_stop.request_stop();
    // A stop source stays stopped once used, so the next request needs a fresh one or it would
    // begin cancelled.
    m_stop = std::stop_source();
    m_reloading = true;
    m_lastRequest = NightcastSupport::ContinuousTimer::now();
    m_requestedKey = ChartProvider::siteKey(m_instance.configuration);
    QCoro::connect(requestTimeline(m_provider, m_instance.configuration, QSizeF(m_window->size()),
                                   m_window->scale(), m_stop.get_token()),
                   this, [this, generation](const std::optional<ChartTimeline>& timeline) {
                       if (generation != m_generation || !timeline)
                           return;
                       showTimeline(*timeline);
                   });
}

void WidgetController::setConfiguration(const ChartConfigurationIntent& configuration)
{
    if (configuration == m_instance.configuration)
        return;
    m_instance.configuration = configuration;
    emit instanceChanged();
    reload();
}

void WidgetController::followDefaultSite()
{
    // The same configuration can give another key once the default site has changed, so the key is
    // worked out again and compared with the one last requested. Other changes to the store start
    // no request.
    if (m_instance.configuration.site || ChartProvider::siteKey(m_instance.configuration) == m_requestedKey)
        return;
    reload();
}

void WidgetController::showTimeline(const ChartTimeline& timeline)
{
    // Cleared before matchScale() runs, which starts a new request only when none is under way.
    m_reloading = false;
    QDateTime reloadAfter = timeline.reloadAfter;
    if (!timeline.entries.isEmpty()) {
        const ChartEntry& entry = timeline.entries.constFirst();
        m_window->setEntry(entry);
        // Errors add up and one chart clears them: after two failures a third error gives 3, a
        // chart gives 0. A timeline without entries leaves the count as it was.
        m_failures = entry.errorMessage ? m_failures + 1 : 0;
        // The window may have changed screens while the entry was being made.
        matchScale();
    }
    if (m_failures > 0) {
        const auto store = NightcastKit::AppGroup::defaults();
        const double backoff =
            NightcastKit::ChartRetry::backoffSeconds(m_failures, NightcastKit::sharedRefreshHours(*store));
        // The back-off can only bring the reload forward. With a reload asked for in 60 minutes, a
        // back-off of 120 seconds wins, while one of two hours changes nothing.
        reloadAfter =
            std::min(reloadAfter, QDateTime::currentDateTimeUtc().addMSecs(qRound64(backoff * 1000)));
    }
    scheduleReload(reloadAfter);
    emit entryShown();
}

void WidgetController::matchScale()
{
    const ChartEntry& shown = m_window->view()->entry();
    const QSizeF size(m_window->size());
    // An entry without an image has nothing to scale. The comparison uses the scale the provider
    // would compose at, not the window's own, since the two may differ.
    if (!shown.image || shown.image->isNull() ||
        qFuzzyCompare(shown.image->devicePixelRatio(), ChartProvider::composedScale(size, m_window->scale())))
        return;
    if (auto entry = m_provider.recomposed(shown, m_instance.configuration, size, m_window->scale())) {
        m_window->setEntry(std::move(*entry));
        return;
    }
    // Its chart is gone (another site is configured now, or the store moved on): a new timeline brings it.
    if (!m_reloading)
        reload();
}

void WidgetController::retrySoon()
{
    // A chart on screen keeps its schedule, and a running request will bring its own answer.
    if (m_failures == 0 || m_reloading)
        return;
    // However often the network comes and goes, one request a minute at most.
    const double wait =
        NightcastKit::ChartRetry::holdBack(NightcastSupport::ContinuousTimer::now() - m_lastRequest);
    scheduleReload(QDateTime::currentDateTimeUtc().addMSecs(qRound64(wait * 1000)));
}

void WidgetController::scheduleReload(const QDateTime& at)
{
    m_reloadDate = at;
    // The timer counts in seconds, so 1500 ms becomes 1.5; a time already past gives a negative
    // wait.
    m_reloadTimer.start(QDateTime::currentDateTimeUtc().msecsTo(at) / 1000.0);
}

} // namespace NightcastMonitorWidget
