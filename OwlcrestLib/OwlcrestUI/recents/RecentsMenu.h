#pragma once

#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QList>
#include <QLocale>
#include <QToolButton>
#include <functional>
#include <optional>

class QMenu;

namespace OwlcrestUI {

// The bare recents menu items: one per item (checked when in use) or an inactive "none" line, a
// separator, the manage item, then whatever `extra` adds. Fills any QMenu, so the same content serves a
// toolbar menu and a menu-bar submenu.
struct RecentsMenuContent
{
    QList<RecentsMenuItem> items{};
    std::optional<QLocale> locale{};
    std::function<void()> manage{};
    std::function<void(QMenu*)> extra{}; // host items appended last; may be empty

    // Appends the content to `menu`; the actions are children of the menu.
    void addTo(QMenu* menu) const;
    // Empties `menu` for a new addTo, deleting (later) what the menu itself owns.
    static void clear(QMenu* menu);
};

// A toolbar button labelled "Recents" whose menu, shown at once on a press, is the RecentsMenuContent of
// its items. `help` is the host's own tooltip text, shown as given. Set into a QToolBar, it follows the
// toolbar's button style and icon size.
class RecentsMenu : public QToolButton
{
    Q_OBJECT

public:
    RecentsMenu(QList<RecentsMenuItem> items, const QString& help, const std::optional<QLocale>& locale,
                std::function<void()> manage, std::function<void(QMenu*)> extra = {},
                QWidget* parent = nullptr);

    // Rebuilds the menu; call whenever the host's recents change.
    void setItems(QList<RecentsMenuItem> items);
    const QList<RecentsMenuItem>& items() const { return m_content.items; }

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    void followToolBar();

    RecentsMenuContent m_content;
    QMenu* m_menu;
    QMetaObject::Connection m_styleConnection;
    QMetaObject::Connection m_iconSizeConnection;
};

} // namespace OwlcrestUI
