#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <array>
#include <optional>

class QWidget;

namespace OwlcrestUI {

// The user's choice of look for the whole application, stored as text under "appearance" in the
// application's own settings.
enum class AppearanceSetting
{
    system,
    light,
    dark,
};

inline constexpr std::array<AppearanceSetting, 3> allAppearanceSettings{
    AppearanceSetting::system, AppearanceSetting::light, AppearanceSetting::dark};

namespace Appearance {

inline constexpr QStringView storageKey = u"appearance";

QString rawValue(AppearanceSetting setting);
std::optional<AppearanceSetting> fromRawValue(const QString& rawValue);

// The stored setting; nothing stored, or an unknown text, reads as system.
AppearanceSetting stored();
// Stores the setting and tells every window that follows it.
void store(AppearanceSetting setting);

// The palette a setting forces on the application: none for system (the desktop's own palette).
std::optional<QPalette> palette(AppearanceSetting setting);

// Gives the whole application the setting's palette, or returns it to the desktop's for system.
void apply(AppearanceSetting setting);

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
};

} // namespace Appearance

} // namespace OwlcrestUI
