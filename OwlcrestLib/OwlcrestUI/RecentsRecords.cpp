/*
 * Chooses the help text, menu title and symbol of a recents entry from one stored action, so the
 * three agree. `use` takes the first branch and any other action the open-new one.
 */
#include "OwlcrestLib/OwlcrestUI/RecentsRecords.h"

#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

namespace OwlcrestUI {

QString RecentsWording::rowHelp() const
{
    return uiString(action == RecentsPrimaryAction::use ? QStringLiteral("recents.row.use.help")
                                                        : QStringLiteral("recents.row.openNew.help"),
                    locale);
}

QString RecentsWording::menuTitle() const
{
    return uiString(action == RecentsPrimaryAction::use ? QStringLiteral("recents.menu.use")
                                                        : QStringLiteral("recents.menu.openNew"),
                    locale);
}

QString RecentsWording::symbolName() const
{
    // These are symbol identifiers, not text for the user, so the locale plays no part.
    return action == RecentsPrimaryAction::use ? QStringLiteral("checkmark.circle")
                                               : QStringLiteral("macwindow.badge.plus");
}

} // namespace OwlcrestUI
