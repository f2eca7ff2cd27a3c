/*
 * Picks small fonts and themed icons, adding desktop theme names for two circled symbols that the
 * shared lookup has none for.
 */
#include "OwlcrestLib/OwlcrestUI/RecentsStyle.h"

#include "OwlcrestLib/OwlcrestUI/Style.h"
#include "OwlcrestLib/OwlcrestUI/SystemSymbol.h"

#include <QFontDatabase>
#include <QHash>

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
        {QStringLiteral("checkmark.circle"), QStringLiteral("emblem-default")},
        {QStringLiteral("minus.circle"), QStringLiteral("list-remove")},
    };
    const QString own = ownThemeNames.value(name);
    // A name known to the shared table goes straight to systemSymbol. "minus.circle" is not there,
    // so it asks for "list-remove" first.
    if (own.isEmpty() || !themeNameForSymbol(name).isEmpty())
        return systemSymbol(name);
    return QIcon::fromTheme(own, systemSymbol(name));
}

} // namespace OwlcrestUI::RecentsStyle
