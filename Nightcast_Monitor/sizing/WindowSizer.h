#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <array>
#include <optional>

class QVariantAnimation;
class QWidget;

namespace NightcastMonitor {

// The arithmetic of a chart window's size, apart from any window, so it can be checked on its own. The
// content is the chart plus, when shown, the key under it: W x H for the chart, K for the key.
namespace WindowSizing {

inline constexpr double minimumContentWidth = 332;

// The factors of the zoom commands, smallest first; 1 is the chart's own size.
inline constexpr std::array<double, 4> zoomSteps{0.5, 2.0 / 3.0, 0.75, 1.0};

// How far off a step a window may be and still count as sitting on it, so that stepping from a window
// that was sized to a step (give or take rounding) moves to the neighbouring step.
inline constexpr double zoomMargin = 0.01;

// The share of the screen's free area that a zoomed window may take.
inline constexpr double screenWidthShare = 0.96;
inline constexpr double screenHeightShare = 0.9;

// W x (H + K): the content's proportions, and its size at factor 1.
QSizeF contentAspectRatio(QSizeF chartSize, double keyHeight);

// 332 x ((H + K) x 332 / W).
QSizeF minimumContentSize(QSizeF chartSize, double keyHeight);
// The same in whole pixels, rounded up so the content is never drawn below it.
QSize minimumContentPixels(QSizeF chartSize, double keyHeight);

// The content height that gives `contentWidth` the content's proportions.
double fittedContentHeight(double contentWidth, QSizeF chartSize, double keyHeight);

// Whether a size can be a chart's (wider than 100, higher than 10): a remembered chart size or an
// aspect ratio that is not is no chart's, and the zoom leaves such a window alone.
bool isPlausibleChartSize(QSizeF size);

// The factor a window of `contentWidth` is at, or none when the window is not a sized chart window.
std::optional<double> zoomFactor(QSizeF aspectRatio, double contentWidth);

// The next step above (below) `current`, or none when there is none.
std::optional<double> zoomInStep(double current);
std::optional<double> zoomOutStep(double current);

// The content size for factor `factor`, made smaller as a whole (proportions kept) to fit the screen's
// free area when there is a screen. None when the window is not a sized chart window.
std::optional<QSizeF> zoomedContentSize(QSizeF aspectRatio, double factor, std::optional<QSizeF> available);

// A window's geometry (frame excluded) after its height changes to `height`: its left and top edges
// stay, unless the frame's bottom would then leave the screen's free area, in which case the window
// rises until its frame's bottom sits on the free area's bottom edge.
QRect fittedGeometry(const QRect& geometry, const QMargins& frame, int height,
                     std::optional<QRect> available);

} // namespace WindowSizing

// Keeps a chart window in the proportions of its content: the aspect ratio and the minimum size follow
// the chart and the key, the height fits the width when the chart first shows, grows or shrinks (with a
// short animation) when the key is toggled, and the zoom factor survives a chart of another pixel size.
// The content is a widget inside the window (the canvas); everything else in the window (menu bar,
// toolbar, status line) is a fixed extra that is added around it.
//
// Updates are applied after the event loop has run once, so the window has been laid out by then.
class WindowSizer : public QObject
{
    Q_OBJECT

public:
    // How long a key toggle takes to grow or shrink the window.
    static constexpr int animationMilliseconds = 200;

    // Sizes the window that holds `content`, as long as `content` lives.
    explicit WindowSizer(QWidget* content);
    ~WindowSizer() override;

    // The sizer of the window `window`, or none when it is not a chart window.
    static WindowSizer* of(const QWidget* window);

    // The chart's layout size and the key's height at the chart's width (0 when hidden).
    void update(QSizeF chartSize, double keyHeight);

    QSizeF chartSize() const { return m_chartSize; }
    double keyHeight() const { return m_keyHeight; }
    const std::optional<QSizeF>& appliedChartSize() const { return m_appliedChartSize; }
    const std::optional<double>& appliedKeyHeight() const { return m_appliedKeyHeight; }

    // The proportions last given to the window, and its size at factor 1; empty until the first apply.
    QSizeF contentAspectRatio() const { return m_aspectRatio; }

    // The content's current size, and setting it by resizing the window around it.
    QSize contentSize() const;
    void setContentSize(QSize size);

    // Sets the window to `factor` of the chart's own size, capped to the screen; nothing when the window
    // has not been sized yet.
    void setZoomFactor(double factor);
    void zoomIn();
    void zoomOut();

    bool isAnimating() const;

signals:
    // An apply step ran to its end (for tests and anyone else who waits for the window to settle).
    void applied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleApply();
    void apply();
    // The first apply, made while the window is shown but not mapped yet.
    void fitBeforeMapping();
    void reapply();
    void applyConstraints();
    void fitHeight(bool animated);
    void watch(QWidget* window);

    // The part of the window around the content: menu bar, toolbar and status line.
    QSize chrome() const;
    bool chromeChanged() const;

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_window;
    QSizeF m_chartSize;
    double m_keyHeight = 0;
    std::optional<QSizeF> m_appliedChartSize;
    std::optional<double> m_appliedKeyHeight;
    QSizeF m_aspectRatio;
    // The extra around the content when the height was last fitted.
    QSize m_fittedChrome;
    QPointer<QVariantAnimation> m_animation;
    bool m_applyScheduled = false;
    // An update arrived while the window was not on screen; it is applied when the window shows.
    bool m_applyPending = false;
};

} // namespace NightcastMonitor
