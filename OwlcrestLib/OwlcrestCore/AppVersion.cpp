#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

namespace AppVersion {

namespace {

QString orUnknown(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed;
}

} // namespace

QString shortVersion()
{
    return orUnknown(QStringLiteral(OWLCREST_APP_VERSION));
}

QString build()
{
    return orUnknown(QStringLiteral(OWLCREST_APP_BUILD));
}

QString display(const std::optional<QLocale>& locale, const std::optional<QString>& shortVersion,
                const std::optional<QString>& build)
{
    return LibraryStrings::format(
        OwlcrestCore::coreString(QStringLiteral("about.versionLine"), locale),
        {shortVersion.value_or(AppVersion::shortVersion()), build.value_or(AppVersion::build())});
}

} // namespace AppVersion
