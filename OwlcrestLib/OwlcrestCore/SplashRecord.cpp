/*
 * Remembers in the settings which version text last showed the splash, and compares it with the
 * given one.
 */
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

using namespace Qt::StringLiterals;

namespace SplashRecord {

QString currentVersion()
{
    return AppVersion::shortVersion() + u" ("_s + AppVersion::build() + QLatin1Char(')');
}

bool isDue(const QString& version, const QSettings& store)
{
    const QVariant stored = store.value(defaultsKey.toString());
    // A stored value of another type counts as due, whatever its text.
    return stored.typeId() != QMetaType::QString || stored.toString() != version;
}

void markShown(const QString& version, QSettings& store)
{
    store.setValue(defaultsKey.toString(), version);
    // Written out at once, so the record does not depend on a later automatic save.
    store.sync();
}

} // namespace SplashRecord
