#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"

#include <QApplication>
#include <QCache>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::Appearance {

namespace {

// The palettes below use designated initialisers, which must follow this order of declaration. A
// colour left out of one is an invalid QColor, except brightText.
struct Colors
{
    QColor window, windowText, base, alternateBase, button, light, midlight, mid, dark, shadow, highlight,
        highlightedText, link, linkVisited, toolTipBase, placeholder, disabledText;
    // White unless given.
    QColor brightText = Qt::white;
};

QPalette paletteFrom(const Colors& c)
{
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Active and Inactive get equal colours, so a window looks the same when it loses focus.
        // Disabled differs only in its text and highlight; tool tip text keeps the normal colour
        // in all three groups.
        const QColor& text = group == QPalette::Disabled ? c.disabledText : c.windowText;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, c.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, c.brightText);
        palette.setColor(group, QPalette::Light, c.light);
        palette.setColor(group, QPalette::Midlight, c.midlight);
        palette.setColor(group, QPalette::Mid, c.mid);
        palette.setColor(group, QPalette::Dark, c.dark);
        palette.setColor(group, QPalette::Shadow, c.shadow);
        palette.setColor(group, QPalette::Highlight, group == QPalette::Disabled ? c.mid : c.highlight);
        palette.setColor(group, QPalette::HighlightedText, c.highlightedText);
        palette.setColor(group, QPalette::Link, c.link);
        palette.setColor(group, QPalette::LinkVisited, c.linkVisited);
        palette.setColor(group, QPalette::ToolTipBase, c.toolTipBase);
        palette.setColor(group, QPalette::ToolTipText, c.windowText);
        palette.setColor(group, QPalette::PlaceholderText, c.placeholder);
    }
    return palette;
}

const QPalette& lightPalette()
{
    static const QPalette palette = paletteFrom({
        .window = QColor(0xEC, 0xEC, 0xEC),
        .windowText = QColor(0x1D, 0x1D, 0x1F),
        .base = QColor(0xFF, 0xFF, 0xFF),
        .alternateBase = QColor(0xF4, 0xF4, 0xF5),
        .button = QColor(0xF6, 0xF6, 0xF6),
        .light = QColor(0xFF, 0xFF, 0xFF),
        .midlight = QColor(0xF0, 0xF0, 0xF0),
        .mid = QColor(0xBD, 0xBD, 0xC0),
        .dark = QColor(0x9E, 0x9E, 0xA2),
        .shadow = QColor(0x5A, 0x5A, 0x5E),
        .highlight = QColor(0x2F, 0x6F, 0xDB),
        .highlightedText = QColor(0xFF, 0xFF, 0xFF),
        .link = QColor(0x0A, 0x5F, 0xD6),
        .linkVisited = QColor(0x6A, 0x3F, 0xC0),
        .toolTipBase = QColor(0xFF, 0xFF, 0xFF),
        .placeholder = QColor(0x8A, 0x8A, 0x8E),
        .disabledText = QColor(0xA0, 0xA0, 0xA4),
    });
    return palette;
}

const QPalette& darkPalette()
{
    static const QPalette palette = paletteFrom({
        .window = QColor(0x2B, 0x2B, 0x2E),
        .windowText = QColor(0xED, 0xED, 0xEF),
        .base = QColor(0x1E, 0x1E, 0x20),
        .alternateBase = QColor(0x26, 0x26, 0x29),
        .button = QColor(0x3A, 0x3A, 0x3D),
        .light = QColor(0x50, 0x50, 0x55),
        .midlight = QColor(0x40, 0x40, 0x44),
        .mid = QColor(0x2F, 0x2F, 0x32),
        .dark = QColor(0x1A, 0x1A, 0x1C),
        .shadow = QColor(0x00, 0x00, 0x00),
        .highlight = QColor(0x3A, 0x6F, 0xD8),
        .highlightedText = QColor(0xFF, 0xFF, 0xFF),
        .link = QColor(0x6C, 0xA8, 0xFF),
        .linkVisited = QColor(0xB4, 0x8C, 0xFF),
        .toolTipBase = QColor(0x3A, 0x3A, 0x3D),
        .placeholder = QColor(0x8E, 0x8E, 0x93),
        .disabledText = QColor(0x7A, 0x7A, 0x7E),
    });
    return palette;
}

// Deep red on black: no role carries green or blue, so nothing the style derives from them does either.
const QPalette& nightPalette()
{
    // brightText has to be given here, because its white default would bring in green and blue.
    static const QPalette palette = paletteFrom({
        .window = QColor(0x0A, 0x00, 0x00),
        .windowText = QColor(0xC8, 0x00, 0x00),
        .base = QColor(0x00, 0x00, 0x00),
        .alternateBase = QColor(0x14, 0x00, 0x00),
        .button = QColor(0x1C, 0x00, 0x00),
        .light = QColor(0x3A, 0x00, 0x00),
        .midlight = QColor(0x2A, 0x00, 0x00),
        .mid = QColor(0x20, 0x00, 0x00),
        .dark = QColor(0x10, 0x00, 0x00),
        .shadow = QColor(0x00, 0x00, 0x00),
        .highlight = QColor(0x5A, 0x00, 0x00),
        .highlightedText = QColor(0xF0, 0x00, 0x00),
        .link = QColor(0xE0, 0x00, 0x00),
        .linkVisited = QColor(0xA0, 0x00, 0x00),
        .toolTipBase = QColor(0x14, 0x00, 0x00),
        .placeholder = QColor(0x80, 0x00, 0x00),
        .disabledText = QColor(0x60, 0x00, 0x00),
        .brightText = QColor(0xFF, 0x00, 0x00),
    });
    return palette;
}

// Holds what apply last put in force, while stored() reads the saved choice.
AppearanceSetting& appliedSetting()
{
    static AppearanceSetting setting = AppearanceSetting::system;
    return setting;
}

std::function<QImage(const QImage&)>& nightVisionFilter()
{
    static std::function<QImage(const QImage&)> filter;
    return filter;
}

QIcon iconForAppliedAppearance(const QIcon& icon)
{
    if (!nightVisionApplied() || icon.isNull())
        return icon;
    // An icon may report no sizes, for instance when it is drawn on demand; a fixed range is
    // rendered in that case, six sizes in four modes, or 24 pixmaps.
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    // The result is a set of finished pixmaps, so an icon kept by a caller does not follow a later
    // change of setting and has to be fetched again.
    QIcon mapped;
    for (const QSize& size : std::as_const(sizes)) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            mapped.addPixmap(QPixmap::fromImage(forAppliedAppearance(icon.pixmap(size, mode).toImage())),
                             mode);
    }
    return mapped;
}

// The style's drawings already use the palette's reds; its own greys and whites become red of their
// brightest channel, which leaves those reds as they are (luminance would dim them a second time).
QImage redByBrightness(QImage image)
{
    // Needs an image of 32 bits a pixel, since each line is read as QRgb.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Works on premultiplied values as they are: no channel exceeds alpha, so neither does
            // the largest one. White at half alpha, (128, 128, 128, 128), becomes (128, 0, 0,
            // 128).
            line[x] = qRgba(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}), 0, 0, qAlpha(pixel));
        }
    }
    return image;
}

// Draws into a picture of `area`, which is mapped and drawn in its place. Nested calls (the style drawing
// inside a widget's own drawing, or inside itself) draw into that same picture, so nothing is mapped twice.
void drawMapped(QPainter* painter, const QRect& area, const std::function<void(QPainter*)>& draw)
{
    static thread_local int depth = 0;
    if (depth > 0 || !nightVisionApplied() || area.isEmpty() || !painter->device()) {
        draw(painter);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter inner(&picture);
        inner.setRenderHints(painter->renderHints());
        inner.setFont(painter->font());
        inner.setPen(painter->pen());
        inner.setBrush(painter->brush());
        inner.setOpacity(painter->opacity());
        inner.translate(-area.topLeft());
        ++depth;
        draw(&inner);
        --depth;
    }
    painter->drawImage(area.topLeft(), redByBrightness(std::move(picture)));
}

// Qt's toolbar overflow arrow, made the first time it is drawn or measured. Qt gives it to every toolbar
// as the toolbar is built, reading its PNG by file name, and a PNG read that way makes Qt load every
// image-format plugin to ask whether one of them reads PNG: a cost at start for a button that shows only
// in a window too narrow for its toolbar. The arrow is the base style's own, so it looks as it did.
class DeferredStyleIcon : public QIconEngine
{
public:
    DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                      const QWidget* widget)
        : m_style(style)
        , m_which(which)
        , m_option(option ? std::optional<QStyleOption>(*option) : std::nullopt)
        , m_widget(const_cast<QWidget*>(widget))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Known without reading the arrow: the base style always has one.
    bool isNull() override { return !m_style; }
    QString key() const override { return u"OwlcrestDeferredStyleIcon"_s; }
    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

private:
    QIcon& icon()
    {
        if (!m_icon) {
            m_icon = m_style
                         ? m_style->standardIcon(m_which, m_option ? &*m_option : nullptr, m_widget.data())
                         : QIcon();
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

// Everything the style draws (bevels, glows, its message box signs) passes through the night-vision
// mapping while that is applied: styles mix in colours of their own, white highlights above all, that no
// palette reaches.
class NightVisionStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The lambda draws with the wrapped style into whichever painter mapped hands it: the
        // picture's, or the original one when no mapping is needed.
        mapped(painter, option->rect,
               [&](QPainter* p) { QProxyStyle::drawPrimitive(element, option, p, widget); });
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        mapped(painter, option->rect,
               [&](QPainter* p) { QProxyStyle::drawControl(element, option, p, widget); });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        mapped(painter, option->rect,
               [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
    }

    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment,
                        const QPixmap& pixmap) const override
    {
        mapped(painter, rect, [&](QPainter* p) { QProxyStyle::drawItemPixmap(p, rect, alignment, pixmap); });
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (!nightVisionApplied() &&
            (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton))
            return QIcon(new DeferredStyleIcon(baseStyle(), icon, option, widget));
        return iconForAppliedAppearance(QProxyStyle::standardIcon(icon, option, widget));
    }

private:
    static void mapped(QPainter* painter, const QRect& rect, const std::function<void(QPainter*)>& draw)
    {
        // A margin for focus rings and shadows drawn just outside the rectangle.
        drawMapped(painter, rect.isEmpty() ? rect : rect.adjusted(-3, -3, 3, 3), draw);
    }
};

// Sends the stored setting as a change when it is not the one applied: a setting stored without a notice
// (by another process, an earlier run, or by hand) reaches every window, and every item that shows it.
void takeUpStored(const QSettings& store)
{
    const AppearanceSetting setting = stored(store);
    if (setting != applied())
        emit Notifier::instance().changed(setting);
}

// Takes up the stored setting whenever a window is shown, so one stored without a notice reaches every
// window the next time one appears even where no change of the file was seen.
class WindowShowFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            takeUpStored(*ShellSettings::settings());
        }
        return false;
    }
};

// Pictures shown again and again (a window's chart) are mapped once; the budget holds a few dozen charts.
QCache<qint64, QImage>& mappedPictures()
{
    static QCache<qint64, QImage> cache(64 * 1024 * 1024);
    return cache;
}

} // namespace

Notifier& Notifier::instance()
{
    static Notifier notifier;
    return notifier;
}

// These strings are what is saved, so renaming one makes settings already saved under it read as
// system.
QString rawValue(AppearanceSetting setting)
{
    // No default label, so the compiler can warn when a new setting is not handled.
    switch (setting) {
    case AppearanceSetting::system:
        return u"system"_s;
    case AppearanceSetting::light:
        return u"light"_s;
    case AppearanceSetting::dark:
        return u"dark"_s;
    case AppearanceSetting::night:
        return u"night"_s;
    }
    Q_UNREACHABLE();
}

std::optional<AppearanceSetting> fromRawValue(const QString& value)
{
    // Searching through rawValue keeps the strings in one place. The match is exact: "Dark" finds
    // nothing.
    for (AppearanceSetting setting : allAppearanceSettings) {
        if (rawValue(setting) == value)
            return setting;
    }
    return std::nullopt;
}

AppearanceSetting stored()
{
    return stored(*ShellSettings::settings());
}

AppearanceSetting stored(const QSettings& store)
{
    return fromRawValue(ShellSettings::Table::appearance.read(store)).value_or(AppearanceSetting::system);
}

void store(AppearanceSetting setting)
{
    const bool changed = stored() != setting;
    ShellSettings::Table::appearance.write(*ShellSettings::settings(), rawValue(setting));
    if (changed)
        emit Notifier::instance().changed(setting);
}

// No value means there is no palette of our own, and apply then falls back to the desktop's.
std::optional<QPalette> palette(AppearanceSetting setting)
{
    switch (setting) {
    case AppearanceSetting::system:
        return std::nullopt;
    case AppearanceSetting::light:
        return lightPalette();
    case AppearanceSetting::dark:
        return darkPalette();
    case AppearanceSetting::night:
        return nightPalette();
    }
    Q_UNREACHABLE();
}

void apply(AppearanceSetting setting)
{
    const bool changed = setting != appliedSetting();
    // Known before the palette's change reaches the widgets, which may ask for it as they take it up.
    appliedSetting() = setting;
    // Installed the first time a setting is applied (as the application starts, before its windows) and
    // kept: outside night vision it draws as its base style does, and swapping styles back and forth
    // would rebuild every widget's look each time. A style of the application's own making is left in
    // place until night vision is asked for.
    QStyle* const current = QApplication::style();
    if (!dynamic_cast<NightVisionStyle*>(current) &&
        (setting == AppearanceSetting::night || !qobject_cast<QProxyStyle*>(current)))
        QApplication::setStyle(new NightVisionStyle(QApplication::style()->name()));
    // A palette with no roles of its own resolves every role from the desktop's palette, which returns
    // the application to the desktop's look.
    QApplication::setPalette(palette(setting).value_or(QPalette()));
    if (!changed)
        return;
    mappedPictures().clear();
    // Widgets that draw pictures of their own draw them again through forAppliedAppearance.
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
    emit Notifier::instance().applied(setting);
}

AppearanceSetting applied()
{
    return appliedSetting();
}

void setNightVisionImageFilter(std::function<QImage(const QImage&)> filter)
{
    nightVisionFilter() = std::move(filter);
    mappedPictures().clear();
}

QImage forAppliedAppearance(const QImage& image)
{
    if (!nightVisionApplied() || !nightVisionFilter() || image.isNull())
        return image;
    if (const QImage* mapped = mappedPictures().object(image.cacheKey()))
        return *mapped;
    auto* mapped = new QImage(nightVisionFilter()(image));
    const QImage result = *mapped;
    const qsizetype bytes = std::max<qsizetype>(mapped->sizeInBytes(), 1);
    mappedPictures().insert(image.cacheKey(), mapped, bytes);
    return result;
}

void paintForAppliedAppearance(QPainter& painter, const QRect& area,
                               const std::function<void(QPainter&)>& draw)
{
    drawMapped(&painter, area, [&](QPainter* p) { draw(*p); });
}

void applyStored()
{
    apply(stored());
    static const QMetaObject::Connection following =
        QObject::connect(&Notifier::instance(), &Notifier::changed, &Notifier::instance(),
                         [](AppearanceSetting setting) { apply(setting); });
    Q_UNUSED(following);
    static const bool filtering = (qApp->installEventFilter(new WindowShowFilter(qApp)), true);
    Q_UNUSED(filtering);
    // The store reads its file again whenever it changes on disk, whoever wrote it.
    static const QMetaObject::Connection onDisk =
        QObject::connect(&ShellSettings::store(), &NightcastSupport::SettingsStore::changed,
                         &Notifier::instance(), [] { takeUpStored(*ShellSettings::settings()); });
    Q_UNUSED(onDisk);
}
} // namespace OwlcrestUI::Appearance
