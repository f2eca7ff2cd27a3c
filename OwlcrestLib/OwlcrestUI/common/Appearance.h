#pragma once

#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

#include <QImage>
#include <QObject>
#include <QPalette>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QSettings;
class QWidget;

namespace OwlcrestUI {

// The user's choice of look for the whole application, stored as text under "appearance" in the
// application's own settings (ShellSettings::Table::appearance).
enum class AppearanceSetting
{
    system,
    light,
    dark,
    // Deep red on black, for eyes adapted to the dark. A build that does not know it reads it as system.
    night,
};

inline constexpr std::array<AppearanceSetting, 4> allAppearanceSettings{
    AppearanceSetting::system, AppearanceSetting::light, AppearanceSetting::dark, AppearanceSetting::night};

namespace Appearance {

inline constexpr QLatin1String storageKey = ShellSettings::Table::appearance.key;

QString rawValue(AppearanceSetting setting);
std::optional<AppearanceSetting> fromRawValue(const QString& rawValue);

// The stored setting; nothing stored, or an unknown text, reads as system.
AppearanceSetting stored();
// The same from another process's store (the widget reads the application's).
AppearanceSetting stored(const QSettings& store);
// Stores the setting and tells every window that follows it.
void store(AppearanceSetting setting);

// The palette a setting forces on the application: none for system (the desktop's own palette).
std::optional<QPalette> palette(AppearanceSetting setting);

// Gives the whole application the setting's palette, or returns it to the desktop's for system.
void apply(AppearanceSetting setting);

// The setting the application was last given by apply(); system before the first.
AppearanceSetting applied();
inline bool nightVisionApplied()
{
    return applied() == AppearanceSetting::night;
}

// Night vision maps pictures (a logo, a chart) to red by their luminance; the application supplies the
// mapping, so the shell and the application share one. Until then pictures are left as they are.
void setNightVisionImageFilter(std::function<QImage(const QImage&)> filter);
// `image` as it is shown in the applied appearance: through the filter in night vision, else unchanged.
QImage forAppliedAppearance(const QImage& image);
// Applies the stored setting now, and each new one as it is stored, whatever windows are open. For an
// application's start.
void applyStored();

// Applies the stored setting whenever `window` is shown, and again whenever the setting is stored
// anew while the window is visible.
void followsAppearanceSetting(QWidget* window);

// Sends `changed` whenever `store` writes a different value.
class Notifier : public QObject
{
    Q_OBJECT

public:
    static Notifier& instance();

Q_SIGNALS:
    void changed(OwlcrestUI::AppearanceSetting setting);
    // apply() gave the application a different setting: views that draw their own colours redraw.
    void applied(OwlcrestUI::AppearanceSetting setting);
};

} // namespace Appearance

} // namespace OwlcrestUI
