/*
 * Turns a symbol name into an icon, trying the bundle's drawing first and the desktop theme
 * second. A bundled drawing is wrapped in an icon engine that rasterises the SVG and recolours it
 * on each request, so the engine keeps no coloured image between calls. On the theme path a fixed
 * table translates the name, and a name outside the table is tried in the theme as it stands.
 */
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <memory>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

// Built on the first call and shared by later ones. Both clock symbols lead to the same theme
// icon, so the table cannot be read backwards.
const QHash<QString, QString>& themeNames()
{
    static const QHash<QString, QString> names{
        {u"location"_s, u"find-location"_s},
        {u"mappin.and.ellipse"_s, u"mark-location"_s},
        {u"clock.arrow.circlepath"_s, u"document-open-recent"_s},
        {u"clock"_s, u"document-open-recent"_s},
        {u"checkmark"_s, u"object-select"_s},
        {u"macwindow.badge.plus"_s, u"window-new"_s},
        {u"plus"_s, u"list-add"_s},
        {u"minus"_s, u"list-remove"_s},
        {u"trash"_s, u"edit-delete"_s},
        {u"pencil"_s, u"document-edit"_s},
        {u"safari"_s, u"web-browser"_s},
        {u"arrow.clockwise"_s, u"view-refresh"_s},
        {u"cloud.slash"_s, u"network-offline"_s},
    };
    return names;
}

std::optional<QString> bundledPath(const QString& name)
{
    return uiBundle().pathForResource(u"Symbols/"_s + name, u"svg"_s);
}

// Draws a one-colour symbol drawing in the palette's text colour at paint time, so the symbol follows a
// change of appearance without being rebuilt.
class TintedSvgEngine : public QIconEngine
{
public:
    explicit TintedSvgEngine(QString path)
        : m_path(std::move(path))
        , m_renderer(std::make_shared<QSvgRenderer>(m_path))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The image is rendered in device pixels and drawn into the logical rectangle: 16 by 16 at
        // ratio 2 renders 32 by 32, which keeps edges sharp. A painter without a device counts as
        // ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(rect, render(rect.size() * ratio, mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return QPixmap::fromImage(render(size, mode));
    }

    // Copies share one renderer through the shared pointer, so cloning does not parse the SVG
    // again.
    QIconEngine* clone() const override { return new TintedSvgEngine(*this); }
    QString key() const override { return u"OwlcrestTintedSvg"_s; }
    bool isNull() override { return !m_renderer->isValid(); }

private:
    QImage render(const QSize& size, QIcon::Mode mode) const
    {
        // An empty size is raised to one pixel, because a painter cannot begin on a null image.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), size));
        // SourceIn keeps the alpha already drawn and replaces the colour, so the fill below tints
        // only the symbol's shape. It must be set after the SVG is rendered.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const QPalette palette = QGuiApplication::palette();
        const QColor color = mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                             : mode == QIcon::Selected ? palette.color(QPalette::HighlightedText)
                                                       : palette.color(QPalette::WindowText);
        painter.fillRect(image.rect(), color);
        return image;
    }

    QString m_path;
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QString themeNameForSymbol(const QString& name)
{
    return themeNames().value(name);
}

bool hasBundledSymbol(const QString& name)
{
    return bundledPath(name).has_value();
}

QIcon systemSymbol(const QString& name)
{
    // The bundle's drawing whenever there is one: a desktop theme has full-colour icons for some symbols
    // and none for others, and a toolbar mixing the two looks like two applications.
    if (const auto path = bundledPath(name))
        return QIcon(new TintedSvgEngine(*path));
    const QString themeName = themeNameForSymbol(name);
    return QIcon::fromTheme(themeName.isEmpty() ? name : themeName);
}

} // namespace OwlcrestUI
