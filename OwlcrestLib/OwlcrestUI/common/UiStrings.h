#pragma once

#include "OwlcrestLib/OwlcrestCore/Bundle.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace OwlcrestUI {

// This module's bundle (texts, images, colours, symbols), found once per process; a missing bundle
// stops the process.
const OwlcrestCore::Bundle& uiBundle();

// The UI text of a key, in `locale`'s language when given, else following the host's languages.
QString uiString(const QString& key, const std::optional<QLocale>& locale = std::nullopt);

} // namespace OwlcrestUI
