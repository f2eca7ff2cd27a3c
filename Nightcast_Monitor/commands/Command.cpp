#include "Nightcast_Monitor/commands/Command.h"

#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

QString plainTitle(const QString& menuTitle)
{
    return OwlcrestUI::Mnemonics::stripped(menuTitle);
}

QString menuReference(const QString& menu, const Command& command)
{
    const QString reference = plainTitle(menu) + u" > "_s + plainTitle(command.menuTitle);
    if (command.shortcuts.isEmpty())
        return reference;
    return reference + u" ("_s + command.shortcuts.first().toString(QKeySequence::NativeText) + u")"_s;
}

QAction* makeAction(const Command& command, QObject* parent)
{
    auto* action = new QAction(command.menuTitle, parent);
    action->setObjectName(command.objectName);
    if (!command.toolbarLabel.isEmpty())
        action->setIconText(command.toolbarLabel);
    if (!command.toolTip.isEmpty())
        action->setToolTip(command.toolTip);
    if (!command.symbol.isEmpty()) {
        action->setIcon(OwlcrestUI::systemSymbol(command.symbol));
        // The toolbar shows the symbols; the menus keep to their titles.
        action->setIconVisibleInMenu(false);
    }
    action->setShortcuts(command.shortcuts);
    action->setMenuRole(command.menuRole);
    action->setEnabled(command.enabled == CommandEnabled::always);
    return action;
}

} // namespace NightcastMonitor
