#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// Which of the library's own languages its texts are shown in.
namespace LibraryLanguage {

// The languages the library carries texts for, in order.
QStringList shipped();

// The host application's preferred localizations, most preferred first: the languages it ships, in the
// order of the user's list. A host that has declared nothing counts as English-only, so the library never
// speaks a language the rest of the application cannot.
QStringList hostLocalizations();

// Declared once by the host at start, before the first window is built.
void setHostLocalizations(const QStringList& localizations);

// A forcing locale decides alone (its language if shipped, else "en"); otherwise the first host
// localization whose language is shipped; otherwise "en".
QString resolve(const std::optional<QLocale>& forcing, const QStringList& hostLocalizations);

} // namespace LibraryLanguage
