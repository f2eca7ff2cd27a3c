#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// Which of the library's own languages its texts are shown in.
namespace LibraryLanguage {

// The languages the library carries texts for, in order.
QStringList shipped();

// The host's preferred localizations, most preferred first (the desktop's UI languages).
QStringList hostLocalizations();

// A forcing locale decides alone (its language if shipped, else "en"); otherwise the first host
// localization whose language is shipped; otherwise "en".
QString resolve(const std::optional<QLocale>& forcing, const QStringList& hostLocalizations);

} // namespace LibraryLanguage
