/*
 * Builds the privacy texts for one application and shows them in a small window sized to its
 * content. The application picks the key of the short statement and the policy address placed in
 * the second text; both become document fragments that fill wrapping labels. The window wraps the
 * view and fixes its width, from which the height follows.
 */
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/about/AcknowledgementsText.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace PrivacySummary {

// There is no default branch, so a compiler can warn when a new application lacks a key. A value
// outside the enumeration must not get here: reaching the end is undefined behaviour.
QString shortTextKey(OwlcrestSite::App app)
{
    switch (app) {
    case OwlcrestSite::App::nightcastMonitor:
        return u"privacy.short.nightcastMonitor"_s;
    case OwlcrestSite::App::penumbrix:
        return u"privacy.short.penumbrix"_s;
    case OwlcrestSite::App::astrolabix:
        return u"privacy.short.astrolabix"_s;
    }
    Q_UNREACHABLE();
}

QTextDocumentFragment shortText(OwlcrestSite::App app, const std::optional<QLocale>& locale)
{
    return AcknowledgementsText::inlineText(uiString(shortTextKey(app), locale));
}

// The address is inserted before the text is parsed, so it is read as part of the markup. Full
// encoding turns a space into %20, which keeps the address in one piece.
QTextDocumentFragment moreText(OwlcrestSite::App app, const std::optional<QLocale>& locale)
{
    return AcknowledgementsText::inlineText(
        LibraryStrings::format(uiString(u"privacy.more"_s, locale),
                               {OwlcrestSite::privacyPolicy(app).toString(QUrl::FullyEncoded)}));
}

} // namespace PrivacySummary

namespace {

QLabel* summaryLabel(const QTextDocumentFragment& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(Style::systemFont(13));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AcknowledgementsText::setLabelText(label, text);
    return label;
}

} // namespace

PrivacySummaryView::PrivacySummaryView(OwlcrestSite::App app, std::optional<QLocale> locale, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"privacySummaryView"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(summaryLabel(PrivacySummary::shortText(app, locale), u"privacyShortText"_s, this));
    layout->addWidget(summaryLabel(PrivacySummary::moreText(app, locale), u"privacyMoreText"_s, this));
}

PrivacyPolicyWindow::PrivacyPolicyWindow(OwlcrestSite::App app, std::optional<QLocale> locale,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(windowID.toString());
    setWindowTitle(uiString(u"help.privacy"_s, locale));
    SideWindow::setUp(this, SideWindow::Maximize::refused);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* view = new PrivacySummaryView(app, locale, this);
    // The 40 is the two side margins of 20, leaving 380 of the 420 for text. Wrapping labels have
    // no single natural size, so the fixed width is what settles their height. Change it together
    // with the margins.
    view->setFixedWidth(windowWidth - 40);
    layout->addWidget(view);
    // Ties the window to the layout's size hint, so it cannot be resized by hand and follows its
    // content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace OwlcrestUI
