/*
 * Turns a list's primary action into its tooltip, menu title and symbol name. The three methods
 * test the action in the same way, so a new enum value would silently get the open-in-new-window
 * variant until each is extended.
 */
#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

QString RecentsWording::rowHelp() const
{
    return uiString(action == RecentsPrimaryAction::use ? u"recents.row.use.help"_s
                                                        : u"recents.row.openNew.help"_s,
                    locale);
}

QString RecentsWording::menuTitle() const
{
    return uiString(action == RecentsPrimaryAction::use ? u"recents.menu.use"_s : u"recents.menu.openNew"_s,
                    locale);
}

QString RecentsWording::symbolName() const
{
    return action == RecentsPrimaryAction::use ? u"checkmark.circle"_s : u"macwindow.badge.plus"_s;
}

} // namespace OwlcrestUI
