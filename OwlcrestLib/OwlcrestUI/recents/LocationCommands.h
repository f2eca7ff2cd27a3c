#pragma once

#include <QLocale>
#include <QMenu>
#include <functional>
#include <optional>

namespace OwlcrestUI {

// What the focused window offers the Location menu; a window that offers nothing publishes no value.
struct LocationMenuActions
{
    std::function<void()> useCurrentLocation;
    bool isLocating = false;
    std::function<void()> editLocation;
};

// The menu bar's "Location" menu: the host's use-my-location and edit items, a separator and a
// "Recents" submenu that `recents` fills (at once, and afresh each time it opens). Feed it the focused
// window's actions with setActions whenever focus moves or they change; without actions both items are
// disabled and the submenu still works.
class LocationCommands : public QMenu
{
    Q_OBJECT

public:
    LocationCommands(const QString& useTitle, const QString& editTitle, const std::optional<QLocale>& locale,
                     std::function<void(QMenu*)> recents, QWidget* parent = nullptr);

    void setActions(std::optional<LocationMenuActions> actions);
    const std::optional<LocationMenuActions>& focusedActions() const { return m_actions; }

    // Fills the submenu again now; it is also refilled each time it opens.
    void reloadRecents();

    QAction* useAction() const { return m_use; }
    QAction* editAction() const { return m_edit; }
    QMenu* recentsMenu() const { return m_recents; }

private:
    void updateEnabled();

    std::optional<LocationMenuActions> m_actions;
    std::function<void(QMenu*)> m_fillRecents;
    QAction* m_use;
    QAction* m_edit;
    QMenu* m_recents;
};

} // namespace OwlcrestUI
