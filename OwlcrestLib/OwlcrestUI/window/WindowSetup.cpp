/*
 * Remembers window frames in the application's settings by way of a widget placed inside the
 * window. Construction with a parent, a parent change or a show queues a deferred step, which
 * finds the enclosing window and names it. Naming stores the name as a property on the window,
 * attaches one event filter that saves from then on, and restores any stored geometry.
 */
#include "OwlcrestLib/OwlcrestUI/window/WindowSetup.h"

#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

constexpr char nameProperty[] = "owlcrestFrameAutosaveName";
const QString saverName = u"owlcrestFrameSaver"_s;

QString settingsKey(const QString& name)
{
    return ShellSettings::Table::windowFramesGroup + u'/' + name;
}

// Saves the window's frame under its current autosave name whenever it moves, resizes or hides.
class FrameSaver : public QObject
{
public:
    explicit FrameSaver(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(saverName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            // Moves and resizes before the window is shown are skipped, so they can't overwrite
            // the stored frame. A hidden window is no longer visible, hence the separate test for
            // Hide.
            if (m_window->isVisible() || event->type() == QEvent::Hide)
                save();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void save()
    {
        // Read at each save, so a renamed window needs no new filter.
        const QString name = WindowSetup::frameAutosaveName(m_window);
        if (!name.isEmpty())
            ShellSettings::settings()->setValue(settingsKey(name), m_window->saveGeometry());
    }

    QWidget* m_window;
};

} // namespace

WindowSetup::WindowSetup(QString autosaveName, QWidget* parent)
    : QWidget(parent)
    , m_autosaveName(std::move(autosaveName))
{
    setObjectName(u"windowSetup"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    // Events sent during the base constructor don't reach this class's event().
    if (parent)
        scheduleApply();
}

QString WindowSetup::frameAutosaveName(const QWidget* window)
{
    return window->property(nameProperty).toString();
}

void WindowSetup::setFrameAutosaveName(QWidget* window, const QString& name)
{
    window->setProperty(nameProperty, name);
    // Renaming reuses the filter; a second one would save everything twice.
    if (!window->findChild<FrameSaver*>(saverName, Qt::FindDirectChildrenOnly))
        window->installEventFilter(new FrameSaver(window));
    const QByteArray saved = ShellSettings::settings()->value(settingsKey(name)).toByteArray();
    if (!saved.isEmpty())
        window->restoreGeometry(saved);
}

bool WindowSetup::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        scheduleApply();
    return QWidget::event(event);
}

void WindowSetup::scheduleApply()
{
    // After the current pass, when the widget has been placed in its window.
    QTimer::singleShot(0, this, [self = QPointer<WindowSetup>(this)] {
        if (!self)
            return;
        QWidget* window = self->window();
        // Still without an enclosing window; a later ParentChange or Show tries again.
        if (window == self.data())
            return;
        WindowChrome::disableFullScreen(window);
        // Without this test, each new show would move the window back to its stored frame.
        if (frameAutosaveName(window) != self->m_autosaveName)
            setFrameAutosaveName(window, self->m_autosaveName);
    });
}

} // namespace OwlcrestUI
