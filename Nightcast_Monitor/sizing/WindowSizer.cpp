#include "Nightcast_Monitor/sizing/WindowSizer.h"

#include "Nightcast_Monitor/sizing/X11SizeHints.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVariantAnimation>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace WindowSizing {

QSizeF contentAspectRatio(QSizeF chartSize, double keyHeight)
{
    return QSizeF(chartSize.width(), chartSize.height() + keyHeight);
}

QSizeF minimumContentSize(QSizeF chartSize, double keyHeight)
{
    return QSizeF(minimumContentWidth,
                  (chartSize.height() + keyHeight) * minimumContentWidth / chartSize.width());
}

QSize minimumContentPixels(QSizeF chartSize, double keyHeight)
{
    const QSizeF minimum = minimumContentSize(chartSize, keyHeight);
    return QSize(qCeil(minimum.width()), qCeil(minimum.height()));
}

double fittedContentHeight(double contentWidth, QSizeF chartSize, double keyHeight)
{
    return (chartSize.height() + keyHeight) * contentWidth / chartSize.width();
}

bool isPlausibleChartSize(QSizeF size)
{
    return size.width() > 100 && size.height() > 10;
}

std::optional<double> zoomFactor(QSizeF aspectRatio, double contentWidth)
{
    if (!isPlausibleChartSize(aspectRatio))
        return std::nullopt;
    return contentWidth / aspectRatio.width();
}

std::optional<double> zoomInStep(double current)
{
    const auto step = std::find_if(zoomSteps.begin(), zoomSteps.end(),
                                   [limit = current + zoomMargin](double s) { return s > limit; });
    return step == zoomSteps.end() ? std::nullopt : std::optional(*step);
}

std::optional<double> zoomOutStep(double current)
{
    const auto step = std::find_if(zoomSteps.rbegin(), zoomSteps.rend(),
                                   [limit = current - zoomMargin](double s) { return s < limit; });
    return step == zoomSteps.rend() ? std::nullopt : std::optional(*step);
}

std::optional<QSizeF> zoomedContentSize(QSizeF aspectRatio, double factor, std::optional<QSizeF> available)
{
    if (!isPlausibleChartSize(aspectRatio))
        return std::nullopt;
    const QSizeF target = aspectRatio * factor;
    if (!available)
        return target;
    const double reduction = std::min({1.0, available->width() * screenWidthShare / target.width(),
                                       available->height() * screenHeightShare / target.height()});
    return target * reduction;
}

QRect fittedGeometry(const QRect& geometry, const QMargins& frame, int height, std::optional<QRect> available)
{
    QRect fitted(geometry.topLeft(), QSize(geometry.width(), height));
    if (available) {
        const int frameBottom = fitted.bottom() + frame.bottom();
        if (frameBottom > available->bottom())
            fitted.moveBottom(available->bottom() - frame.bottom());
    }
    return fitted;
}

} // namespace WindowSizing

namespace {

QSize rounded(QSizeF size)
{
    return QSize(qRound(size.width()), qRound(size.height()));
}

std::optional<QRect> availableGeometry(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? std::optional(screen->availableGeometry()) : std::nullopt;
}

} // namespace

WindowSizer::WindowSizer(QWidget* content)
    : QObject(content)
    , m_content(content)
{
    setObjectName(u"windowSizer"_s);
    content->installEventFilter(this);
}

WindowSizer::~WindowSizer()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

WindowSizer* WindowSizer::of(const QWidget* window)
{
    if (!window)
        return nullptr;
    const QList<WindowSizer*> sizers = window->findChildren<WindowSizer*>();
    const auto mine = std::find_if(sizers.begin(), sizers.end(), [window](const WindowSizer* sizer) {
        return sizer->m_content && sizer->m_content->window() == window;
    });
    return mine == sizers.end() ? nullptr : *mine;
}

void WindowSizer::update(QSizeF chartSize, double keyHeight)
{
    if (chartSize.width() <= 0 || chartSize.height() <= 0)
        return;
    m_chartSize = chartSize;
    m_keyHeight = keyHeight;
    // Watched from now on, so its first showing is seen before the native window is mapped.
    if (m_content)
        watch(m_content->window());
    scheduleApply();
}

QSize WindowSizer::contentSize() const
{
    return m_content ? m_content->size() : QSize();
}

void WindowSizer::setContentSize(QSize size)
{
    if (!m_window)
        return;
    m_window->resize(size + chrome());
    // Qt wrote the window's size hints again, without the aspect.
    applyConstraints();
}

void WindowSizer::setZoomFactor(double factor)
{
    if (!m_window)
        return;
    const std::optional<QRect> available = availableGeometry(m_window);
    const std::optional<QSizeF> size = WindowSizing::zoomedContentSize(
        m_aspectRatio, factor, available ? std::optional(QSizeF(available->size())) : std::nullopt);
    if (size)
        setContentSize(rounded(*size));
}

void WindowSizer::zoomIn()
{
    if (const auto current = WindowSizing::zoomFactor(m_aspectRatio, contentSize().width()))
        if (const auto step = WindowSizing::zoomInStep(*current))
            setZoomFactor(*step);
}

void WindowSizer::zoomOut()
{
    if (const auto current = WindowSizing::zoomFactor(m_aspectRatio, contentSize().width()))
        if (const auto step = WindowSizing::zoomOutStep(*current))
            setZoomFactor(*step);
}

bool WindowSizer::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

bool WindowSizer::eventFilter(QObject* watched, QEvent* event)
{
    // The toolbar or the status line changed height (a first status text, a wrapped toolbar): the
    // content gave or took the difference, so the height is fitted again around the same width, once
    // the window's layout pass that moved the content is over.
    if (watched == m_content && event->type() == QEvent::Resize) {
        if (chromeChanged())
            QTimer::singleShot(0, this, [this] {
                if (chromeChanged()) {
                    applyConstraints();
                    fitHeight(false);
                }
            });
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowActivate:
            reapply();
            break;
        case QEvent::Show:
            // The first fit is made now, before the native window is mapped, so that the window's first
            // frame already has its final size. The native window's hints are written after this event, so
            // the aspect follows later.
            if (!m_appliedChartSize)
                fitBeforeMapping();
            scheduleApply();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowSizer::scheduleApply()
{
    if (m_applyScheduled)
        return;
    m_applyScheduled = true;
    QTimer::singleShot(0, this, &WindowSizer::apply);
}

void WindowSizer::apply()
{
    m_applyScheduled = false;
    if (!m_content || m_chartSize.isEmpty())
        return;
    QWidget* window = m_content->window();
    watch(window);
    if (!window->isVisible()) {
        m_applyPending = true;
        return;
    }
    m_applyPending = false;

    if (!m_appliedChartSize) {
        applyConstraints();
        m_appliedChartSize = m_chartSize;
        m_appliedKeyHeight = m_keyHeight;
        fitHeight(false);
    } else if (*m_appliedChartSize == m_chartSize) {
        if (m_appliedKeyHeight != m_keyHeight) {
            m_appliedKeyHeight = m_keyHeight;
            // The animation starts first: the new proportions, given to the window manager before it,
            // would have it snap the window to its new height at once, under the animation's frames.
            fitHeight(true);
        }
        applyConstraints();
    } else {
        applyConstraints();
        // Keep the window at the factor it was at for the old chart.
        const double factor = contentSize().width() / m_appliedChartSize->width();
        m_appliedChartSize = m_chartSize;
        m_appliedKeyHeight = m_keyHeight;
        setZoomFactor(factor);
    }
    emit applied();
}

void WindowSizer::fitBeforeMapping()
{
    if (!m_content || !m_window || m_chartSize.isEmpty())
        return;
    applyConstraints();
    m_appliedChartSize = m_chartSize;
    m_appliedKeyHeight = m_keyHeight;
    fitHeight(false);
}

void WindowSizer::reapply()
{
    // The frames of an animation arrive here too; the proportions are given again once it is over.
    if (m_content && m_window && m_appliedChartSize && !isAnimating())
        applyConstraints();
}

void WindowSizer::applyConstraints()
{
    if (!m_window || m_chartSize.isEmpty())
        return;
    // A window in a chart's proportions has no business covering a whole screen: maximised, it would
    // lose them (a screen has other proportions) and show bands around the chart.
    OwlcrestUI::WindowChrome::disableFullScreen(m_window);
    OwlcrestUI::WindowChrome::disableMaximize(m_window);
    m_aspectRatio = WindowSizing::contentAspectRatio(m_chartSize, m_keyHeight);
    const QSize extra = chrome();
    m_window->setMinimumSize(WindowSizing::minimumContentPixels(m_chartSize, m_keyHeight) + extra);
    // While the height animates, the frames between the old and the new proportions have neither; a
    // window manager that held them to the aspect would undo each frame, and the window would end up
    // at a size Qt never hears of (one that is then saved and restored).
    if (isAnimating())
        return;
    X11SizeHints::setAspect(m_window, {rounded(m_aspectRatio), extra});
}

void WindowSizer::fitHeight(bool animated)
{
    if (!m_window)
        return;
    // Rounded down: a window manager that holds the window to its aspect takes the height the width
    // allows, whole pixels down, and would trim a rounded-up height by a pixel right after the first frame.
    const int contentHeight =
        qFloor(WindowSizing::fittedContentHeight(contentSize().width(), m_chartSize, m_keyHeight) + 1e-6);
    const QRect from = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    const QMargins margins(from.left() - frame.left(), from.top() - frame.top(), frame.right() - from.right(),
                           frame.bottom() - from.bottom());
    m_fittedChrome = chrome();
    const QRect to = WindowSizing::fittedGeometry(from, margins, contentHeight + m_fittedChrome.height(),
                                                  availableGeometry(m_window));

    if (m_animation)
        m_animation->stop();
    // Only a window that has to rise is moved; any other keeps the place the window manager gave it,
    // which Qt may not have heard of yet.
    const bool moves = to.topLeft() != from.topLeft();
    const auto setFrame = [this, moves](const QRect& rect) {
        if (moves)
            m_window->setGeometry(rect);
        else
            m_window->resize(rect.size());
        applyConstraints();
    };
    if (!animated || from == to) {
        setFrame(to);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setDuration(animationMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, setFrame](const QVariant& value) {
        if (m_window)
            setFrame(value.toRect());
    });
    // Whatever changed around the content meanwhile was left alone until the window had its new height.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        applyConstraints();
        if (chromeChanged())
            fitHeight(false);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WindowSizer::watch(QWidget* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool WindowSizer::chromeChanged() const
{
    return m_appliedChartSize && m_window && m_window->isVisible() && !isAnimating() &&
           chrome() != m_fittedChrome;
}

QSize WindowSizer::chrome() const
{
    if (!m_window || !m_content || m_window == m_content)
        return QSize(0, 0);
    const QSize measured = m_window->size() - m_content->size();
    auto* main = qobject_cast<QMainWindow*>(m_window.data());
    if (!main)
        return measured;
    // Counted from the parts themselves rather than from the window's size: a window the window manager
    // holds below what it needs (an edge dragged past the minimum, a key shown while its new proportions
    // are not yet given, a size restored from a run that saved one too small) has the content
    // overflowing it, and measured then, the chrome would come out too small, lower the minimum with it,
    // and let the window shrink further on each pass.
    const int above = m_content->mapTo(m_window, QPoint(0, 0)).y();
    int below = 0;
    if (QStatusBar* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        status && !status->isHidden())
        below += status->height();
    for (QToolBar* toolBar : main->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!toolBar->isHidden() && main->toolBarArea(toolBar) == Qt::BottomToolBarArea)
            below += toolBar->height();
    }
    return QSize(measured.width(), above + below);
}

} // namespace NightcastMonitor
