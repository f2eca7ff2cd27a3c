/*
 * Counts either the build-time OWLCREST_PACKAGED setting or a non-empty FLATPAK_ID as a receipt.
 */
#include "OwlcrestLib/OwlcrestCore/DistributionChannel.h"

#include <QtGlobal>

namespace DistributionChannel {

bool hasAppStoreReceipt()
{
    return OWLCREST_PACKAGED || !qEnvironmentVariableIsEmpty("FLATPAK_ID");
}

} // namespace DistributionChannel
