#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsStyle.h"

#include <QEvent>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

void RecentsMenuContent::addTo(QMenu* menu) const
{
    if (items.isEmpty()) {
        QAction* none = menu->addAction(uiString(u"recents.none"_s, locale));
        none->setObjectName(u"recentsNoneItem"_s);
        none->setEnabled(false);
    }
    for (const RecentsMenuItem& item : items) {
        // A site's name is data: an "&" in it is shown, not taken for a mnemonic.
        QAction* entry = menu->addAction(Mnemonics::escaped(item.title));
        entry->setObjectName(u"recentsMenuItem"_s);
        entry->setData(item.id);
        if (item.isInUse) {
            entry->setCheckable(true);
            entry->setChecked(true);
            // Choosing the entry in use must not take its mark away before the host rebuilds the menu.
            QObject::connect(entry, &QAction::toggled, entry, [entry](bool checked) {
                if (!checked)
                    entry->setChecked(true);
            });
        }
        QObject::connect(entry, &QAction::triggered, entry, [action = item.action] {
            if (action)
                action();
        });
    }
    menu->addSeparator();
    QAction* manageItem = menu->addAction(uiString(u"recents.manage"_s, locale));
    manageItem->setObjectName(u"recentsManageAction"_s);
    QObject::connect(manageItem, &QAction::triggered, manageItem, [action = manage] {
        if (action)
            action();
    });
    if (extra)
        extra(menu);
    Mnemonics::assignAll(menu);
}

void RecentsMenuContent::clear(QMenu* menu)
{
    // An entry may be the sender of the signal that led here, so what the menu owns goes only after that
    // returns; actions the host lent the menu stay the host's.
    const QList<QAction*> old = menu->actions();
    for (QAction* action : old) {
        menu->removeAction(action);
        if (auto* submenu = action->menu<QMenu*>(); submenu && submenu->parent() == menu)
            submenu->deleteLater();
        else if (action->parent() == menu)
            action->deleteLater();
    }
}

RecentsMenu::RecentsMenu(QList<RecentsMenuItem> items, const QString& help,
                         const std::optional<QLocale>& locale, std::function<void()> manage,
                         std::function<void(QMenu*)> extra, QWidget* parent)
    : QToolButton(parent)
    , m_content{std::move(items), locale, std::move(manage), std::move(extra)}
    , m_menu(new QMenu(this))
{
    setObjectName(u"recentsMenuButton"_s);
    m_menu->setObjectName(u"recentsMenu"_s);
    setText(uiString(u"recents.title"_s, locale));
    setIcon(RecentsStyle::symbol(u"clock.arrow.circlepath"_s));
    setToolTip(help);
    setMenu(m_menu);
    setPopupMode(QToolButton::InstantPopup);
    // The label alone says that a menu opens; the arrow only crowds the toolbar.
    setStyleSheet(u"QToolButton::menu-indicator { image: none; width: 0px; }"_s);
    rebuild();
    followToolBar();
}

void RecentsMenu::setItems(QList<RecentsMenuItem> items)
{
    m_content.items = std::move(items);
    rebuild();
}

bool RecentsMenu::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        followToolBar();
    return QToolButton::event(event);
}

void RecentsMenu::rebuild()
{
    RecentsMenuContent::clear(m_menu);
    m_content.addTo(m_menu);
}

void RecentsMenu::followToolBar()
{
    disconnect(m_styleConnection);
    disconnect(m_iconSizeConnection);
    auto* toolBar = qobject_cast<QToolBar*>(parentWidget());
    if (!toolBar)
        return;
    setToolButtonStyle(toolBar->toolButtonStyle());
    setIconSize(toolBar->iconSize());
    m_styleConnection =
        connect(toolBar, &QToolBar::toolButtonStyleChanged, this, &QToolButton::setToolButtonStyle);
    m_iconSizeConnection = connect(toolBar, &QToolBar::iconSizeChanged, this, &QToolButton::setIconSize);
}

} // namespace OwlcrestUI
