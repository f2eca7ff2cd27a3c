/*
 * Looks up interface text in this library's own resource bundle, for an optional locale.
 */
#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

namespace OwlcrestUI {

const OwlcrestCore::Bundle& uiBundle()
{
    // A local static, so the bundle is found once, at the first call.
    static const OwlcrestCore::Bundle bundle =
        OwlcrestCore::Bundle::require(QStringLiteral("OwlcrestLib_OwlcrestUI"));
    return bundle;
}

QString uiString(const QString& key, const std::optional<QLocale>& locale)
{
    return LibraryStrings::string(key, uiBundle(), locale, LibraryLanguage::hostLocalizations());
}

} // namespace OwlcrestUI
