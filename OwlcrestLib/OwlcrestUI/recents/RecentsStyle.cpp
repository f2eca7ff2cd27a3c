/*
 * Supplies the recents views with fixed-size fonts and with icons looked up by symbol name,
 * keeping no state beyond one constant name table.
 */
#include "OwlcrestLib/OwlcrestUI/recents/RecentsStyle.h"

#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QFontDatabase>
#include <QHash>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::RecentsStyle {

QFont captionFont()
{
    return Style::systemFont(10);
}

QFont coordinatesFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    return font;
}

QFont hintFont()
{
    return Style::systemFont(11);
}

QIcon symbol(const QString& name)
{
    static const QHash<QString, QString> ownThemeNames{
        {u"checkmark.circle"_s, u"emblem-default"_s},
        {u"minus.circle"_s, u"list-remove"_s},
    };
    const QString own = ownThemeNames.value(name);
    // The local table is only a second choice: a symbol the shared table already maps to a theme
    // name, or one not listed above, goes straight to systemSymbol.
    if (own.isEmpty() || !themeNameForSymbol(name).isEmpty())
        return systemSymbol(name);
    // For "minus.circle" the desktop theme's "list-remove" is used if the theme has it, otherwise
    // the systemSymbol icon.
    return QIcon::fromTheme(own, systemSymbol(name));
}

} // namespace OwlcrestUI::RecentsStyle
