/*
 * Shows an app's privacy text as two wrapped labels, either embedded in another widget or in a
 * window of its own. The app selects the short text by key and the policy address by slug. Both
 * texts go through the same inline-text conversion before they reach a label. The window adds only
 * a title, margins and sizing around the same view, so a change of content belongs in the view.
 */
#include "OwlcrestLib/OwlcrestUI/PrivacySummary.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/AcknowledgementsText.h"
#include "OwlcrestLib/OwlcrestUI/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/Style.h"
#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

#include <QLabel>
#include <QVBoxLayout>

namespace OwlcrestUI {

namespace PrivacySummary {

QString shortTextKey(OwlcrestSite::App app)
{
    // The keys are written out instead of built from the app's slug, which differs in form:
    // "nightcast_monitor" there, "nightcastMonitor" here. A new app needs a case here as well as
    // its text.
    switch (app) {
    case OwlcrestSite::App::nightcastMonitor:
        return QStringLiteral("privacy.short.nightcastMonitor");
    case OwlcrestSite::App::penumbrix:
        return QStringLiteral("privacy.short.penumbrix");
    case OwlcrestSite::App::astrolabix:
        return QStringLiteral("privacy.short.astrolabix");
    }
    Q_UNREACHABLE();
}

QTextDocumentFragment shortText(OwlcrestSite::App app, const std::optional<QLocale>& locale)
{
    return AcknowledgementsText::inlineText(uiString(shortTextKey(app), locale));
}

QTextDocumentFragment moreText(OwlcrestSite::App app, const std::optional<QLocale>& locale)
{
    // The address is filled in before the conversion, so it is already part of the text when that
    // is interpreted. Full encoding keeps spaces and non-ASCII characters out of it.
    return AcknowledgementsText::inlineText(
        LibraryStrings::format(uiString(QStringLiteral("privacy.more"), locale),
                               {OwlcrestSite::privacyPolicy(app).toString(QUrl::FullyEncoded)}));
}

} // namespace PrivacySummary

namespace {

// The parent owns the returned label.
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
    setObjectName(QStringLiteral("privacySummaryView"));
    auto* layout = new QVBoxLayout(this);
    // No margins of its own, so the surrounding layout decides the spacing.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(
        summaryLabel(PrivacySummary::shortText(app, locale), QStringLiteral("privacyShortText"), this));
    layout->addWidget(
        summaryLabel(PrivacySummary::moreText(app, locale), QStringLiteral("privacyMoreText"), this));
}

// Qt::Window makes this a separate top-level window even when it has a parent, which still owns
// it.
PrivacyPolicyWindow::PrivacyPolicyWindow(OwlcrestSite::App app, std::optional<QLocale> locale,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(windowID.toString());
    setWindowTitle(uiString(QStringLiteral("help.privacy"), locale));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* view = new PrivacySummaryView(app, locale, this);
    // The 40 is the left and right margin of 20 each, so view and margins together come to
    // windowWidth. The fixed width also determines where the labels wrap.
    view->setFixedWidth(windowWidth - 40);
    layout->addWidget(view);
    // The window keeps to the layout's size hint, so its height follows the wrapped text and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Appearance::followsAppearanceSetting(this);
}

} // namespace OwlcrestUI
