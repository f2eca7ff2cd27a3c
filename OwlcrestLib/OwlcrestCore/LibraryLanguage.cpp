#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"

#include <QRegularExpression>

namespace LibraryLanguage {

namespace {

const QString fallback = QStringLiteral("en");

} // namespace

QStringList shipped()
{
    return {QStringLiteral("en"), QStringLiteral("es")};
}

QStringList hostLocalizations()
{
    return QLocale::system().uiLanguages();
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
        const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[-_]")));
        if (cut >= 0)
            code.truncate(cut);
        if (languages.contains(code))
            return code;
    }
    return fallback;
}

} // namespace LibraryLanguage
