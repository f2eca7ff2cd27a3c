/*
 * Covers a window's content with a splash that only one window per SplashTurn holds. Each
 * SplashScreen starts with its overlay up if the splash is due and the turn is free, and claims
 * the turn when first shown; the taken() signal then makes the others hide theirs. The hold timer,
 * a click and the accessibility action all end in dismiss(), which fades the overlay. Whether the
 * splash is up is worked out from the flags on demand, and m_published keeps the last announced
 * answer so that a change is signalled once.
 */
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"

#include "NightcastSupport/ContinuousTimer.h"
#include "OwlcrestLib/OwlcrestCore/AppVersion.h"
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

// The splash as one modal accessibility element whose default action dismisses it.
class SplashAccessible : public QAccessibleWidget
{
public:
    explicit SplashAccessible(SplashScreenView* view)
        : QAccessibleWidget(view, QAccessible::Dialog)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::pressAction())
            emit static_cast<SplashScreenView*>(widget())->dismissRequested();
    }
};

// Qt asks installed factories by meta-object class name, so the namespace has to be part of the
// text compared. A null result leaves the object to Qt's other factories.
QAccessibleInterface* splashAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("OwlcrestUI::SplashScreenView") && object && object->isWidgetType())
        return new SplashAccessible(static_cast<SplashScreenView*>(object));
    return nullptr;
}

} // namespace

SplashTurn& SplashTurn::process()
{
    static SplashTurn turn;
    return turn;
}

bool SplashTurn::dueAtLaunch()
{
    // The first answer is kept, because take() writes to the same settings and a window made later
    // should still get the answer from launch.
    if (!m_dueAtLaunch)
        m_dueAtLaunch = SplashRecord::isDue(SplashRecord::currentVersion(), *ShellSettings::settings());
    return *m_dueAtLaunch;
}

void SplashTurn::take()
{
    // Set before the signal goes out, since the slots connected to taken() read isTaken().
    m_taken = true;
    SplashRecord::markShown(SplashRecord::currentVersion(), *ShellSettings::settings());
    emit taken();
}

SplashScreenView::SplashScreenView(QString appName, std::optional<QLocale> locale, QWidget* parent)
    : QWidget(parent)
    , m_appName(std::move(appName))
    , m_version(AppVersion::display(locale))
    , m_byline(uiString(u"splash.byline"_s, locale))
{
    // The static's initialiser runs once per process, so further views do not install the factory
    // again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(splashAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(u"splashScreenView"_s);
    setAccessibleName(m_appName + u", "_s + m_version + u", "_s + m_byline);
    // Qt no longer clears the background, so paintEvent() has to fill the whole area, even when it
    // draws nothing else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal SplashScreenView::scaleFactor(const QSizeF& available)
{
    // A 180 x 340 area gives min(0.5, 1, 1) = 0.5 and a 720 x 680 one min(2, 2, 1) = 1: the
    // drawing shrinks but is not enlarged.
    const qreal s =
        std::min({available.width() / fullSize.width(), available.height() / fullSize.height(), 1.0});
    return std::max(s, 0.0);
}

void SplashScreenView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QPalette& colors = palette();
    painter.fillRect(
        rect(), Style::bundleColor(u"SplashBackground"_s, colors).value_or(colors.color(QPalette::Window)));

    const qreal s = scaleFactor(size());
    // An empty area stops here, before the division by s below.
    if (s <= 0)
        return;

    // Laid out at full size around the centre, then drawn scaled by s.
    const QFont nameFont = Style::systemFont(24, QFont::Bold);
    const QFont versionFont = Style::systemFont(13);
    const QFont bylineFont = Style::systemFont(15, QFont::DemiBold);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal versionHeight = QFontMetricsF(versionFont).height();
    const qreal bylineHeight = QFontMetricsF(bylineFont).height();
    const qreal logo = 200;
    // With text heights that add up to 64, the total is 200 + 24 + 6 + 6 + 64 = 300, and y starts
    // at -150 from the centre.
    const qreal total = logo + 24 + nameHeight + 6 + versionHeight + 6 + bylineHeight;
    // The width in unscaled units: 180 pixels at s = 0.5 make 360, which the painter's scale turns
    // back into 180.
    const qreal width = this->width() / s;

    painter.translate(this->width() / 2.0, this->height() / 2.0);
    painter.scale(s, s);
    qreal y = -total / 2;

    if (const auto path = Style::bundleImage(u"OwlcrestLogoVector"_s)) {
        QSvgRenderer renderer(*path);
        QSizeF drawn = renderer.defaultSize();
        // Fitted into a 200 x 200 square: a 100 x 50 logo becomes 200 x 100, and its target starts
        // 50 below y to sit in the middle.
        drawn.scale(logo, logo, Qt::KeepAspectRatio);
        const QRectF target(QPointF(-drawn.width() / 2, y + (logo - drawn.height()) / 2), drawn);
        if (Appearance::nightVisionApplied()) {
            // Night vision maps the coloured logo as a picture, drawn first at the size it is shown.
            const qreal ratio = s * devicePixelRatioF();
            QImage picture((drawn * ratio).toSize().expandedTo(QSize(1, 1)),
                           QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels.
            picture.fill(Qt::transparent);
            QPainter picturePainter(&picture);
            renderer.render(&picturePainter);
            picturePainter.end();
            painter.drawImage(target, Appearance::forAppliedAppearance(picture));
        } else {
            renderer.render(&painter, target);
        }
    }
    // Moves on even when no logo was found, so the texts keep their places.
    y += logo + 24;

    // Each call moves y down by the line's height, so the order of the calls is the order on
    // screen.
    const auto line = [&](const QString& text, const QFont& font, const QColor& color, qreal height) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(-width / 2, y, width, height), Qt::AlignHCenter | Qt::AlignTop, text);
        y += height;
    };
    line(m_appName, nameFont,
         Style::bundleColor(u"SplashName"_s, colors).value_or(Style::primaryColor(colors)), nameHeight);
    y += 6;
    line(m_version, versionFont, Style::secondaryColor(colors), versionHeight);
    y += 6;
    line(m_byline, bylineFont, Style::secondaryColor(colors), bylineHeight);
}

void SplashScreenView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit dismissRequested();
}

SplashScreen::SplashScreen(QWidget* content, QString appName, std::optional<QLocale> locale, QWidget* parent,
                           SplashTurn& turn)
    : QWidget(parent)
    , m_turn(turn)
    , m_content(content)
    , m_view(new SplashScreenView(std::move(appName), std::move(locale), this))
    , m_isShowing(turn.dueAtLaunch())
{
    setObjectName(u"splashScreen"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // The layout makes the content a child of this widget after the view, which stacks it above;
    // raising puts the view back on top.
    m_view->raise();
    connect(m_view, &SplashScreenView::dismissRequested, this, &SplashScreen::dismiss);
    connect(&m_turn, &SplashTurn::taken, this, &SplashScreen::refreshVisibility);
    m_published = splashIsShowing();
    m_view->setVisible(m_published);
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::splashIsShowing() const
{
    // Several windows can answer true while the turn is free. Once it is taken, only the holder
    // still does, until it is dismissed.
    return m_isShowing && (m_holdsTurn || !m_turn.isTaken());
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    appear();
}

void SplashScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The view is not in the layout, so it is sized by hand to cover the content.
    m_view->setGeometry(rect());
}

void SplashScreen::appear()
{
    // Show events come again when a window is hidden and shown, and must not restart the splash.
    if (!m_isShowing || m_holdsTurn)
        return;
    if (m_turn.isTaken()) {
        m_isShowing = false;
        refreshVisibility();
        return;
    }
    // Set before take(), whose signal reaches this window's refreshVisibility() too; without the
    // flag the overlay would be hidden at once.
    m_holdsTurn = true;
    m_turn.take();
    m_timer = new NightcastSupport::ContinuousTimer(this);
    connect(m_timer, &NightcastSupport::ContinuousTimer::timeout, this, &SplashScreen::dismiss);
    m_timer->start(std::chrono::duration<double>(holdTime).count());
    refreshVisibility();
}

void SplashScreen::dismiss()
{
    // A click during the fade, or any later call, ends here and does not start a second fade.
    if (!m_isShowing)
        return;
    m_isShowing = false;
    // There is no timer yet if the splash is dismissed before the window has appeared.
    if (m_timer)
        m_timer->stop();
    // The overlay fades out while the published state already reads dismissed.
    m_opacity = new QGraphicsOpacityEffect(m_view);
    m_opacity->setOpacity(1.0);
    m_view->setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    m_fade->setDuration(int(fadeTime.count()));
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    // Hiding the view at the end lets mouse presses reach the content again.
    connect(m_fade, &QPropertyAnimation::finished, m_view, &QWidget::hide);
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
    // Published here and not through refreshVisibility(), which would hide the view at once and
    // cut off the fade.
    const bool showing = splashIsShowing();
    if (showing != m_published) {
        m_published = showing;
        emit splashIsShowingChanged(showing);
    }
}

void SplashScreen::refreshVisibility()
{
    const bool showing = splashIsShowing();
    // After dismiss() the two already agree, so a taken() signal during the fade leaves the view
    // alone.
    if (showing == m_published)
        return;
    m_published = showing;
    m_view->setVisible(showing);
    if (showing)
        m_view->raise();
    emit splashIsShowingChanged(showing);
}

} // namespace OwlcrestUI
