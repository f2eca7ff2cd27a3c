#pragma once

#include "NightcastSupport/Setting.h"
#include "NightcastSupport/SettingsStore.h"

#include <QLatin1String>
#include <QString>

// The shell library's own keys, kept in the settings store of the application that uses it: the store
// QSettings() opens from the application object's organisation and name. Every key once, with its type,
// default and the rule a stored value must pass.
namespace ShellSettings {

// The application's store, as the shell reaches it: one object per thread (NightcastSupport::SettingsStore).
NightcastSupport::SettingsStore& store();
inline QSettings* settings()
{
    return store().settings();
}

namespace Table {

using NightcastSupport::Setting;

// The user's choice of look: "system", "light", "dark" or "night"; anything else reads as system.
inline constexpr Setting<QString> appearance{QLatin1String("appearance"), QLatin1String("system"),
                                             &NightcastSupport::storedText};
// The version that last showed the splash, as SplashRecord::currentVersion() gives it; none: the splash is
// due.
inline constexpr Setting<QString> splashShownForVersion{QLatin1String("splashShownForVersion"),
                                                        QLatin1String(""), &NightcastSupport::storedText};
// A window's frame, by its autosave name: "windowFrames/<name>", QWidget::saveGeometry() bytes.
inline constexpr QLatin1String windowFramesGroup{"windowFrames"};

} // namespace Table

} // namespace ShellSettings
