/*
 * Looks up localized texts and fills their numbered placeholders. A lookup first resolves the
 * language, then opens that language's lproj folder as a bundle of its own and reads the
 * Localizable table there. coreString() ties this to the module's bundle and the host's declared
 * languages, read anew on each call.
 */
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"

#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"

using namespace Qt::StringLiterals;

namespace LibraryStrings {

QString string(const QString& key, const OwlcrestCore::Bundle& bundle, const std::optional<QLocale>& forcing,
               const QStringList& hostLocalizations)
{
    const QString language = LibraryLanguage::resolve(forcing, hostLocalizations);
    const auto folder = bundle.pathForResource(language, u"lproj"_s);
    if (!folder)
        return key;
    const auto languageBundle = OwlcrestCore::Bundle::open(*folder);
    if (!languageBundle)
        return key;
    return languageBundle->localizedString(key, u"Localizable"_s);
}

QString format(const QString& text, const QStringList& arguments)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            qsizetype end = i + 1;
            int number = 0;
            // Digits are taken greedily, so "%12" means argument 12, not argument 1 followed by
            // "2". The bound keeps number at 999 or less, so a long run of digits cannot overflow
            // it.
            while (end < text.size() && text.at(end).isDigit() && number < 100)
                number = number * 10 + text.at(end++).digitValue();
            // For %0 or a number past the list only the '%' is copied below; its digits follow as
            // ordinary characters.
            if (number >= 1 && number <= arguments.size()) {
                out += arguments.at(number - 1);
                // The loop's own ++i then lands on the first character after the digits.
                i = end - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace LibraryStrings

namespace OwlcrestCore {

const Bundle& coreBundle()
{
    static const Bundle bundle = Bundle::require(u"OwlcrestLib_OwlcrestCore"_s);
    return bundle;
}

QString coreString(const QString& key, const std::optional<QLocale>& locale)
{
    return LibraryStrings::string(key, coreBundle(), locale, LibraryLanguage::hostLocalizations());
}

} // namespace OwlcrestCore
