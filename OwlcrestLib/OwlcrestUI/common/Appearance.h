#pragma once

#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

#include <QImage>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QPainter;
class QSettings;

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
// Stores the setting; an application that called applyStored() takes it up at once.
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

// The one way to the screen for what the palette and the style do not reach, so that whatever the
// applied appearance is reaches it too:
//
// - a picture (a chart, a colour key, a logo) goes through forAppliedAppearance: through the filter in
//   night vision, else unchanged. The same picture shown again is mapped once, not on every paint.
// - a drawing of a widget's own (a tile, a frame, a busy indicator) goes through
//   paintForAppliedAppearance, which in night vision draws it into a picture of `area` first and turns its
//   greys and colours into red of their brightness, as it does to everything the style draws; the palette's
//   reds and pictures already mapped stay as they are.
//
// Every widget is drawn again when the applied appearance changes; a widget that paints through these
// needs nothing else.
QImage forAppliedAppearance(const QImage& image);
void paintForAppliedAppearance(QPainter& painter, const QRect& area,
                               const std::function<void(QPainter&)>& draw);

// Applies the stored setting now, and each new one as it is stored, whatever windows are open: one
// stored by store(), one another process writes into the store's file, and, whenever a window is shown,
// one stored by something that sent no notice. For an application's start.
void applyStored();

// Sends `changed` whenever `store` writes a different value and, once applyStored() was called, when a
// different value is found in the store (written by another process, or by hand).
class Notifier : public QObject
{
    Q_OBJECT

public:
    static Notifier& instance();

Q_SIGNALS:
    void changed(OwlcrestUI::AppearanceSetting setting);
    // apply() gave the application a different setting, for what picks colours of its own by it.
    void applied(OwlcrestUI::AppearanceSetting setting);
};

} // namespace Appearance

} // namespace OwlcrestUI
