#pragma once

#include <QLatin1String>
#include <QString>

// The names the application goes by, each spelled once.
namespace NightcastKit::AppIdentity {

// What the user reads: window titles, menus, the shell's windows.
inline constexpr QLatin1String displayName{"Nightcast Monitor"};

// A window's title as the task switcher and the window list show it: "Minneapolis, Minnesota — Nightcast
// Monitor". The application's display name is set to displayName, and Qt on X11 and Wayland appends it to
// a title that does not already end with it, so a title made here is never given the name twice.
inline QString windowTitle(const QString& subject)
{
    if (subject.isEmpty() || subject == displayName)
        return displayName;
    return subject + QStringLiteral(" \u2014 ") + displayName;
}

// The application's own settings store: QSettings(organisation, settingsName), and the names the
// application object is given so that QSettings() opens the same store.
inline constexpr QLatin1String organisation{"larkspur"};
inline constexpr QLatin1String settingsName{"NightcastMonitor"};

// The desktop file's name without ".desktop", which is also the icon's name.
inline constexpr QLatin1String desktopId{"com.larkspur.NightcastMonitor"};

// The widget's desktop file and icon; its login entry takes the same name, so the desktop sees one program.
inline constexpr QLatin1String widgetDesktopId{"com.larkspur.NightcastMonitor.Widget"};

} // namespace NightcastKit::AppIdentity
