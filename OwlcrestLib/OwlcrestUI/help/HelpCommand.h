#pragma once

#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

namespace OwlcrestUI {

// The Help menu's items: toolbar help (F1 or Ctrl+?), the app's website, the maker's other apps, the privacy
// summary and the update check, each optional item behind its switch.
struct OwlcrestHelpCommand
{
    QString appName{};
    OwlcrestSite::App app = OwlcrestSite::App::nightcastMonitor;
    std::optional<QLocale> locale{};
    bool allowsUpdateChecks = true;
    bool showsToolbarHelp = true;
    bool showsPrivacyPolicy = true;
    // Opens (or raises) the application's window with this identifier.
    std::function<void(const QString& windowID)> openWindow{};

    // Adds the items to the menu. The update item is shown only while no package manager keeps the
    // application up to date, looked up again each time the menu opens. Items without a mnemonic get one.
    void populate(QMenu* menu) const;
};

} // namespace OwlcrestUI
