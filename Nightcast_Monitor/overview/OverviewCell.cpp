#include "Nightcast_Monitor/overview/OverviewCell.h"

#include "NightcastKit/chart/ChartAge.h"
#include "NightcastKit/chart/ChartStore.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"
#include "Nightcast_Monitor/overview/OverviewValues.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

QString OverviewCell::mimeType()
{
    return u"application/x-nightcast-site-key"_s;
}

OverviewCell::OverviewCell(QString siteKey, std::function<int()> refreshHours, QWidget* parent)
    : QWidget(parent)
    , m_siteKey(std::move(siteKey))
    , m_refreshHours(std::move(refreshHours))
    , m_model(new ChartModel(this))
    , m_loop(new ChartLoadLoop(
          m_model,
          [this] {
              return ChartLoadLoop::Inputs{m_siteKey, m_refreshHours()};
          },
          this))
{
    setObjectName(u"overviewCell"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    updateName();
    for (const auto signal :
         {&ChartModel::imageChanged, &ChartModel::nativeSizeChanged, &ChartModel::fetchedAtChanged,
          &ChartModel::errorMessageChanged, &ChartModel::isLoadingChanged})
        connect(m_model, signal, this, [this] {
            update();
            emit contentChanged();
        });
}

OverviewCell::~OverviewCell()
{
    // Members are destroyed before QObject deletes the children, so the loop is stopped while the
    // key and refresh function its lambda reads still exist.
    m_loop->stop();
}

QSizeF OverviewCell::naturalSize() const
{
    return m_model->layoutSize();
}

OverviewPainter::CellContent OverviewCell::content(const QDateTime& now) const
{
    return {.name = m_name,
            .image = m_model->image(),
            .natural = naturalSize(),
            .age = ageLine(now),
            .error = m_model->errorMessage().value_or(QString()),
            .loading = m_model->isLoading()};
}

QString OverviewCell::ageLine(const QDateTime& now) const
{
    // A chart on screen while its next download runs says so; without one the chart area does.
    if (m_model->isLoading() && !m_model->image().isNull())
        return tr("Updating…");
    // Without a chart's time there is no age to state, and the line stays empty.
    if (!m_model->fetchedAt())
        return {};
    const QString ago = NightcastKit::ChartAge::ago(*m_model->fetchedAt(), now);
    // A chart from the store on disk is never taken for a fresh one.
    return m_model->showsStoredChart() ? tr("Stored chart, %1").arg(ago) : tr("Updated %1").arg(ago);
}

QDateTime OverviewCell::ageChangesAt(const QDateTime& now) const
{
    // As ageLine: no age while a chart on screen updates, nor without a chart's time.
    if ((m_model->isLoading() && !m_model->image().isNull()) || !m_model->fetchedAt())
        return {};
    return NightcastKit::ChartAge::agoChangesAt(*m_model->fetchedAt(), now);
}

void OverviewCell::start()
{
    m_loop->run(ChartWindowValues::loadIdentity(m_siteKey, m_refreshHours(), m_reloadCount));
}

void OverviewCell::stop()
{
    m_loop->stop();
}

void OverviewCell::reload()
{
    ChartModel::reloadSite(m_siteKey);
    ++m_reloadCount;
    start();
}

void OverviewCell::updateName()
{
    const QString name = OverviewValues::siteName(m_siteKey);
    if (name == m_name)
        return;
    m_name = name;
    setAccessibleName(m_name);
    update();
}

std::optional<LoadIdentity> OverviewCell::loadIdentity() const
{
    return m_loop->isRunning() ? std::optional(m_loop->identity()) : std::nullopt;
}

void OverviewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OverviewPainter::CellContent cell = content(QDateTime::currentDateTimeUtc());
    const QSize chart = OverviewValues::chartSize(cell.natural, width()).toSize();
    if (cell.image.isNull()) {
        m_scaled = {};
        m_scaledFrom = 0;
    } else if (m_scaledFrom != cell.image.cacheKey() || m_scaled.size() != chart) {
        m_scaled = OverviewPainter::scaledChart(cell.image, chart);
        m_scaledFrom = cell.image.cacheKey();
    }
    // The chart is a picture, mapped as a chart window maps it; the tile, texts and frame around it are
    // the cell's own drawing.
    const QImage shown = OwlcrestUI::Appearance::forAppliedAppearance(m_scaled);
    const QPalette colours = palette();
    OwlcrestUI::Appearance::paintForAppliedAppearance(painter, rect(), [&](QPainter& cellPainter) {
        OverviewPainter::paintCell(cellPainter, rect(), cell, OverviewPainter::cellColours(colours), shown);
        // The cell a drag would drop on is marked as the focused one is, and tinted besides, so the two
        // read apart while a drag passes over the focused cell.
        if (m_dropTarget) {
            QColor tint = colours.color(QPalette::Highlight);
            tint.setAlpha(48);
            cellPainter.fillRect(rect(), tint);
        }
        if (hasFocus() || m_dropTarget) {
            cellPainter.setPen(QPen(colours.color(QPalette::Active, QPalette::Highlight), 2));
            cellPainter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    });
}

void OverviewCell::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void OverviewCell::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes: 6 across and 5 down make 11, enough for a start
    // distance of 10.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag begins, so a release that follows is not taken for a click.
    m_pressed = false;
    auto* data = new QMimeData;
    data->setData(mimeType(), m_siteKey.toUtf8());
    // The drag takes ownership of the data, and exec returns only when the drag has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab().scaledToWidth(std::min(width(), 240), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
}

void OverviewCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press on this cell that did not become a drag, and a release still
    // inside it; moving off before letting go cancels it.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit activated(m_siteKey);
}

void OverviewCell::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit activated(m_siteKey);
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverviewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model keeps its chart no wider than the cell has been; a cell grown past that decodes the held
    // chart again at the new width, so it is never enlarged from a shrunk copy.
    const int limit = m_model->imageWidthLimit();
    // The limit only grows: a cell made narrower keeps its wider image and scales it down when
    // painting.
    if (width() <= limit)
        return;
    m_model->setImageWidthLimit(width());
    // Decoding again helps only if the image is narrower than both the cell and the chart's full
    // width. For a cell of 500 and a chart of 800, an image of 300 is decoded again and one of 500
    // is kept; for a chart of 400, an image of 400 is already complete.
    if (limit == 0 || m_model->image().width() >= std::min<qreal>(width(), m_model->layoutSize().width()))
        return;
    // Applying clears the error, so a chart shown beside a failure keeps its shrunk copy instead.
    if (m_model->errorMessage())
        return;
    if (m_model->showsStoredChart()) {
        // The store's read decodes the entry to check it; that image is the one shown, still a stored
        // chart.
        const auto store = NightcastKit::ChartStore::kept();
        // The times must match, so that a resize never swaps in a chart from a different download
        // than the one on screen.
        if (const auto stored = store ? store->read(m_siteKey) : std::nullopt;
            stored && stored->chart.fetchedAt == m_model->fetchedAt())
            m_model->applyStored(*stored);
        return;
    }
    if (const auto cached = chartCache().constFind(m_siteKey);
        cached != chartCache().cend() && cached->fetchedAt == m_model->fetchedAt()) {
        // A copy of its own, so a change to the cache while the chart is applied cannot invalidate
        // it.
        const NightcastKit::ChartImage held = *cached;
        m_model->apply(held);
    }
}

void OverviewCell::dragEnterEvent(QDragEnterEvent* event)
{
    // A cell dropped on itself goes nowhere: it is no target.
    if (event->mimeData()->hasFormat(mimeType()) &&
        QString::fromUtf8(event->mimeData()->data(mimeType())) != m_siteKey) {
        event->acceptProposedAction();
        setDropTarget(true);
    }
}

void OverviewCell::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    setDropTarget(false);
}

void OverviewCell::setDropTarget(bool target)
{
    if (target == m_dropTarget)
        return;
    m_dropTarget = target;
    update();
}

void OverviewCell::dropEvent(QDropEvent* event)
{
    setDropTarget(false);
    if (!event->mimeData()->hasFormat(mimeType()))
        return;
    const QString dragged = QString::fromUtf8(event->mimeData()->data(mimeType()));
    event->acceptProposedAction();
    if (dragged != m_siteKey)
        emit dropped(dragged, m_siteKey);
}

} // namespace NightcastMonitor
