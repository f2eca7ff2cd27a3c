#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

// Fonts and icons of the recents list, menus and badges.
namespace OwlcrestUI::RecentsStyle {

QFont captionFont();
// The small monospaced font of coordinate subtitles.
QFont coordinatesFont();
// The 11-pixel font of the hint line in a list without rows.
QFont hintFont();

// The icon of a symbol the recents views show: the shell's own drawing, as every other symbol.
QIcon symbol(const QString& name);

} // namespace OwlcrestUI::RecentsStyle
