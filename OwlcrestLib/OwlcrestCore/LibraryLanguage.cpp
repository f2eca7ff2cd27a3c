/*
 * Chooses the language code for the library's own texts by matching a forcing locale, or else the
 * host's declared list, against the codes compiled in through OWLCREST_LANGUAGES. The declared
 * list is process-wide state without a lock, so it has to be set before other threads read it.
 */
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace LibraryLanguage {

namespace {

const QString fallback = u"en"_s;

QStringList& declaredHostLocalizations()
{
    static QStringList localizations{fallback};
    return localizations;
}

} // namespace

QStringList shipped()
{
    // "en" leads whatever the macro holds; a second "en" from the macro would not disturb the
    // contains() tests.
    QStringList languages{fallback};
    languages += QString::fromUtf8(OWLCREST_LANGUAGES).split(u',', Qt::SkipEmptyParts);
    return languages;
}

QStringList hostLocalizations()
{
    return declaredHostLocalizations();
}

void setHostLocalizations(const QStringList& localizations)
{
    declaredHostLocalizations() = localizations.isEmpty() ? QStringList{fallback} : localizations;
}

QString resolve(const std::optional<QLocale>& forcing, const QStringList& hostLocalizations)
{
    const QStringList languages = shipped();
    if (forcing) {
        const QLocale::Language language = forcing->language();
        if (language == QLocale::AnyLanguage || language == QLocale::C)
            return fallback;
        const QString code = QLocale::languageToCode(language).toLower();
        return languages.contains(code) ? code : fallback;
    }
    for (const QString& localization : hostLocalizations) {
        QString code = localization.toLower();
        // "pt-BR" and "pt_BR" are both cut at index 2, leaving "pt" for the comparison.
        const qsizetype cut = code.indexOf(QRegularExpression(u"[-_]"_s));
        if (cut >= 0)
            code.truncate(cut);
        if (languages.contains(code))
            return code;
    }
    return fallback;
}

} // namespace LibraryLanguage
