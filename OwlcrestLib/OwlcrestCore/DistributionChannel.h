#pragma once

// Where this copy of the application came from. A copy that a package manager keeps up to date (a
// Flatpak, or a build made for a distribution's packages) plays the part of an app-store copy: it never
// checks the product site for updates itself.
namespace DistributionChannel {

bool hasAppStoreReceipt();

struct UpdateCheckConditions
{
    bool appAllows = false;  // the application offers the check at all
    bool hasReceipt = false; // a package manager keeps this copy up to date
};

inline bool allowsUpdateChecks(UpdateCheckConditions conditions)
{
    return conditions.appAllows && !conditions.hasReceipt;
}

} // namespace DistributionChannel
