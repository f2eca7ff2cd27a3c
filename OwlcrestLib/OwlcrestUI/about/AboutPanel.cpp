/*
 * Shows the About window and builds its content. The menu action either hands the window's id to
 * the host's openWindow or calls AboutPanel::show(), which keeps one shared window and creates it
 * when there is none. Each present() replaces the whole AboutPanelView, so new texts or another
 * locale take effect on the next showing. The view builds its sections from top to bottom, then
 * fills the two formatted labels in a separate step that runs again when the palette changes.
 */
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"
#include "OwlcrestLib/OwlcrestCore/LibraryInfo.h"
#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"
#include "OwlcrestLib/OwlcrestUI/about/AcknowledgementsText.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

constexpr int iconSize = 64;

QLabel* centredLabel(const QString& text, const QFont& font, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Plain text keeps a name or dedication containing "<" or "&" as written instead of reading it
    // as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// size is in logical pixels: 64 at a ratio of 1.5 gives a pixmap of 96 by 96 device pixels. The
// ratio is set only after drawing, because the painter would otherwise work in logical units and
// scale the picture a second time.
QPixmap svgPixmap(const QString& path, int size, qreal ratio)
{
    QSvgRenderer renderer(path);
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size * ratio, size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap applicationIcon(qreal ratio)
{
    // An icon drawn from an SVG lists no sizes (it has them all), so the pixmap it gives is what counts.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        if (const QPixmap pixmap = icon.pixmap(QSize(iconSize, iconSize), ratio); !pixmap.isNull())
            return pixmap;
    }
    // An application that set no icon of its own shows the generic one, never an empty space.
    if (const QIcon generic = QIcon::fromTheme(u"application-x-executable"_s); !generic.isNull())
        return generic.pixmap(QSize(iconSize, iconSize), ratio);
    const auto logo = Style::bundleImage(u"OwlcrestLogo"_s);
    // The library's logo is the last resort; without it the result is a null pixmap.
    return logo ? svgPixmap(*logo, iconSize, ratio) : QPixmap();
}

// A one-pixel line in the separator colour around its content, taken from the palette at each paint.
class SeparatorFrame : public QWidget
{
public:
    explicit SeparatorFrame(QWidget* parent)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Style::separatorColor(palette()), 1));
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the line inside
        // the widget. At a width of 100 the path runs from 0.5 to 99.5 and covers the first and
        // last columns whole.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The QPointer turns null by itself when the window is destroyed, so show() then makes a new one
// instead of using a dangling pointer.
QPointer<AboutWindow>& theWindow()
{
    static QPointer<AboutWindow> window;
    return window;
}

} // namespace

QAction* AboutCommand::makeAction(QObject* parent) const
{
    auto* action =
        new QAction(LibraryStrings::format(uiString(u"about.menuItem"_s, locale), {appName}), parent);
    action->setObjectName(u"aboutAction"_s);
    // On macOS this role moves the action into the application menu.
    action->setMenuRole(QAction::AboutRole);
    // The handler carries its own copy of the command, so the AboutCommand may be gone by the time
    // the action is triggered.
    QObject::connect(action, &QAction::triggered, action, [command = *this] {
        if (command.openWindow)
            command.openWindow(AboutPanel::windowID.toString());
        else
            AboutPanel::show(command.appName, command.acknowledgements, command.dedication, command.locale);
    });
    return action;
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"aboutWindow"_s);
    SideWindow::setUp(this, SideWindow::Maximize::refused);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Holds the window at its content's size hint: the user cannot resize it, and it follows when
    // the content changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    WindowChrome::disableFullScreen(this);
    WindowChrome::disableMinimize(this);
}

void AboutWindow::present(const QString& appName, const QString& acknowledgements,
                          const std::optional<QString>& dedication, const std::optional<QLocale>& locale)
{
    // Must be stored before setContent(), which reads it for the window title.
    m_locale = locale;
    setContent(new AboutPanelView(AboutPanel::lines(appName, locale), acknowledgements, dedication));
    // The pending layout is carried out now, so that adjustSize() and the centring below work with
    // the real size of the new content.
    layout()->activate();
    adjustSize();
    // Centred only on the first showing; later ones leave the window where the user put it. A
    // window of 400 by 500 on a free area of 1920 by 1040 starting at 0, 0 lands at 760, 270.
    if (!m_placed) {
        m_placed = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // A window that is already open but covered comes to the front as well.
    raise();
    activateWindow();
}

// Takes ownership of view: adding it to the layout makes it a child of this window. Deleting the
// old view also removes it from the layout.
void AboutWindow::setContent(AboutPanelView* view)
{
    // Shown from a menu, never from inside the panel, so the old content can go at once.
    delete m_view;
    m_view = view;
    layout()->addWidget(view);
    // A widget added to a visible window would otherwise appear only later, after a pass with an
    // empty, zero-sized window.
    view->show();
    setWindowTitle(LibraryStrings::format(uiString(u"about.menuItem"_s, m_locale), {view->lines().appName}));
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window manager moves the window where it can; elsewhere the window follows the drag itself.
    m_dragOffset.reset();
    // The offset runs from the frame's corner to the pointer. A press at 510, 320 on a frame at
    // 500, 300 stores 10, 20, and a move of the pointer to 560, 350 then puts the frame at 550,
    // 330.
    if (!windowHandle() || !windowHandle()->startSystemMove())
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The offset is set only when the system move was not started, so the window is never moved by
    // both at once.
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

namespace AboutPanel {

Lines lines(const QString& appName, const std::optional<QLocale>& locale)
{
    return {appName, AppVersion::display(locale), LibraryInfo::aboutLine(locale),
            uiString(u"about.acknowledgementsTitle"_s, locale), uiString(u"about.copyright"_s, locale)};
}

QUrl groupURL()
{
    return OwlcrestSite::group();
}

void show(const QString& appName, const QString& acknowledgements, const std::optional<QString>& dedication,
          const std::optional<QLocale>& locale)
{
    QPointer<AboutWindow>& window = theWindow();
    if (!window)
        window = new AboutWindow;
    window->present(appName, acknowledgements, dedication, locale);
}

// Null before the first show() and after the window has been destroyed.
QWidget* window()
{
    return theWindow().data();
}

} // namespace AboutPanel

AboutPanelView::AboutPanelView(AboutPanel::Lines lines, QString acknowledgements,
                               std::optional<QString> dedication, QWidget* parent)
    : QWidget(parent)
    , m_lines(std::move(lines))
    , m_acknowledgements(std::move(acknowledgements))
    , m_dedication(std::move(dedication))
{
    setObjectName(u"aboutPanelView"_s);
    setFixedWidth(panelWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(14, 0, 14, 0);
    buildIdentitySection(layout);
    buildAcknowledgementsSection(layout);
    buildCopyrightSection(layout);
    buildLogoSection(layout);

    // Has to come after the sections, which create the labels it fills.
    renderAcknowledgements();
}

void AboutPanelView::buildIdentitySection(QVBoxLayout* layout)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(u"aboutAppIcon"_s);
    icon->setFixedSize(iconSize, iconSize);
    icon->setPixmap(applicationIcon(devicePixelRatioF()));
    // An icon may yield a pixmap smaller than asked for; scaling makes it fill the fixed square
    // all the same.
    icon->setScaledContents(true);
    layout->addSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    layout->addSpacing(6);
    layout->addWidget(
        centredLabel(m_lines.appName, Style::systemFont(15, QFont::Bold), u"aboutAppName"_s, this));
    layout->addWidget(centredLabel(m_lines.appVersion, Style::systemFont(11), u"aboutAppVersion"_s, this));
    layout->addWidget(
        centredLabel(m_lines.libraryVersion, Style::systemFont(11), u"aboutLibraryVersion"_s, this));
}

void AboutPanelView::buildAcknowledgementsSection(QVBoxLayout* layout)
{
    auto* frame = new SeparatorFrame(this);
    frame->setObjectName(u"aboutAcknowledgementsFrame"_s);
    auto* frameLayout = new QVBoxLayout(frame);
    // Leaves one pixel on each side free for the line that the frame paints; the scroll area would
    // cover it otherwise.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto* box = new QScrollArea(frame);
    box->setObjectName(u"aboutAcknowledgementsBox"_s);
    // A fixed height makes long acknowledgements scroll instead of stretching the window.
    frame->setFixedHeight(190);
    frameLayout->addWidget(box);
    // The content takes the width of the viewport, so its labels wrap there; with the horizontal
    // bar off, wider content could not be reached.
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFrameShape(QFrame::NoFrame);
    box->setBackgroundRole(QPalette::Base);
    box->viewport()->setBackgroundRole(QPalette::Base);
    box->viewport()->setAutoFillBackground(true);
    // The content is created without a parent, and the scroll area takes ownership of it here.
    box->setWidget(buildAcknowledgementsContent());
    layout->addSpacing(8);
    layout->addWidget(frame);
}

QWidget* AboutPanelView::buildAcknowledgementsContent()
{
    auto* inside = new QWidget;
    inside->setObjectName(u"aboutAcknowledgementsContent"_s);
    inside->setBackgroundRole(QPalette::Base);
    auto* insideLayout = new QVBoxLayout(inside);
    insideLayout->setSpacing(6);
    insideLayout->setContentsMargins(8, 8, 8, 8);
    if (m_dedication) {
        insideLayout->addWidget(
            centredLabel(*m_dedication, Style::systemFont(10, QFont::Bold), u"aboutDedication"_s, inside));
    }
    insideLayout->addWidget(
        centredLabel(m_lines.heading, Style::systemFont(11, QFont::Bold), u"aboutHeading"_s, inside));
    // Left without text here; renderAcknowledgements() fills it, since its colours depend on the
    // palette.
    m_acknowledgementsLabel = new QLabel(inside);
    m_acknowledgementsLabel->setObjectName(u"aboutAcknowledgements"_s);
    m_acknowledgementsLabel->setFont(Style::systemFont(10));
    m_acknowledgementsLabel->setWordWrap(true);
    m_acknowledgementsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Style::makeSecondary(m_acknowledgementsLabel);
    insideLayout->addWidget(m_acknowledgementsLabel);
    // Takes up the spare height, so short texts stay at the top of the box.
    insideLayout->addStretch(1);
    return inside;
}

void AboutPanelView::buildCopyrightSection(QVBoxLayout* layout)
{
    // Gets its text from renderAcknowledgements(), like the acknowledgements label.
    m_copyrightLabel = new QLabel(this);
    m_copyrightLabel->setObjectName(u"aboutCopyright"_s);
    m_copyrightLabel->setFont(Style::systemFont(11));
    m_copyrightLabel->setWordWrap(true);
    m_copyrightLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addSpacing(8);
    layout->addWidget(m_copyrightLabel);
}

void AboutPanelView::buildLogoSection(QVBoxLayout* layout)
{
    auto* logo = new QToolButton(this);
    logo->setObjectName(u"aboutLogoLink"_s);
    logo->setAutoRaise(true);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(AboutPanel::groupURL().toString());
    // The button shows only a picture, so this name is what a screen reader has to announce.
    logo->setAccessibleName(uiString(u"help.group"_s));
    logo->setIconSize(QSize(iconSize, iconSize));
    // Without the logo image the button keeps its size and still opens the page, only without a
    // picture.
    if (const auto path = Style::bundleImage(u"OwlcrestLogo"_s))
        logo->setIcon(QIcon(svgPixmap(*path, iconSize, devicePixelRatioF())));
    // Without border and padding the 64-pixel icon fills the button, which has the same fixed
    // size.
    logo->setStyleSheet(u"QToolButton { border: none; padding: 0; }"_s);
    logo->setFixedSize(iconSize, iconSize);
    connect(logo, &QToolButton::clicked, this, [] { QDesktopServices::openUrl(AboutPanel::groupURL()); });
    layout->addSpacing(6);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
}

void AboutPanelView::changeEvent(QEvent* event)
{
    // Bold runs carry the primary colour of the palette they were made with.
    if (event->type() == QEvent::PaletteChange)
        renderAcknowledgements();
    QWidget::changeEvent(event);
}

// Styles the text afresh from the stored source each time, so repeated runs do not pile up
// formatting and bold runs take the current primary colour.
void AboutPanelView::renderAcknowledgements()
{
    AcknowledgementsText::setLabelText(
        m_acknowledgementsLabel,
        AcknowledgementsText::styled(m_acknowledgements, Style::primaryColor(palette())));
    AcknowledgementsText::setLabelText(m_copyrightLabel, AcknowledgementsText::inlineText(m_lines.copyright));
    m_copyrightLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace OwlcrestUI
