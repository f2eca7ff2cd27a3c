#pragma once

#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"
#include "Nightcast_Monitor/overview/OverviewPainter.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace NightcastMonitor {

class ChartLoadLoop;
class ChartModel;

// One site of an overview: its own chart model and load loop, the same as a chart window's, so the
// site's downloads go through the shared cache and schedule; drawn by OverviewPainter. A click opens the
// site, a drag carries it to another cell. GUI thread only.
class OverviewCell : public QWidget
{
    Q_OBJECT

public:
    // The drag's payload: the site key as UTF-8.
    static QString mimeType();

    OverviewCell(QString siteKey, std::function<int()> refreshHours, QWidget* parent = nullptr);
    ~OverviewCell() override;

    const QString& siteKey() const { return m_siteKey; }
    ChartModel& model() const { return *m_model; }
    // nativeSize when known, else the size any window last showed.
    QSizeF naturalSize() const;
    OverviewPainter::CellContent content(const QDateTime& now) const;
    // When the content's age line would next read differently as the clock moves on; invalid while it
    // shows no age.
    QDateTime ageChangesAt(const QDateTime& now) const;

    // Runs the load loop for the site, the refresh setting and the reloads so far.
    void start();
    void stop();
    // Loads the site again now, whatever the cache holds.
    void reload();
    // The identity of the running load loop; none while it is stopped.
    std::optional<LoadIdentity> loadIdentity() const;
    // Reads the site's name again, after the user's own sites changed.
    void updateName();
    // Whether a dragged cell would take this one's place if dropped now.
    bool isDropTarget() const { return m_dropTarget; }

signals:
    void activated(const QString& siteKey);
    // Another cell's site was dropped on this one.
    void dropped(const QString& draggedKey, const QString& ontoKey);
    // What the cell shows changed: its chart, size, age or error.
    void contentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString ageLine(const QDateTime& now) const;

    void setDropTarget(bool target);

    QString m_siteKey;
    QString m_name;
    std::function<int()> m_refreshHours;
    ChartModel* m_model;
    ChartLoadLoop* m_loop;
    int m_reloadCount = 0;
    // The chart scaled to the cell, kept until the chart or the cell's width changes.
    mutable QImage m_scaled;
    mutable qint64 m_scaledFrom = 0;
    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_dropTarget = false;
};

} // namespace NightcastMonitor
