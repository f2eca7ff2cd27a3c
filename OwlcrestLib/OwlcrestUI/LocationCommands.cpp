/*
 * A menu with two location commands and a submenu of recents. The commands act through a
 * replaceable set of callbacks: setActions() stores the set and refreshes the enabled states, and
 * each choice reads the set stored at that time. The recents come from a separate function given
 * at construction.
 */
#include "OwlcrestLib/OwlcrestUI/LocationCommands.h"

#include "OwlcrestLib/OwlcrestUI/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/UiStrings.h"

namespace OwlcrestUI {

LocationCommands::LocationCommands(const QString& useTitle, const QString& editTitle,
                                   const std::optional<QLocale>& locale, std::function<void(QMenu*)> recents,
                                   QWidget* parent)
    : QMenu(uiString(QStringLiteral("menu.location"), locale), parent)
    , m_fillRecents(std::move(recents))
    , m_use(addAction(useTitle))
    , m_edit(addAction(editTitle))
{
    setObjectName(QStringLiteral("locationMenu"));
    m_use->setObjectName(QStringLiteral("locationUseAction"));
    m_edit->setObjectName(QStringLiteral("locationEditAction"));
    addSeparator();
    m_recents = addMenu(uiString(QStringLiteral("recents.title"), locale));
    m_recents->setObjectName(QStringLiteral("locationRecentsMenu"));

    // The actions are read when chosen, so a choice always reaches the window focused at that moment.
    connect(m_use, &QAction::triggered, this, [this] {
        // The state is tested again on triggering, and the callback itself may be empty, which
        // would throw if called.
        if (m_actions && !m_actions->isLocating && m_actions->useCurrentLocation)
            m_actions->useCurrentLocation();
    });
    connect(m_edit, &QAction::triggered, this, [this] {
        if (m_actions && m_actions->editLocation)
            m_actions->editLocation();
    });
    // Refilled on each opening, so the entries are as current as the fill function makes them.
    connect(m_recents, &QMenu::aboutToShow, this, &LocationCommands::reloadRecents);
    reloadRecents();
    updateEnabled();
}

void LocationCommands::reloadRecents()
{
    // Cleared first, or each opening would add the entries again. Without a fill function the
    // submenu stays empty.
    RecentsMenuContent::clear(m_recents);
    if (m_fillRecents)
        m_fillRecents(m_recents);
}

void LocationCommands::setActions(std::optional<LocationMenuActions> actions)
{
    // Stored before the refresh, which reads m_actions. Passing none disables both commands.
    m_actions = std::move(actions);
    updateEnabled();
}

void LocationCommands::updateEnabled()
{
    // Disabled while a search for the location is running, so a second one cannot be started from
    // here.
    m_use->setEnabled(m_actions && !m_actions->isLocating);
    m_edit->setEnabled(m_actions.has_value());
}

} // namespace OwlcrestUI
