#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

namespace SplashRecord {

QString currentVersion()
{
    return AppVersion::shortVersion() + QStringLiteral(" (") + AppVersion::build() + QLatin1Char(')');
}

bool isDue(const QString& version, const QSettings& store)
{
    const QVariant stored = store.value(defaultsKey.toString());
    return stored.typeId() != QMetaType::QString || stored.toString() != version;
}

void markShown(const QString& version, QSettings& store)
{
    store.setValue(defaultsKey.toString(), version);
    store.sync();
}

} // namespace SplashRecord
