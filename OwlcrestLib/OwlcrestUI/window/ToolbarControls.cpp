#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QChildEvent>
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

} // namespace

void takesTabFocus(QToolBar* toolbar)
{
    if (!toolbar)
        return;
    for (QToolButton* button : toolbar->findChildren<QToolButton*>())
        focusable(button);
    toolbar->installEventFilter(new TabFocusKeeper(toolbar));
}

} // namespace OwlcrestUI
