/*
 * Turns the version and build macros into text, with blank values replaced by a placeholder, and
 * puts both into a localized line.
 */
#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

using namespace Qt::StringLiterals;

namespace AppVersion {

namespace {

QString orUnknown(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? u"?"_s : trimmed;
}

} // namespace

QString shortVersion()
{
    return orUnknown(QString::fromUtf8(OWLCREST_APP_VERSION));
}

QString build()
{
    return orUnknown(QString::fromUtf8(OWLCREST_APP_BUILD));
}

QString display(const std::optional<QLocale>& locale, const std::optional<QString>& shortVersion,
                const std::optional<QString>& build)
{
    // Values passed in are used as given, without trimming or the "?" fallback. The AppVersion::
    // prefix is needed because the parameters hide the functions of the same name.
    return LibraryStrings::format(
        OwlcrestCore::coreString(u"about.versionLine"_s, locale),
        {shortVersion.value_or(AppVersion::shortVersion()), build.value_or(AppVersion::build())});
}

} // namespace AppVersion
