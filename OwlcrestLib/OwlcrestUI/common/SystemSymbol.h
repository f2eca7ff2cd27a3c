#pragma once

#include <QIcon>
#include <QString>

namespace OwlcrestUI {

// The icon for a system symbol name ("location", "clock.arrow.circlepath", ...): the bundle's own drawing
// of the symbol in the palette's text colour, so every symbol is of one set whatever the icon theme; a
// symbol the bundle does not draw gives the theme's matching freedesktop icon, possibly empty.
QIcon systemSymbol(const QString& name);

// The freedesktop icon name standing for a symbol, empty when none does.
QString themeNameForSymbol(const QString& name);

// True when the bundle carries its own drawing of the symbol.
bool hasBundledSymbol(const QString& name);

} // namespace OwlcrestUI
