/*
 * Makes two small labels whose text is looked up once, in the given locale, when they are created;
 * both constructors then pass themselves to one helper, so the two keep the same font and colour.
 */
#include "OwlcrestLib/OwlcrestUI/recents/Badges.h"

#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsStyle.h"

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

void setUpBadge(QLabel* badge)
{
    badge->setFont(RecentsStyle::captionFont());
    Style::makeSecondary(badge);
}

} // namespace

InUseBadge::InUseBadge(const std::optional<QLocale>& locale, QWidget* parent)
    : QLabel(uiString(u"default.inUse"_s, locale), parent)
{
    setObjectName(u"inUseBadge"_s);
    setUpBadge(this);
}

DefaultBadge::DefaultBadge(const std::optional<QLocale>& locale, QWidget* parent)
    : QLabel(uiString(u"default.badge"_s, locale), parent)
{
    setObjectName(u"defaultBadge"_s);
    setUpBadge(this);
}

} // namespace OwlcrestUI
