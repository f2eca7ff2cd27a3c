/*
 * Decides whether the splash is due by comparing the given version text with the one stored at the
 * last showing.
 */
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

using namespace Qt::StringLiterals;

namespace SplashRecord {

QString currentVersion()
{
    return AppVersion::shortVersion() + u" ("_s + AppVersion::build() + QLatin1Char(')');
}

bool isDue(const QString& version, const QSettings& store)
{
    const auto& row = ShellSettings::Table::splashShownForVersion;
    return !store.contains(row.key) || row.read(store) != version;
}

void markShown(const QString& version, QSettings& store)
{
    ShellSettings::Table::splashShownForVersion.write(store, version);
    // Written out at once, so a crash soon after does not bring the splash back.
    store.sync();
}

} // namespace SplashRecord
