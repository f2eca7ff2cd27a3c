#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"

#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

LocationCommands::LocationCommands(const QString& useTitle, const QString& editTitle,
                                   const std::optional<QLocale>& locale, std::function<void(QMenu*)> recents,
                                   QWidget* parent)
    : QMenu(uiString(u"menu.location"_s, locale), parent)
    , m_fillRecents(std::move(recents))
    , m_use(addAction(useTitle))
    , m_edit(addAction(editTitle))
{
    setObjectName(u"locationMenu"_s);
    m_use->setObjectName(u"locationUseAction"_s);
    m_edit->setObjectName(u"locationEditAction"_s);
    addSeparator();
    m_recents = addMenu(uiString(u"recents.title"_s, locale));
    m_recents->setObjectName(u"locationRecentsMenu"_s);
    // The host's titles may bring their own mnemonics; the library's get the letters left. The menu's own
    // title gets its letter from the menu bar it joins.
    Mnemonics::assignAll(this);

    // The actions are read when chosen, so a choice always reaches the window focused at that moment.
    connect(m_use, &QAction::triggered, this, [this] {
        if (m_actions && !m_actions->isLocating && m_actions->useCurrentLocation)
            m_actions->useCurrentLocation();
    });
    connect(m_edit, &QAction::triggered, this, [this] {
        if (m_actions && m_actions->editLocation)
            m_actions->editLocation();
    });
    connect(m_recents, &QMenu::aboutToShow, this, &LocationCommands::reloadRecents);
    reloadRecents();
    updateEnabled();
}

void LocationCommands::reloadRecents()
{
    RecentsMenuContent::clear(m_recents);
    if (m_fillRecents)
        m_fillRecents(m_recents);
    Mnemonics::assignAll(m_recents);
}

void LocationCommands::setActions(std::optional<LocationMenuActions> actions)
{
    m_actions = std::move(actions);
    updateEnabled();
}

void LocationCommands::updateEnabled()
{
    m_use->setEnabled(m_actions && !m_actions->isLocating);
    m_edit->setEnabled(m_actions.has_value());
}

} // namespace OwlcrestUI
