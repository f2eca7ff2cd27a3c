#include "Nightcast_Monitor/commands/AppearanceChoice.h"

#include "NightcastKit/settings/AppSettings.h"
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

namespace NightcastMonitor::AppearanceChoice {

using OwlcrestUI::AppearanceSetting;
namespace Appearance = OwlcrestUI::Appearance;

namespace {
// Kept beside the appearance itself, in the store the shell keeps it in, so that a restart in night
// vision still knows the look to return to.
const auto& lookBefore = NightcastKit::AppSettingsTable::appearanceBeforeNightVision;
} // namespace

void choose(AppearanceSetting setting)
{
    QSettings& settings = *ShellSettings::settings();
    const AppearanceSetting current = Appearance::stored(settings);
    if (setting == AppearanceSetting::night && current != AppearanceSetting::night)
        lookBefore.write(settings, Appearance::rawValue(current));
    Appearance::store(setting);
}

void setNightVision(bool on)
{
    if (on) {
        choose(AppearanceSetting::night);
        return;
    }
    const AppearanceSetting before = Appearance::fromRawValue(lookBefore.read(*ShellSettings::settings()))
                                         .value_or(AppearanceSetting::system);
    choose(before == AppearanceSetting::night ? AppearanceSetting::system : before);
}

} // namespace NightcastMonitor::AppearanceChoice
