/*
 * Explains the chart colour under the mouse or under a keyboard cell cursor. It filters the chart
 * view's events. Mouse moves become an image pixel through imagePixelAt(), arrow keys through
 * moveCursor(), and both end in explainPixel(), which looks the colour up in the key, frames the
 * matches, sets the tooltip and passes the text to setExplanation(). Both directions of the
 * view-to-image mapping rest on fittedRect(), so they have to change together. The cell cursor
 * lives only while the view has focus and the image stays the same.
 */
#include "Nightcast_Monitor/chart/ChartPointer.h"

#include "NightcastKit/key/Legend.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/LegendView.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// The cell cursor's frame, over the chart and transparent to the pointer.
class CursorMark : public QWidget
{
public:
    explicit CursorMark(QWidget* parent)
        : QWidget(parent)
    {
        // The frame is a child lying over the view, so without this it would be the first to get
        // the moves and presses made on it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        // The thin highlight line runs down the middle of the 3-pixel black one, leaving black on
        // both sides, so the frame shows on light and dark colours.
        painter.setPen(QPen(palette().color(QPalette::Highlight).lighter(160), 1));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

} // namespace

ChartPointer::ChartPointer(ChartModel* model, QWidget* chartView, LegendView* keyView,
                           std::function<NightcastKit::Units()> units, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_view(chartView)
    , m_key(keyView)
    , m_units(std::move(units))
    , m_cursorMark(new CursorMark(chartView))
{
    // Without tracking, moves would arrive only while a button is held, and nothing would be
    // explained on hovering.
    m_view->setMouseTracking(true);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setAccessibleName(ChartPointer::tr("Chart colors"));
    m_view->installEventFilter(this);
    // The cursor is a pixel of the old image and may lie outside the new one, so it is dropped;
    // the next arrow key starts again from the centre.
    connect(model, &ChartModel::imageChanged, this, [this] {
        m_cursor.reset();
        m_cursorMark->hide();
        explainPixel(std::nullopt, std::nullopt);
    });
}

QRectF ChartPointer::fittedRect(const QSizeF& imageSize, const QSizeF& viewSize)
{
    // A 1242 x 292 image in a 621 x 400 view becomes 621 x 146, placed at (0, 127).
    QSizeF fitted = imageSize;
    fitted.scale(viewSize, Qt::KeepAspectRatio);
    return QRectF(QPointF((viewSize.width() - fitted.width()) / 2, (viewSize.height() - fitted.height()) / 2),
                  fitted);
}

std::optional<QPoint> ChartPointer::imagePixelAt(const QPointF& point) const
{
    if (!m_model || m_model->image().isNull())
        return std::nullopt;
    const QImage& image = m_model->image();
    const QRectF target = fittedRect(image.deviceIndependentSize(), m_view->size());
    // The empty check also keeps the divisions below from dividing by zero.
    if (!target.contains(point) || target.isEmpty())
        return std::nullopt;
    const QPoint pixel(int((point.x() - target.left()) * image.width() / target.width()),
                       int((point.y() - target.top()) * image.height() / target.height()));
    // QRectF::contains() accepts the right and bottom edges: with 1242 pixels drawn 621 wide, x =
    // 621 gives pixel 1242, one past the last.
    if (!image.rect().contains(pixel))
        return std::nullopt;
    return pixel;
}

QList<NightcastKit::LegendMatch> ChartPointer::matchesAt(const QPointF& point) const
{
    const auto pixel = imagePixelAt(point);
    if (!pixel)
        return {};
    return NightcastKit::LegendMatching::matches(NightcastKit::Legend::sections(m_units()),
                                                 m_model->image().pixelColor(*pixel).rgba());
}

bool ChartPointer::eventFilter(QObject* watched, QEvent* event)
{
    // False lets the view handle the event as usual; only a key that moveCursor() used is kept
    // from it.
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && m_model && !m_model->image().isNull())
            m_pressedAt = press->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressedAt.reset();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: where the desktop asks for 10, a move of 6 across
        // and 4 down is enough.
        if (m_pressedAt && (move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - *m_pressedAt).manhattanLength() >=
                QApplication::startDragDistance()) {
            // Cleared before the signal, so moves delivered while a slot runs the drag cannot ask
            // for a second one.
            m_pressedAt.reset();
            emit dragRequested();
            break;
        }
        explainPixel(imagePixelAt(move->position()), move->globalPosition().toPoint());
        break;
    }
    case QEvent::Leave:
        // With the pointer gone, the explanation falls back to the cell cursor's pixel, or to
        // nothing when there is no cursor.
        explainPixel(m_cursor, std::nullopt);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (moveCursor(key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::FocusIn:
        // Key 0 places the cursor without moving it: at the image's centre on gaining focus, and
        // on the same pixel at its new place after a resize.
        moveCursor(0, {});
        break;
    case QEvent::FocusOut:
        m_cursor.reset();
        m_cursorMark->hide();
        explainPixel(std::nullopt, std::nullopt);
        break;
    case QEvent::Resize:
        moveCursor(0, {});
        break;
    default:
        break;
    }
    return false;
}

// True means the key was used, even when the cursor already stood at the edge. Other keys return
// false before any state changes.
bool ChartPointer::moveCursor(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_model || m_model->image().isNull() || !m_view->hasFocus())
        return false;
    const QImage& image = m_model->image();
    QPoint cursor = m_cursor.value_or(QPoint(image.width() / 2, image.height() / 2));
    const int step = cursorStep * ((modifiers & Qt::ShiftModifier) ? 5 : 1);
    switch (key) {
    case Qt::Key_Left:
        cursor.rx() -= step;
        break;
    case Qt::Key_Right:
        cursor.rx() += step;
        break;
    case Qt::Key_Up:
        cursor.ry() -= step;
        break;
    case Qt::Key_Down:
        cursor.ry() += step;
        break;
    case 0:
        break;
    default:
        return false;
    }
    // Near the edge a step is cut short: in an image 1242 wide, 6 to the right of 1240 ends at
    // 1241.
    cursor.setX(std::clamp(cursor.x(), 0, image.width() - 1));
    cursor.setY(std::clamp(cursor.y(), 0, image.height() - 1));
    m_cursor = cursor;

    const QRectF target = fittedRect(image.deviceIndependentSize(), m_view->size());
    // The half aims at the middle of the image pixel, not its top left corner.
    const QPointF centre(target.left() + (cursor.x() + 0.5) * target.width() / image.width(),
                         target.top() + (cursor.y() + 0.5) * target.height() / image.height());
    const int half = 6;
    m_cursorMark->setGeometry(
        QRect(centre.toPoint() - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1)));
    m_cursorMark->show();
    m_cursorMark->raise();
    // Gaining focus or resizing updates the key and the description but pops up no tooltip; only a
    // real key press does.
    explainPixel(cursor, key == 0
                             ? std::nullopt
                             : std::optional(m_view->mapToGlobal(m_cursorMark->geometry().bottomRight())));
    return true;
}

// The pixel has to lie in the current image, which imagePixelAt() and the clamped cursor ensure.
// Without a pixel the match list is empty, which clears the frames in the key.
void ChartPointer::explainPixel(const std::optional<QPoint>& pixel, const std::optional<QPoint>& tooltipAt)
{
    QList<NightcastKit::LegendMatch> matches;
    if (pixel && m_model && !m_model->image().isNull())
        matches = NightcastKit::LegendMatching::matches(NightcastKit::Legend::sections(m_units()),
                                                        m_model->image().pixelColor(*pixel).rgba());
    if (m_key)
        m_key->setHighlighted(matches);
    const QString text = NightcastKit::LegendMatching::describe(matches);
    if (tooltipAt && !text.isEmpty())
        QToolTip::showText(*tooltipAt, text, m_view);
    else
        QToolTip::hideText();
    setExplanation(text);
}

void ChartPointer::setExplanation(const QString& text)
{
    // Moving across an area of one colour gives the same text again, so screen readers and
    // listeners are not told repeatedly.
    if (text == m_explanation)
        return;
    m_explanation = text;
    // Screen readers hear the colour under the cell cursor as the chart's description.
    m_view->setAccessibleDescription(text);
    QAccessibleEvent event(m_view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    emit explanationChanged(text);
}

} // namespace NightcastMonitor
