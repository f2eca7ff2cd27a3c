/*
 * Provides two small localized text labels. Both constructors pass through setUpBadge(), so a
 * change of font or secondary look there reaches both, while their object names keep them apart.
 * The text is looked up once, at construction.
 */
#include "OwlcrestLib/OwlcrestUI/Badges.h"

#include "OwlcrestLib/OwlcrestUI/RecentsStyle.h"
#include "OwlcrestLib/OwlcrestUI/Style.h"
#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

namespace OwlcrestUI {

namespace {

void setUpBadge(QLabel* badge)
{
    badge->setFont(RecentsStyle::captionFont());
    Style::makeSecondary(badge);
}

} // namespace

InUseBadge::InUseBadge(const std::optional<QLocale>& locale, QWidget* parent)
    : QLabel(uiString(QStringLiteral("default.inUse"), locale), parent)
{
    setObjectName(QStringLiteral("inUseBadge"));
    setUpBadge(this);
}

DefaultBadge::DefaultBadge(const std::optional<QLocale>& locale, QWidget* parent)
    : QLabel(uiString(QStringLiteral("default.badge"), locale), parent)
{
    setObjectName(QStringLiteral("defaultBadge"));
    setUpBadge(this);
}

} // namespace OwlcrestUI
