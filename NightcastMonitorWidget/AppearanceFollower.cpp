/*
 * Keeps the widget's appearance in step with the stored setting: once at construction, then on
 * every change signal from the application's store.
 */
#include "NightcastMonitorWidget/AppearanceFollower.h"

#include "NightcastKit/key/NightVision.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

namespace NightcastMonitorWidget {

AppearanceFollower::AppearanceFollower(QObject* parent)
    : QObject(parent)
{
    OwlcrestUI::Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
    // Connected before the first follow(), so no later change goes unnoticed; `this` as context
    // ends the connection with the object.
    connect(&NightcastKit::AppGroup::applicationStore(), &NightcastSupport::SettingsStore::changed, this,
            &AppearanceFollower::follow);
    follow();
}

void AppearanceFollower::follow()
{
    const auto setting = OwlcrestUI::Appearance::stored(*NightcastKit::AppGroup::standardStore());
    // The comparison keeps a change that leaves the appearance as it was from applying it again.
    if (setting != OwlcrestUI::Appearance::applied())
        OwlcrestUI::Appearance::apply(setting);
}

} // namespace NightcastMonitorWidget
