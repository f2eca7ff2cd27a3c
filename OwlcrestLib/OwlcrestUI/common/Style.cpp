/*
 * Supplies the fonts, text colours and bundle colours of the views. Text colours are computed from
 * the palette passed in, by fading the text colour into the window background. Labels made
 * secondary carry an event filter that computes their colour again at each palette change. Bundle
 * colours come from a JSON file read once, with the variant chosen at each call.
 */
#include "OwlcrestLib/OwlcrestUI/common/Style.h"

#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::Style {

namespace {

// A weighted mix of each channel: 1 gives `a`, 0 gives `b`. Black text on white at 0.6 gives a
// grey of 0.4. The result is opaque, whatever the alpha of the inputs.
QColor blend(const QColor& a, const QColor& b, qreal amountOfA)
{
    return QColor::fromRgbF(a.redF() * amountOfA + b.redF() * (1 - amountOfA),
                            a.greenF() * amountOfA + b.greenF() * (1 - amountOfA),
                            a.blueF() * amountOfA + b.blueF() * (1 - amountOfA));
}

// Keeps a label's text in the secondary colour of whatever palette it is given next.
class SecondaryText : public QObject
{
public:
    // The label is the parent, so the filter lives exactly as long as the label it points to.
    explicit SecondaryText(QLabel* label)
        : QObject(label)
        , m_label(label)
    {
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // setPalette() in apply() sends the label another PaletteChange before it returns; the
        // flag keeps that from starting apply() again without end.
        if (watched == m_label && event->type() == QEvent::PaletteChange && !m_applying)
            apply();
        return false;
    }

private:
    void apply()
    {
        m_applying = true;
        QPalette palette = m_label->palette();
        // From the application's palette: the parent may not have taken a new palette in yet.
        // Both text roles: a label on a text background draws with Text, elsewhere with WindowText.
        const QWidget* parent = m_label->parentWidget();
        // The property is read only when apply() runs, so a row that sets it later sees the new
        // colour at the label's next palette change.
        const QColor secondary = parent && parent->property(highlightedProperty).toBool()
                                     ? blend(parent->palette().color(QPalette::HighlightedText),
                                             parent->palette().color(QPalette::Highlight), 0.8)
                                     : secondaryColor(QApplication::palette(m_label));
        palette.setColor(QPalette::WindowText, secondary);
        palette.setColor(QPalette::Text, secondary);
        m_label->setPalette(palette);
        m_applying = false;
    }

    QLabel* m_label;
    bool m_applying = false;
};

} // namespace

QFont systemFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // Qt takes only pixel sizes above zero, so 0.3 becomes 1 here, while 12.5 rounds to 13.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(weight);
    return font;
}

QColor primaryColor(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondaryColor(const QPalette& palette)
{
    return blend(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.6);
}

QColor separatorColor(const QPalette& palette)
{
    return blend(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.2);
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

void makeSecondary(QLabel* label)
{
    label->installEventFilter(new SecondaryText(label));
}

std::optional<QColor> bundleColor(const QString& name, const QPalette& palette)
{
    // Parsed on the first call and kept for the process. A file that is missing or can't be read
    // leaves an empty object, and every lookup then gives no colour.
    static const QJsonObject colors = [] {
        const auto path = uiBundle().pathForResource(u"Colors"_s, u"json"_s);
        QFile file(path.value_or(QString()));
        if (!path || !file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    const QJsonObject entry = colors.value(name).toObject();
    // Night is asked first because its palette is dark too and would otherwise take the dark
    // variant.
    const QString variant = Appearance::nightVisionApplied() ? u"night"_s
                            : isDark(palette)                ? u"dark"_s
                                                             : u"light"_s;
    // An unknown name or a missing variant ends up as an empty string here, which makes an invalid
    // colour and so no result.
    const QColor color(entry.value(variant).toString());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QString> bundleImage(const QString& name)
{
    return uiBundle().pathForResource(name, u"svg"_s);
}

} // namespace OwlcrestUI::Style
