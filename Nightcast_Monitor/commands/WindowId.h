#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace NightcastMonitor {

// The application's windows, as menus, buttons and other windows ask for them.
enum class WindowId
{
    // A new chart window, following the default site.
    chart,
    // A new overview of the recents.
    overview,
    // The single windows, each created the first time and brought forward after that.
    recents,
    settings,
    // "Manage My Sites…"; the same window asking for a file to import; the Add Site form on its own.
    ownSites,
    importSites,
    addSite,
    // The shell's windows, which its Help menu and About item ask for by their text identifiers.
    privacyPolicy,
    toolbarHelp,
    about,
};

using OpenWindow = std::function<void(WindowId)>;

// The window the shell library means by one of its identifiers; none for one the application lacks.
std::optional<WindowId> shellWindow(QStringView shellId);

// What the shell's menus call to open a window by its identifier, passed on to `open`; null when `open`
// is, so the shell then opens its own.
std::function<void(const QString&)> shellOpener(OpenWindow open);

} // namespace NightcastMonitor
