#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

// Fonts, colours and images shared by the library's views. Sizes are in device-independent pixels, the
// unit of every layout length here.
namespace OwlcrestUI::Style {

QFont systemFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);

QColor primaryColor(const QPalette& palette);
// Text of lesser weight: the primary colour partly faded into the window background.
QColor secondaryColor(const QPalette& palette);
QColor separatorColor(const QPalette& palette);

// True when the palette's window background is dark.
bool isDark(const QPalette& palette);

// Gives a label the secondary text colour (kept when the palette changes).
void makeSecondary(QLabel* label);
// Set on a row widget drawn over a selected item: its secondary texts then blend with the highlight.
inline constexpr char highlightedProperty[] = "owlcrestHighlighted";

// A colour of the bundle's "Colors.json" for the palette's light or dark look, if the bundle has it.
std::optional<QColor> bundleColor(const QString& name, const QPalette& palette);

// The path of a bundle image ("<name>.svg"), if the bundle has it.
std::optional<QString> bundleImage(const QString& name);

} // namespace OwlcrestUI::Style
