#pragma once

#include "OwlcrestLib/OwlcrestCore/Bundle.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace LibraryStrings {

// The text of `key` in the resolved language's table of `bundle`; the key itself when the language
// folder, the table or the key is missing.
QString string(const QString& key, const OwlcrestCore::Bundle& bundle, const std::optional<QLocale>& forcing,
               const QStringList& hostLocalizations);

// Fills %1, %2, ... in one pass with `arguments` in order, so an argument that itself holds "%2" stays
// as written. Placeholders without an argument stay as they are.
QString format(const QString& text, const QStringList& arguments);

} // namespace LibraryStrings

namespace OwlcrestCore {

// This module's bundle, found once per process; a missing bundle stops the process.
const Bundle& coreBundle();

// The core text of a key, in `locale`'s language when given, else following the host's languages.
QString coreString(const QString& key, const std::optional<QLocale>& locale = std::nullopt);

} // namespace OwlcrestCore
