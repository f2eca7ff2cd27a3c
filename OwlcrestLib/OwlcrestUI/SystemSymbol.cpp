/*
 * Turns a symbol name into an icon from the desktop theme or from a bundled SVG. systemSymbol
 * looks the name up in a fixed table of theme names and in the bundle's Symbols folder, and the
 * two results decide the source and the fallback. Bundled drawings go through an icon engine that
 * renders and tints them anew for each request.
 */
#include "OwlcrestLib/OwlcrestUI/SystemSymbol.h"

#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <memory>

namespace OwlcrestUI {

namespace {

const QHash<QString, QString>& themeNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("location"), QStringLiteral("find-location")},
        {QStringLiteral("mappin.and.ellipse"), QStringLiteral("mark-location")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("document-open-recent")},
        {QStringLiteral("clock"), QStringLiteral("document-open-recent")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select")},
        {QStringLiteral("macwindow.badge.plus"), QStringLiteral("window-new")},
        {QStringLiteral("plus"), QStringLiteral("list-add")},
        {QStringLiteral("minus"), QStringLiteral("list-remove")},
        {QStringLiteral("trash"), QStringLiteral("edit-delete")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("safari"), QStringLiteral("web-browser")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
        {QStringLiteral("cloud.slash"), QStringLiteral("network-offline")},
    };
    return names;
}

std::optional<QString> bundledPath(const QString& name)
{
    return uiBundle().pathForResource(QStringLiteral("Symbols/") + name, QStringLiteral("svg"));
}

// Draws a one-colour symbol drawing in the palette's text colour at paint time, so the symbol follows a
// change of appearance without being rebuilt.
class TintedSvgEngine : public QIconEngine
{
public:
    // m_path is declared before m_renderer and so is initialised first. The renderer must read
    // m_path, as path has been moved from by then.
    explicit TintedSvgEngine(QString path)
        : m_path(std::move(path))
        , m_renderer(std::make_shared<QSvgRenderer>(m_path))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // rect is in logical units, so a 16 by 16 rect on a ratio 2 device is rendered at 32 by 32
        // pixels and stays sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(rect, render(rect.size() * ratio, mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return QPixmap::fromImage(render(size, mode));
    }

    // The copy shares the parsed renderer, so the SVG is not read again.
    QIconEngine* clone() const override { return new TintedSvgEngine(*this); }
    QString key() const override { return QStringLiteral("OwlcrestTintedSvg"); }
    bool isNull() override { return !m_renderer->isValid(); }

private:
    QImage render(const QSize& size, QIcon::Mode mode) const
    {
        // At least one pixel each way, because a QImage of zero size is null and cannot be painted
        // on.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), size));
        // SourceIn keeps the alpha already drawn and replaces the colour, so the fill below tints
        // only what the SVG covered.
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
    // An unknown name gives an empty string, which callers take as having no theme name.
    return themeNames().value(name);
}

bool hasBundledSymbol(const QString& name)
{
    return bundledPath(name).has_value();
}

QIcon systemSymbol(const QString& name)
{
    const QString themeName = themeNameForSymbol(name);
    const auto path = bundledPath(name);
    // With no drawing to fall back on, an unmapped symbol name is itself tried as a theme name.
    if (!path)
        return QIcon::fromTheme(themeName.isEmpty() ? name : themeName);
    const QIcon bundled(new TintedSvgEngine(*path));
    if (themeName.isEmpty())
        return bundled;
    // The theme's icon wins; the drawing shows only where the theme has none.
    return QIcon::fromTheme(themeName, bundled);
}

} // namespace OwlcrestUI
