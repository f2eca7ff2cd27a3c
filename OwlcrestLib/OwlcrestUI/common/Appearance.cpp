#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::Appearance {

namespace {

struct Colors
{
    QColor window, windowText, base, alternateBase, button, light, midlight, mid, dark, shadow, highlight,
        highlightedText, link, linkVisited, toolTipBase, placeholder, disabledText;
};

QPalette paletteFrom(const Colors& c)
{
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor& text = group == QPalette::Disabled ? c.disabledText : c.windowText;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, c.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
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

// Applies the stored setting when its window is shown, and on each new setting while it is visible.
class Follower : public QObject
{
public:
    explicit Follower(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        connect(&Notifier::instance(), &Notifier::changed, this, [this](AppearanceSetting setting) {
            if (m_window->isVisible())
                apply(setting);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            apply(stored());
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

Notifier& Notifier::instance()
{
    static Notifier notifier;
    return notifier;
}

QString rawValue(AppearanceSetting setting)
{
    switch (setting) {
    case AppearanceSetting::system:
        return u"system"_s;
    case AppearanceSetting::light:
        return u"light"_s;
    case AppearanceSetting::dark:
        return u"dark"_s;
    }
    Q_UNREACHABLE();
}

std::optional<AppearanceSetting> fromRawValue(const QString& value)
{
    for (AppearanceSetting setting : allAppearanceSettings) {
        if (rawValue(setting) == value)
            return setting;
    }
    return std::nullopt;
}

AppearanceSetting stored()
{
    const QVariant value = QSettings().value(storageKey.toString());
    return fromRawValue(value.toString()).value_or(AppearanceSetting::system);
}

void store(AppearanceSetting setting)
{
    QSettings settings;
    const bool changed = stored() != setting;
    settings.setValue(storageKey.toString(), rawValue(setting));
    if (changed)
        emit Notifier::instance().changed(setting);
}

std::optional<QPalette> palette(AppearanceSetting setting)
{
    switch (setting) {
    case AppearanceSetting::system:
        return std::nullopt;
    case AppearanceSetting::light:
        return lightPalette();
    case AppearanceSetting::dark:
        return darkPalette();
    }
    Q_UNREACHABLE();
}

void apply(AppearanceSetting setting)
{
    // A palette with no roles of its own resolves every role from the desktop's palette, which returns
    // the application to the desktop's look.
    QApplication::setPalette(palette(setting).value_or(QPalette()));
}

void applyStored()
{
    apply(stored());
    static const QMetaObject::Connection following =
        QObject::connect(&Notifier::instance(), &Notifier::changed, &Notifier::instance(),
                         [](AppearanceSetting setting) { apply(setting); });
    Q_UNUSED(following);
}

void followsAppearanceSetting(QWidget* window)
{
    window->installEventFilter(new Follower(window));
}

} // namespace OwlcrestUI::Appearance
