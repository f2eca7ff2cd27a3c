#pragma once

#include <QAction>
#include <QString>
#include <functional>
#include <optional>

class QToolBar;

namespace OwlcrestUI {

// The toolbar button that locates the user: the "location" arrow, filled while locating is under way.
// Title and help are the host's own texts, shown as given; without a help text the title is the tooltip.
class LocationArrowButton : public QAction
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY activeChanged)

public:
    struct Options
    {
        QString title{};
        std::optional<QString> help{};
        bool isActive = false;
        bool isDisabled = false;
        std::function<void()> action{};
    };

    explicit LocationArrowButton(Options options, QObject* parent = nullptr);

    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    // Whether the button can be chosen; independent of isActive.
    void setDisabledState(bool disabled) { setEnabled(!disabled); }

    // "location.fill" while active, else "location".
    QString symbolName() const;

Q_SIGNALS:
    void activeChanged(bool active);

private:
    bool m_isActive = false;
};

// The toolbar button that opens a place chooser, with the "mappin.and.ellipse" symbol.
class LocationPinButton : public QAction
{
    Q_OBJECT

public:
    LocationPinButton(const QString& title, const std::optional<QString>& help, std::function<void()> action,
                      QObject* parent = nullptr);

    static QString symbolName()
    {
        using namespace Qt::StringLiterals;
        return u"mappin.and.ellipse"_s;
    }
};

// A fixed gap between two groups of toolbar items.
namespace ToolbarGroupGap {

inline constexpr int width = 16;

// Appends the gap to the toolbar and returns its action.
QAction* addTo(QToolBar* toolbar);

} // namespace ToolbarGroupGap

// Measures a toolbar's buttons again whenever the desktop's theme changes. Qt tells only the window of a
// new theme, while a toolbar that follows the desktop's toolbar style draws its buttons in the new theme's
// style (text beside the icons instead of under them, say) at the sizes they were measured at in the old
// one: its labels came out elided ("Use M…ation"). The toolbar's window is followed as it changes.
void followsThemeChanges(QToolBar* toolbar);

// Lets the Tab key reach a toolbar's buttons, those it has and those it gets later. Qt's toolbars keep
// their buttons out of the focus chain, which leaves their commands out of reach of the keyboard.
void takesTabFocus(QToolBar* toolbar);

} // namespace OwlcrestUI
