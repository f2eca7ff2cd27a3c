#include "Nightcast_Monitor/commands/WindowId.h"

#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

namespace NightcastMonitor {

std::optional<WindowId> shellWindow(QStringView shellId)
{
    if (shellId == OwlcrestUI::PrivacyPolicyWindow::windowID)
        return WindowId::privacyPolicy;
    if (shellId == OwlcrestUI::ToolbarHelp::windowID)
        return WindowId::toolbarHelp;
    if (shellId == OwlcrestUI::AboutPanel::windowID)
        return WindowId::about;
    return std::nullopt;
}

std::function<void(const QString&)> shellOpener(OpenWindow open)
{
    if (!open)
        return {};
    return [open = std::move(open)](const QString& shellId) {
        if (const std::optional<WindowId> window = shellWindow(shellId))
            open(*window);
    };
}

} // namespace NightcastMonitor
