#include "NightcastMonitorWidget/WidgetWindow.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/DesktopWindowHints.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

// Only an X window manager keeps a window below the others; a Wayland compositor has no such request
// without a layer-shell protocol, so there the widget is a normal frameless window.
Qt::WindowFlags desktopWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (QGuiApplication::platformName() == u"xcb")
        flags |= Qt::WindowStaysOnBottomHint;
    return flags;
}

// A window of its own to screen readers; Qt would read a plain top-level widget as a filler.
QAccessibleInterface* widgetWindowAccessible(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<WidgetWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

WidgetWindow::WidgetWindow(QSize size, QWidget* parent)
    : QWidget(parent, desktopWindowFlags())
{
    static const bool accessibleInstalled = (QAccessible::installFactory(widgetWindowAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setObjectName(u"widgetWindow"_s);
    // Qt described the window as a plain widget while it was being made.
    NightcastKit::Accessibility::forgetDescription(this);
    setWindowTitle(tr("Nightcast Chart"));
    setFixedSize(size);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ChartWidgetView({}, this);
    layout->addWidget(m_view);
    m_view->onRetry = [this] { emit retryRequested(); };
    m_view->installEventFilter(this);

    m_editAction = new QAction(tr("Edit Widget…"), this);
    m_editAction->setObjectName(u"editWidgetAction"_s);
    m_addAction = new QAction(tr("Add Widget"), this);
    m_addAction->setObjectName(u"addWidgetAction"_s);
    m_removeAction = new QAction(tr("Remove Widget"), this);
    m_removeAction->setObjectName(u"removeWidgetAction"_s);
    m_quitAction = new QAction(tr("Quit"), this);
    m_quitAction->setObjectName(u"quitAction"_s);
}

void WidgetWindow::setEntry(ChartEntry entry)
{
    m_view->setEntry(std::move(entry));
}

bool WidgetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressGlobal = mouse->globalPosition().toPoint();
            m_pressWindowPosition = pos();
            m_dragging = false;
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressGlobal || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint delta = mouse->globalPosition().toPoint() - *m_pressGlobal;
        if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
            return false;
        if (!m_dragging) {
            m_dragging = true;
            // The window manager moves the window where it can, which also keeps it on a screen. An X
            // window manager is told where the press was, so the way the pointer went below the drag
            // threshold counts too; elsewhere (Wayland) the compositor takes the drag as it is.
            if (DesktopWindowHints::startMove(windowHandle(), *m_pressGlobal) ||
                (windowHandle() && QGuiApplication::platformName() != u"xcb" &&
                 windowHandle()->startSystemMove())) {
                m_pressGlobal.reset();
                return true;
            }
        }
        move(m_pressWindowPosition + delta);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool dragged = m_dragging;
        m_pressGlobal.reset();
        m_dragging = false;
        // A drag is not a click: the view does not open the details page.
        return dragged;
    }
    default:
        return false;
    }
}

void WidgetWindow::closeEvent(QCloseEvent* event)
{
    // A widget leaves the desktop through "Remove Widget"; a window manager's close would only hide it,
    // leaving the host running with nothing to show and no menu to reach.
    event->ignore();
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(u"widgetMenu"_s);
    menu.addAction(m_editAction);
    menu.addSeparator();
    menu.addAction(m_addAction);
    menu.addAction(m_removeAction);
    menu.addSeparator();
    menu.addAction(m_quitAction);
    menu.exec(event->globalPos());
}

void WidgetWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        emit moved(pos());
}

void WidgetWindow::showEvent(QShowEvent* event)
{
    if (!m_hintsApplied) {
        m_hintsApplied = true;
        DesktopWindowHints::keepOnDesktop(windowHandle());
        if (QWindow* window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, &WidgetWindow::followScreen);
            followScreen(window->screen());
        }
    }
    QWidget::showEvent(event);
}

bool WidgetWindow::event(QEvent* event)
{
    // Qt tells a window's widgets this way when the window's scale may have changed.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        checkScale();
    return handled;
}

void WidgetWindow::followScreen(QScreen* screen)
{
    disconnect(m_screenDpi);
    // A screen's scale follows its logical DPI (a desktop's scale setting).
    if (screen)
        m_screenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &WidgetWindow::checkScale);
    checkScale();
}

void WidgetWindow::checkScale()
{
    const qreal now = scale();
    if (m_scale == 0) {
        // The scale the first entries were composed at, before the window was shown.
        m_scale = now;
        return;
    }
    if (qFuzzyCompare(now, m_scale))
        return;
    m_scale = now;
    emit scaleChanged(now);
}

} // namespace NightcastMonitorWidget
