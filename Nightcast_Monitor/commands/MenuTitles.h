#pragma once

#include <QCoreApplication>
#include <QString>

namespace NightcastMonitor {

// The titles of the application's own menus, each with its mnemonic; every window's menu bar takes them
// from here. The Location menu's title is the shell's.
class MenuTitles
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::MenuTitles)

public:
    static QString file();
    static QString edit();
    static QString view();
    static QString help();
};

} // namespace NightcastMonitor
