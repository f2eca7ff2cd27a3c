#pragma once

#include "NightcastKit/key/LegendMatch.h"
#include "NightcastKit/key/Units.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

class QWidget;

namespace NightcastMonitor {

class ChartModel;
class LegendView;

// Says what the chart's colour means where the pointer is, or where the keyboard's cell cursor is: the
// key entries of that colour as "Row: entry" lines, in a tooltip and in `explanationChanged` (for the
// status line), framed in the key. It reads the chart's own pixels, so night vision's red changes
// nothing. Where no entry has the colour it says nothing at all.
class ChartPointer : public QObject
{
    Q_OBJECT

public:
    // Image pixels the arrow keys move the cell cursor by; with Shift, five times as far.
    static constexpr int cursorStep = 6;

    ChartPointer(ChartModel* model, QWidget* chartView, LegendView* keyView,
                 std::function<NightcastKit::Units()> units, QObject* parent = nullptr);

    // Where an image of `imageSize` is drawn in a view of `viewSize`: scaled to fit, aspect kept, centred.
    static QRectF fittedRect(const QSizeF& imageSize, const QSizeF& viewSize);

    const QString& explanation() const { return m_explanation; }
    // The image pixel the cell cursor is on, while the view has the keyboard focus.
    std::optional<QPoint> cursor() const { return m_cursor; }

    // The entries for the image pixel at `point` of the chart view; none outside the chart.
    QList<NightcastKit::LegendMatch> matchesAt(const QPointF& point) const;

signals:
    void explanationChanged(const QString& explanation);
    // The chart was pressed and the pointer moved past the desktop's drag distance with the button held:
    // the chart is to be dragged out as an image. Once per press.
    void dragRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPoint> imagePixelAt(const QPointF& point) const;
    void explainPixel(const std::optional<QPoint>& pixel, const std::optional<QPoint>& tooltipAt);
    bool moveCursor(int key, Qt::KeyboardModifiers modifiers);
    void setExplanation(const QString& text);

    QPointer<ChartModel> m_model;
    QWidget* m_view;
    QPointer<LegendView> m_key;
    std::function<NightcastKit::Units()> m_units;
    QWidget* m_cursorMark;
    std::optional<QPoint> m_cursor;
    // Where the left button went down on the chart, until the press becomes a drag or ends.
    std::optional<QPoint> m_pressedAt;
    QString m_explanation;
};

} // namespace NightcastMonitor
