#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <optional>

namespace NightcastMonitor {

// When a command can be chosen.
enum class CommandEnabled
{
    // Application items, and the zoom items, which leave a window that is no chart window alone.
    always,
    withChartWindow,
    // A chart window whose chart image has arrived.
    withChartImage,
    // A chart window that is not already locating.
    whileNotLocating,
};

// What a command that switches something on shows while it is on.
struct CommandWhenOn
{
    QString menuTitle{};
    QString toolTip{};
    QString symbol{};
};

// One command as the menus, the toolbar and the toolbar help show it.
struct Command
{
    QString objectName{};
    // With its "&" mnemonic, unique within its menu; plainTitle() gives the words alone.
    QString menuTitle{};
    // Empty for a command the toolbar does not show.
    QString toolbarLabel{};
    // Empty: the title.
    QString toolTip{};
    // The toolbar help's row; empty for a command without one.
    QString toolbarHelp{};
    // Empty: no icon.
    QString symbol{};
    // The first is the one menus show; the others are alternates that work as well.
    QList<QKeySequence> shortcuts{};
    CommandEnabled enabled = CommandEnabled::always;
    QAction::MenuRole menuRole = QAction::TextHeuristicRole;
    std::optional<CommandWhenOn> whenOn{};
};

// The menu title without its mnemonic marks, as other texts quote it.
QString plainTitle(const QString& menuTitle);

// How other texts point at a menu item: "View > Reload Chart (Ctrl+R)", the key left out when it has none.
QString menuReference(const QString& menu, const Command& command);

// The command's action: object name, title, toolbar label, tooltip, symbol (toolbar only), shortcuts and
// menu role. Enabled when its rule is `always`; the owner of an item with another rule enables it as the
// window it acts on changes.
QAction* makeAction(const Command& command, QObject* parent);

} // namespace NightcastMonitor
