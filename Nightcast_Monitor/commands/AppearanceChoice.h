#pragma once

#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

namespace NightcastMonitor::AppearanceChoice {

// The user's choice from View > Appearance, Settings or View > Night Vision, stored under "appearance"
// for every window (and the widget) to follow. Choosing night vision over another look remembers that
// look, so switching night vision off returns to it.
void choose(OwlcrestUI::AppearanceSetting setting);

// View > Night Vision: on, or back to the look chosen before it (the desktop's when there is none).
void setNightVision(bool on);

} // namespace NightcastMonitor::AppearanceChoice
