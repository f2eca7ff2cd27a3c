#pragma once

// Where this copy of the application came from. A copy that a package manager keeps up to date (a
// Flatpak, or a build made for a distribution's packages) plays the part of an app-store copy: it never
// checks the product site for updates itself.
namespace DistributionChannel {

bool hasAppStoreReceipt();

inline bool allowsUpdateChecks(bool appAllows, bool hasReceipt)
{
    return appAllows && !hasReceipt;
}

} // namespace DistributionChannel
