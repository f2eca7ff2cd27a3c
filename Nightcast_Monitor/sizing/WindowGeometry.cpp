#include "Nightcast_Monitor/sizing/WindowGeometry.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QRect>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::WindowGeometry {

namespace {

// Not QWidget::saveGeometry()'s magic number, so the two kinds of record cannot be taken for each other.
constexpr quint32 magic = 0x4E435747;
constexpr quint16 version = 1;

QScreen* screenFor(const QString& name, const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        if (!name.isEmpty() && screen->name() == name)
            return screen;
    for (QScreen* screen : screens)
        if (screen->geometry().contains(frame.center()))
            return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

QByteArray save(const QWidget* window)
{
    const bool maximized = window->isMaximized();
    const bool fullScreen = window->isFullScreen();
    // The frame's offset from the content, so a maximised window's normal place is kept as a frame
    // position as well.
    const QPoint frameOffset = window->geometry().topLeft() - window->frameGeometry().topLeft();
    const QRect content = (maximized || fullScreen) ? window->normalGeometry() : window->geometry();
    const QRect frame(content.topLeft() - frameOffset, content.size());
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << magic << version << frame.topLeft() << content.size()
           << (window->screen() ? window->screen()->name() : QString()) << maximized << fullScreen;
    return record;
}

bool restore(QWidget* window, const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 readMagic = 0;
    stream >> readMagic;
    if (readMagic != magic)
        return window->restoreGeometry(record);
    quint16 readVersion = 0;
    QPoint position;
    QSize size;
    QString screenName;
    bool maximized = false;
    bool fullScreen = false;
    stream >> readVersion >> position >> size >> screenName >> maximized >> fullScreen;
    if (stream.status() != QDataStream::Ok || readVersion != version || size.isEmpty())
        return false;

    QRect frame(position, size);
    QScreen* screen = screenFor(screenName, frame);
    if (screen) {
        // Never lost: a window wholly off the screens that exist now is brought onto one, and its top (the
        // title bar) is never above the free area, as QWidget::restoreGeometry does it.
        const QRect area = screen->availableGeometry();
        if (!frame.intersects(area)) {
            frame.moveLeft(
                qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - frame.width())));
            frame.moveTop(
                qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - frame.height())));
        }
        frame.moveTop(qMax(frame.top(), area.top()));
    }
    window->resize(frame.size().expandedTo(window->minimumSize()));
    window->move(frame.topLeft());
    Qt::WindowStates states = window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    if (maximized)
        states |= Qt::WindowMaximized;
    if (fullScreen)
        states |= Qt::WindowFullScreen;
    window->setWindowState(states);
    return true;
}

} // namespace NightcastMonitor::WindowGeometry
