#pragma once

#include "NightcastKit/key/LegendMatch.h"
#include "NightcastKit/key/Units.h"

#include <QImage>
#include <QList>
#include <QWidget>

namespace NightcastMonitor {

// The colour key as a widget: laid out for `keyWidth` and scaled to the widget's own width, so a key under
// a chart shown smaller than its pixels shrinks with it. Draws nothing of its own beyond the key.
class LegendView : public QWidget
{
    Q_OBJECT

public:
    explicit LegendView(NightcastKit::Units units, qreal keyWidth, QWidget* parent = nullptr);

    NightcastKit::Units units() const { return m_units; }
    void setUnits(NightcastKit::Units units);

    qreal keyWidth() const { return m_keyWidth; }
    void setKeyWidth(qreal width);

    // keyWidth x LegendLayout::height: the key at one logical pixel per point.
    QSize sizeHint() const override;

    // Entries framed in the key, for the colour under the pointer; none clears the frames.
    const QList<NightcastKit::LegendMatch>& highlighted() const { return m_highlighted; }
    void setHighlighted(const QList<NightcastKit::LegendMatch>& matches);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NightcastKit::Units m_units;
    qreal m_keyWidth;
    QList<NightcastKit::LegendMatch> m_highlighted;
};

} // namespace NightcastMonitor
