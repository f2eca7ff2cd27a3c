/*
 * Ties text lookups to this module's resource bundle, so callers need only a key and perhaps a
 * locale.
 */
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

const OwlcrestCore::Bundle& uiBundle()
{
    // Lives until the process ends, so callers may keep the reference.
    static const OwlcrestCore::Bundle bundle = OwlcrestCore::Bundle::require(u"OwlcrestLib_OwlcrestUI"_s);
    return bundle;
}

QString uiString(const QString& key, const std::optional<QLocale>& locale)
{
    return LibraryStrings::string(key, uiBundle(), locale, LibraryLanguage::hostLocalizations());
}

} // namespace OwlcrestUI
