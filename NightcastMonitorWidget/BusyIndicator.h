#pragma once

#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace NightcastMonitorWidget {

// An indeterminate progress indicator: a ring of spokes whose brightness turns, light on dark.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintSpokes(QPainter& painter) const;

    QTimer m_timer;
    int m_step = 0;
};

} // namespace NightcastMonitorWidget
