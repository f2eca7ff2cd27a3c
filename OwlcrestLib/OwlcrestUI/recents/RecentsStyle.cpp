/*
 * Supplies the fonts and icons that the recents list and menu share, keeping their sizes in one
 * place.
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
    // A pixel size replaces whatever size the system's fixed font came with.
    font.setPixelSize(11);
    return font;
}

QFont hintFont()
{
    return Style::systemFont(11);
}

QIcon symbol(const QString& name)
{
    return systemSymbol(name);
}

} // namespace OwlcrestUI::RecentsStyle
