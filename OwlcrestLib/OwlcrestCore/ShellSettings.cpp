/*
 * Looks up the settings store by the application object's organisation and name, read afresh on
 * every call.
 */
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

#include <QCoreApplication>

namespace ShellSettings {

NightcastSupport::SettingsStore& store()
{
    return NightcastSupport::SettingsStore::named(QCoreApplication::organizationName(),
                                                  QCoreApplication::applicationName());
}

} // namespace ShellSettings
