#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

LocationArrowButton::LocationArrowButton(Options options, QObject* parent)
    : QAction(options.title, parent)
    , m_isActive(options.isActive)
{
    setToolTip(options.help.value_or(options.title));
    setIcon(systemSymbol(symbolName()));
    setEnabled(!options.isDisabled);
    connect(this, &QAction::triggered, this, [action = std::move(options.action)] {
        if (action)
            action();
    });
}

void LocationArrowButton::setActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    setIcon(systemSymbol(symbolName()));
    emit activeChanged(active);
}

QString LocationArrowButton::symbolName() const
{
    return m_isActive ? u"location.fill"_s : u"location"_s;
}

LocationPinButton::LocationPinButton(const QString& title, const std::optional<QString>& help,
                                     std::function<void()> action, QObject* parent)
    : QAction(title, parent)
{
    setToolTip(help.value_or(title));
    setIcon(systemSymbol(symbolName()));
    connect(this, &QAction::triggered, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

namespace ToolbarGroupGap {

QAction* addTo(QToolBar* toolbar)
{
    auto* gap = new QWidget(toolbar);
    gap->setObjectName(u"toolbarGroupGap"_s);
    gap->setFixedWidth(width);
    gap->setAttribute(Qt::WA_TransparentForMouseEvents);
    return toolbar->addWidget(gap);
}

} // namespace ToolbarGroupGap

namespace {

void focusable(QObject* child)
{
    if (auto* button = qobject_cast<QToolButton*>(child); button && button->focusPolicy() == Qt::NoFocus)
        button->setFocusPolicy(Qt::TabFocus);
}

class TabFocusKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A button is given its focus policy when the toolbar adds it; it is made reachable after.
        if (event->type() == QEvent::ChildPolished)
            focusable(static_cast<QChildEvent*>(event)->child());
        return QObject::eventFilter(watched, event);
    }
};

// Watches the window a toolbar is in: a theme change there is passed on to the toolbar and each of its
// buttons as a change of style, which has every one of them, through Qt's own handling, drop the sizes it
// measured, read its style's answers (toolbar style, icon size, margins) anew and be laid out again.
class ThemeFollower : public QObject
{
public:
    explicit ThemeFollower(QToolBar* toolbar)
        : QObject(toolbar)
        , m_toolbar(toolbar)
    {
        toolbar->installEventFilter(this);
        watchWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_toolbar) {
            // Added to a window, or shown in one, the toolbar may be in another window than before.
            if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
                watchWindow();
        } else if (watched == m_window && event->type() == QEvent::ThemeChange) {
            measureAgain();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watchWindow()
    {
        QWidget* window = m_toolbar->window();
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window && m_window != m_toolbar)
            m_window->installEventFilter(this);
    }

    void measureAgain()
    {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(m_toolbar, &styleChange);
        for (QToolButton* button : m_toolbar->findChildren<QToolButton*>()) {
            // A button with a style sheet of its own keeps the colours that sheet was resolved with: it is
            // resolved again, against the new theme's palette.
            if (!button->styleSheet().isEmpty())
                button->setStyleSheet(button->styleSheet());
            QCoreApplication::sendEvent(button, &styleChange);
        }
    }

    QToolBar* m_toolbar;
    QPointer<QWidget> m_window;
};

} // namespace

void followsThemeChanges(QToolBar* toolbar)
{
    if (toolbar)
        new ThemeFollower(toolbar);
}

void takesTabFocus(QToolBar* toolbar)
{
    if (!toolbar)
        return;
    for (QToolButton* button : toolbar->findChildren<QToolButton*>())
        focusable(button);
    toolbar->installEventFilter(new TabFocusKeeper(toolbar));
}

} // namespace OwlcrestUI
