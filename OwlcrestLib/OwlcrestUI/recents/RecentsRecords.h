#pragma once

#include <QHashFunctions>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

// The plain records through which a host feeds its recents to the library's list and menus. The library
// knows nothing of what a place is: the host turns its own recents into these and keeps the real work in
// its actions.
namespace OwlcrestUI {

// One row of a RecentsList; `id` is the host's key of the place, handed back to every row action.
struct RecentsRow
{
    QString id;
    QString title;
    QString subtitle;
    bool isInUse = false;
    bool isDefault = false; // also hides the row's make-default menu item

    bool operator==(const RecentsRow&) const = default;
};

inline size_t qHash(const RecentsRow& row, size_t seed = 0)
{
    return qHashMulti(seed, row.id, row.title, row.subtitle, row.isInUse, row.isDefault);
}

// One entry of a recents menu; an entry in use shows a check mark. Identified by `id` (an action cannot
// be compared).
struct RecentsMenuItem
{
    QString id;
    QString title;
    bool isInUse = false;
    std::function<void()> action;
};

// What a row's main action means. Only the wording and symbols follow it; the action is always the
// host's `use`.
enum class RecentsPrimaryAction
{
    use,
    openInNewWindow,
};

// How a row's subtitle is set: coordinates in a small monospaced font, or a caption.
enum class RecentsSubtitleStyle
{
    coordinates,
    caption,
};

// The texts and symbol that follow a list's primary action.
struct RecentsWording
{
    RecentsPrimaryAction action = RecentsPrimaryAction::use;
    std::optional<QLocale> locale;

    QString rowHelp() const;    // tooltip of a row's main button
    QString menuTitle() const;  // first item of a row's context menu
    QString symbolName() const; // image of a row's main button

    bool operator==(const RecentsWording&) const = default;
};

} // namespace OwlcrestUI
