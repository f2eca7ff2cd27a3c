#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The product's languages: which one the user gets, and loading its translations.
namespace NightcastKit::Translations {

// The languages the product ships, English (the source texts) first.
QStringList shipped();

// The user's languages resolved against `shipped`: each entry matched by its language alone (region and
// script cut off), in the user's order and without repeats; English alone when nothing matches.
QStringList preferredLocalizations(const QStringList& userLanguages, const QStringList& shipped = Translations::shipped());

// Dates, times and numbers follow the first of the user's entries in `language`, so "es-MX" keeps its
// region; without one, the language's own locale.
QLocale formatLocale(const QString& language, const QStringList& userLanguages);

// The folder the product's .qm files are installed in (beside the resource bundles), or empty.
QString folder();

// Installs the product's and Qt's own translations of the first preferred language and makes its locale
// the default. Returns the preferred localizations, for the shell library to resolve its own texts
// against. A shipped language whose translation cannot be loaded falls back to English as a whole, so a
// broken installation never mixes two languages.
QStringList install(const QStringList& userLanguages = QLocale::system().uiLanguages(),
                    const QStringList& shipped = Translations::shipped());

// The language install() chose ("de"), English before any install: what names from outside the
// translations (country names) are given in.
QString language();

} // namespace NightcastKit::Translations
