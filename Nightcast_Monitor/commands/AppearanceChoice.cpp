#include "Nightcast_Monitor/commands/AppearanceChoice.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::AppearanceChoice {

namespace {
// Kept beside the setting so that a restart in night vision still knows the look to return to.
const QString lookBeforeNightVisionKey = u"appearanceBeforeNightVision"_s;
} // namespace

using OwlcrestUI::AppearanceSetting;
namespace Appearance = OwlcrestUI::Appearance;

void choose(AppearanceSetting setting)
{
    {
        QSettings settings;
        const AppearanceSetting current = Appearance::stored(settings);
        if (setting == AppearanceSetting::night && current != AppearanceSetting::night)
            settings.setValue(lookBeforeNightVisionKey, Appearance::rawValue(current));
    }
    Appearance::store(setting);
}

void setNightVision(bool on)
{
    if (on) {
        choose(AppearanceSetting::night);
        return;
    }
    const AppearanceSetting before =
        Appearance::fromRawValue(QSettings().value(lookBeforeNightVisionKey).toString())
            .value_or(AppearanceSetting::system);
    choose(before == AppearanceSetting::night ? AppearanceSetting::system : before);
}

} // namespace NightcastMonitor::AppearanceChoice
