/*
 * Picks the language the user gets and puts its translators in place. install() drives the rest:
 * it drops the translators of an earlier call, resolves the user's languages against the shipped
 * ones, loads the files and then sets the default locale. The list of installed translators and
 * the chosen language last for the whole process, and language() reports the latter.
 */
#include "NightcastKit/Translations.h"

#include "NightcastSupport/ResourceBundle.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace NightcastKit::Translations {

namespace {

const QString sourceLanguage = u"en"_s;

// Cuts at the first separator: "es-MX" gives "es", "zh_Hant_TW" gives "zh", and "de" stays whole.
QString languageOf(const QString& localization)
{
    QString code = localization.toLower();
    const qsizetype cut = code.indexOf(QRegularExpression(u"[-_.@]"_s));
    if (cut >= 0)
        code.truncate(cut);
    return code;
}

// Installed translators, so a second install (a test switching languages) replaces them.
QList<QPointer<QTranslator>>& installed()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

void removeInstalled()
{
    for (const QPointer<QTranslator>& translator : std::as_const(installed())) {
        // The application object is each translator's parent and may have deleted it already, in
        // which case the pointer is null.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed().clear();
}

QString& chosenLanguage()
{
    static QString language = sourceLanguage;
    return language;
}

// Only a translator that was both loaded and installed enters the list; a failed one is deleted at
// once and leaves nothing to undo.
bool load(const QString& fileName, const QString& directory)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(fileName, directory) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed().append(translator);
    return true;
}

} // namespace

QStringList shipped()
{
    QStringList languages{sourceLanguage};
    for (const QString& language : QString::fromUtf8(NIGHTCAST_TRANSLATIONS).split(u',', Qt::SkipEmptyParts))
        languages.append(language);
    return languages;
}

// With "es-MX", "es", "ja", "de-DE" against en, de and es, the result is es, de. It is never
// empty, which install() relies on when it takes the first entry.
QStringList preferredLocalizations(const QStringList& userLanguages, const QStringList& shipped)
{
    QStringList preferred;
    for (const QString& entry : userLanguages) {
        const QString language = languageOf(entry);
        if (shipped.contains(language) && !preferred.contains(language))
            preferred.append(language);
    }
    if (preferred.isEmpty())
        preferred.append(sourceLanguage);
    return preferred;
}

QLocale formatLocale(const QString& language, const QStringList& userLanguages)
{
    for (const QString& entry : userLanguages) {
        if (languageOf(entry) == language)
            return QLocale(entry);
    }
    return QLocale(language);
}

QString folder()
{
    return NightcastSupport::ResourceBundle::locate(u"translations"_s).value_or(QString());
}

QStringList install(const QStringList& userLanguages, const QStringList& shipped)
{
    removeInstalled();
    QStringList preferred = preferredLocalizations(userLanguages, shipped);
    const QString language = preferred.constFirst();
    if (language != sourceLanguage) {
        if (!load(u"nightcast_"_s + language, folder())) {
            qWarning("The %s translation is missing; showing English.", qPrintable(language));
            // Replacing the whole list makes the English load below run and keeps the locale and
            // the returned list in step with the texts shown.
            preferred = {sourceLanguage};
        } else if (!load(u"qtbase_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qInfo("Qt's own %s translation is not installed; its standard buttons stay English.",
                  qPrintable(language));
        }
    }
    // English needs a translation too, for the singular and plural forms of texts with a count.
    if (preferred.constFirst() == sourceLanguage && !load(u"nightcast_"_s + sourceLanguage, folder()))
        qInfo("The English plural forms are not installed; counted texts show their source form.");
    // This must follow the fallback: if German failed to load for a user with "de-DE" and "en-GB",
    // the formats become those of "en-GB".
    QLocale::setDefault(formatLocale(preferred.constFirst(), userLanguages));
    chosenLanguage() = preferred.constFirst();
    return preferred;
}

QString language()
{
    return chosenLanguage();
}

} // namespace NightcastKit::Translations
