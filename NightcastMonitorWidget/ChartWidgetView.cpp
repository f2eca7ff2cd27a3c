/*
 * Shows one chart entry as a chart, an error or a busy page, stacked in one layout. setEntry
 * stores the entry and refreshes texts, accessibility and the current page, all following state(),
 * which looks at the entry alone. The chart itself is painted by the view underneath its page,
 * which holds only the age badge and a retry button. A change of appearance replaces the palette
 * and repaints, and a timer renews the badge's text. Clicks go out through openURL, and both retry
 * buttons go through retry() to onRetry.
 */
#include "NightcastMonitorWidget/ChartWidgetView.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastKit/chart/ChartAge.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/key/NightVision.h"
#include "NightcastMonitorWidget/BusyIndicator.h"
#include "NightcastMonitorWidget/RetryChartIntent.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

// The error page is always drawn light on dark, whatever the desktop's colour scheme.
QPalette darkPalette(QPalette palette)
{
    const QColor text(242, 242, 242);
    const QColor base(0, 0, 0);
    const QColor button(58, 58, 60);
    // Active and Inactive get the same colours, so the view looks the same when its window loses
    // focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, base);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Light, button.lighter(150));
        palette.setColor(group, QPalette::Midlight, button.lighter(125));
        palette.setColor(group, QPalette::Mid, button.darker(120));
        palette.setColor(group, QPalette::Dark, button.darker(150));
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, QColor(10, 132, 255));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Disabled text keeps its hue at 1/1.8 of the brightness: 242 becomes about 134.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text.darker(180));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, text.darker(180));
    return palette;
}

// Text styles relative to the desktop's font, in the proportions of title, headline and caption.
QFont scaledFont(const QFont& base, qreal factor, bool bold)
{
    QFont font = base;
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead. With a
    // 13 point base, a factor of 22/13 gives 22 points.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(base.pixelSize() * factor));
    font.setBold(bold);
    return font;
}

// The view reads as one graphic, busy while it waits, with the drawn key's rows after its pages.
class ChartWidgetViewAccessible : public QAccessibleWidget
{
public:
    explicit ChartWidgetViewAccessible(ChartWidgetView* view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = view()->state() == ChartWidgetView::State::busy;
        return state;
    }
    // The key's rows have no widgets of their own, so they are counted after the real child
    // widgets. child() and indexOfChild() must use the same order: with 3 child widgets, index 4
    // is key row 1.
    int childCount() const override { return QAccessibleWidget::childCount() + int(keyRows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int pages = QAccessibleWidget::childCount();
        if (index < pages)
            return QAccessibleWidget::child(index);
        const auto units = keyUnits();
        // Without a key on show, an index past the child widgets has no interface.
        return units ? m_rows.row(self(), *units, index - pages) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const int page = QAccessibleWidget::indexOfChild(child); page >= 0)
            return page;
        const auto units = keyUnits();
        const int row = units ? m_rows.indexOf(self(), *units, child) : -1;
        return row >= 0 ? QAccessibleWidget::childCount() + row : -1;
    }

private:
    ChartWidgetView* view() const { return static_cast<ChartWidgetView*>(widget()); }
    QAccessibleInterface* self() const { return const_cast<ChartWidgetViewAccessible*>(this); }
    std::optional<NightcastKit::Units> keyUnits() const
    {
        // The key is part of the painted image, so its rows exist only while the chart is shown,
        // even if the entry carries units.
        if (view()->state() != ChartWidgetView::State::chart)
            return std::nullopt;
        return view()->entry().keyUnits;
    }
    QList<QAccessible::Id> keyRows() const
    {
        const auto units = keyUnits();
        return units ? m_rows.rows(self(), *units) : QList<QAccessible::Id>();
    }

    mutable NightcastKit::Accessibility::LegendRowCache m_rows;
};

QAccessibleInterface* chartWidgetViewAccessible(const QString&, QObject* object)
{
    // Returning null for any other object lets Qt go on to its other accessibility factories.
    if (auto* view = qobject_cast<ChartWidgetView*>(object))
        return new ChartWidgetViewAccessible(view);
    return nullptr;
}

QIcon retryIcon()
{
    return QIcon::fromTheme(u"view-refresh"_s, QIcon(u":/nightcast-widget/icons/arrow-clockwise.svg"_s));
}

} // namespace

ChartWidgetView::ChartWidgetView(ChartEntry entry, QWidget* parent)
    : QWidget(parent)
    , openURL([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setObjectName(u"chartWidgetView"_s);
    // The static's initialiser runs once per process, when the first view is built, and registers
    // the factory for later views too.
    static const bool accessibleInstalled = (QAccessible::installFactory(chartWidgetViewAccessible), true);
    Q_UNUSED(accessibleInstalled);
    // Set before the pages are built, because the age badge's palette starts from the one it
    // inherits.
    setPalette(darkPalette(palette()));

    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    m_chartPage = buildChartPage();
    m_pages->addWidget(m_chartPage);

    m_errorPage = buildErrorPage();
    m_pages->addWidget(m_errorPage);

    m_busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(m_busyPage);
    m_busyIndicator = new BusyIndicator(m_busyPage);
    busyLayout->addWidget(m_busyIndicator, 0, Qt::AlignCenter);
    m_pages->addWidget(m_busyPage);

    // Night vision's red replaces the page's own light on dark, and follows while the view is shown.
    const auto followAppearance = [this] {
        const auto night = OwlcrestUI::Appearance::nightVisionApplied()
                               ? OwlcrestUI::Appearance::palette(OwlcrestUI::AppearanceSetting::night)
                               : std::nullopt;
        // Starts from the application's palette, not the view's own, which may still hold night
        // vision's red from an earlier call.
        QPalette palette = night ? *night : darkPalette(QApplication::palette());
        // The message is dimmer than the site's name.
        if (!night)
            palette.setColor(QPalette::PlaceholderText, QColor(242, 242, 242, 140));
        setPalette(palette);
        // m_errorIcon keeps the unmapped picture, so each change maps the original again instead
        // of one already turned red.
        if (auto* icon = findChild<QLabel*>(u"errorIcon"_s))
            icon->setPixmap(QPixmap::fromImage(OwlcrestUI::Appearance::forAppliedAppearance(m_errorIcon)));
        // The chart is mapped to the appearance in paintEvent, so it needs a repaint as well as
        // the new palette.
        update();
    };
    // The signal reports only later changes, so the appearance in force now is applied by hand.
    followAppearance();
    connect(&OwlcrestUI::Appearance::Notifier::instance(), &OwlcrestUI::Appearance::Notifier::applied, this,
            followAppearance);
    // The badge reads "3 hours ago"; it is brought up to date when that changes, while it is shown.
    connect(&m_ageTimer, &NightcastKit::ChartAge::ChangeTimer::due, this, &ChartWidgetView::showAge);

    // This comes last because setEntry uses the labels, badge, buttons and pages created above.
    setEntry(std::move(entry));
}

QWidget* ChartWidgetView::buildChartPage()
{
    // The view paints the image itself, edge to edge; the page only holds what a stored chart adds.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);

    m_ageBadge = new QLabel(page);
    m_ageBadge->setObjectName(u"ageBadge"_s);
    m_ageBadge->setTextFormat(Qt::PlainText);
    m_ageBadge->setFont(scaledFont(font(), 10.0 / 13.0, true));
    m_ageBadge->setAutoFillBackground(true);
    m_ageBadge->setContentsMargins(6, 2, 6, 2);
    QPalette badge = m_ageBadge->palette();
    // An alpha of 170 out of 255 makes the badge about two thirds opaque, so the chart shows
    // through faintly.
    badge.setColor(QPalette::Window, QColor(0, 0, 0, 170));
    m_ageBadge->setPalette(badge);
    layout->addWidget(m_ageBadge, 0, Qt::AlignTop | Qt::AlignRight);
    // The stretch keeps the badge in the top right corner and the retry button in the bottom right
    // one.
    layout->addStretch(1);

    m_storedRetryButton = new QPushButton(retryIcon(), RetryChartIntent::title(), page);
    m_storedRetryButton->setObjectName(u"storedTryAgainButton"_s);
    m_storedRetryButton->setAutoDefault(false);
    connect(m_storedRetryButton, &QPushButton::clicked, this, &ChartWidgetView::retry);
    layout->addWidget(m_storedRetryButton, 0, Qt::AlignBottom | Qt::AlignRight);
    return page;
}

void ChartWidgetView::showAge()
{
    const bool stored = m_entry.fromStore && state() == State::chart;
    // One reading of the clock serves both the text and the time of its next change, so the two
    // cannot disagree.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (stored)
        m_ageBadge->setText(NightcastKit::ChartAge::ago(m_entry.date, now));
    // Visible is not enough: a minimised window's children stay visible.
    if (stored && isVisible() && !window()->isMinimized())
        m_ageTimer.arm(NightcastKit::ChartAge::agoChangesAt(m_entry.date, now));
    else
        m_ageTimer.stop();
}

void ChartWidgetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // setEntry can run before the view is visible, when showAge leaves the timer stopped. This
    // call starts it, and also renews a text that grew old while the view was hidden.
    showAge();
}

void ChartWidgetView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ageTimer.stop();
}

QWidget* ChartWidgetView::buildErrorPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    layout->addStretch(1);

    const QFont base = font();
    auto* icon = new QLabel(page);
    icon->setObjectName(u"errorIcon"_s);
    const QFont titleFont = scaledFont(base, 22.0 / 13.0, false);
    const int iconSide = QFontMetrics(titleFont).height();
    // Rendered at twice the pixels for its logical size, which matches the line height of the
    // title font. The result is kept as the source that followAppearance maps.
    m_errorIcon =
        QIcon(u":/nightcast-widget/icons/cloud-slash.svg"_s).pixmap(QSize(iconSide, iconSide), 2.0).toImage();
    icon->setPixmap(QPixmap::fromImage(m_errorIcon));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    m_siteNameLabel = new QLabel(page);
    m_siteNameLabel->setObjectName(u"errorSiteName"_s);
    m_siteNameLabel->setFont(scaledFont(base, 1.0, true));
    m_siteNameLabel->setAlignment(Qt::AlignCenter);
    // Plain text makes a name or message containing markup characters appear exactly as written.
    m_siteNameLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_siteNameLabel, 0, Qt::AlignHCenter);

    m_messageLabel = new QLabel(page);
    m_messageLabel->setObjectName(u"errorMessage"_s);
    m_messageLabel->setFont(scaledFont(base, 10.0 / 13.0, false));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    // followAppearance gives this palette role its dimmer colour, so the message follows a change
    // of appearance without being touched itself.
    m_messageLabel->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_messageLabel);

    layout->addSpacing(4);
    m_retryButton = new QPushButton(retryIcon(), RetryChartIntent::title(), page);
    m_retryButton->setObjectName(u"tryAgainButton"_s);
    m_retryButton->setAutoDefault(false);
    connect(m_retryButton, &QPushButton::clicked, this, &ChartWidgetView::retry);
    layout->addWidget(m_retryButton, 0, Qt::AlignHCenter);

    layout->addStretch(1);
    return page;
}

void ChartWidgetView::setEntry(ChartEntry entry)
{
    // The entry is stored first because state(), showAge() and the switch below all read m_entry.
    m_entry = std::move(entry);
    m_siteNameLabel->setText(m_entry.siteName);
    m_messageLabel->setText(m_entry.errorMessage.value_or(QString()));
    using namespace NightcastKit::Accessibility;
    setAccessibleName(chartName(m_entry.siteName));
    // A stored entry whose image is missing or null does not count here; it shows the error or
    // busy page without badge or button.
    const bool stored = m_entry.fromStore && state() == State::chart;
    m_ageBadge->setVisible(stored);
    m_storedRetryButton->setVisible(stored);
    // The chart page has no room for the reason a fresh chart is missing, so the badge's tooltip
    // carries it. An entry without a message clears the previous tooltip.
    m_ageBadge->setToolTip(m_entry.errorMessage.value_or(QString()));
    showAge();
    switch (state()) {
    case State::chart:
        m_pages->setCurrentWidget(m_chartPage);
        setAccessibleDescription(chartUpdated(m_entry.siteName, m_entry.date));
        break;
    case State::error:
        m_pages->setCurrentWidget(m_errorPage);
        // The dereference relies on state() returning error only when a message is present.
        setAccessibleDescription(chartUnavailable(*m_entry.errorMessage));
        break;
    case State::busy:
        m_pages->setCurrentWidget(m_busyPage);
        setAccessibleDescription(chartLoading());
        break;
    }
    update();
}

ChartWidgetView::State ChartWidgetView::state() const
{
    // An image wins over a message, so a stored chart that comes with a download error is still
    // shown as a chart. A null image counts as none.
    if (m_entry.image && !m_entry.image->isNull())
        return State::chart;
    if (m_entry.errorMessage)
        return State::error;
    return State::busy;
}

QUrl ChartWidgetView::detailsURL() const
{
    // Built at the moment of the click, so the time in the call is current however old the entry
    // is.
    return NightcastKit::Starvault::detailsURL(m_entry.siteKey, QDateTime::currentDateTimeUtc());
}

QImage ChartWidgetView::render(const ChartEntry& entry, QSize size, qreal scale)
{
    // The image holds device pixels: 764 x 382 points at scale 2 give 1528 x 764 pixels. With the
    // ratio set below, the view still paints in points.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    ChartWidgetView view(entry);
    // This must be set before show(), or the temporary view would appear on the desktop.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    // Laying out needs the view shown; it never reaches the screen.
    view.show();
    // The qualified name is needed because the static render() here hides QWidget's own.
    view.QWidget::render(&image);
    return image;
}

void ChartWidgetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The black ground lies under all three pages; the error and busy pages draw nothing else
    // behind their contents.
    painter.fillRect(rect(), Qt::black);
    if (state() == State::chart) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // In night vision, the composition whose key labels were chosen for its reds.
        const QImage& shown = OwlcrestUI::Appearance::nightVisionApplied() && m_entry.nightImage
                                  ? *m_entry.nightImage
                                  : *m_entry.image;
        // The image is stretched to the view's rectangle, so one composed at another scale or size
        // still fills it. An entry without a key has no nightImage, and its plain image is mapped
        // instead.
        painter.drawImage(QRectF(rect()), OwlcrestUI::Appearance::forAppliedAppearance(shown));
    }
}

void ChartWidgetView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Accepting the press makes this view receive the matching release. Presses on the pages and
    // plain labels arrive here too, while the retry buttons take their own.
    m_pressed = true;
    event->accept();
}

void ChartWidgetView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only after a left press that began on this view.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    // Letting go outside the view cancels the click, as with a button. An empty openURL turns
    // clicks off.
    if (rect().contains(event->position().toPoint()) && openURL)
        openURL(detailsURL());
}

void ChartWidgetView::retry()
{
    // The intent is performed whether or not a callback is set, and before it.
    RetryChartIntent().perform();
    if (onRetry)
        onRetry();
}

} // namespace NightcastMonitorWidget
