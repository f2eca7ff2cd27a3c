/*
 * Builds one shared set of application-wide actions from the command table and wires each to its
 * effect. Window items go through the openWindow handler, Quit through its own handler, and
 * appearance items through AppearanceChoice. Check marks travel the other way: the Appearance
 * notifier reports the setting, and showAppearance marks the matching items, so a change made
 * elsewhere shows up here too.
 */
#include "Nightcast_Monitor/commands/AppActions.h"

#include "Nightcast_Monitor/commands/AppCommandTable.h"
#include "Nightcast_Monitor/commands/AppearanceChoice.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

AppActions::AppActions(Handlers handlers, QObject* parent)
    : QObject(parent)
    , m_handlers(std::move(handlers))
{
    const AppCommandTable commands = AppCommandTable::make();
    m_newWindow = makeAction(commands.newWindow, this);
    m_newOverviewWindow = makeAction(commands.newOverviewWindow, this);
    m_closeWindow = makeAction(commands.closeWindow, this);
    m_quit = makeAction(commands.quit, this);
    m_settings = makeAction(commands.settings, this);
    m_nightVision = makeAction(commands.nightVision, this);
    m_nightVision->setCheckable(true);
    m_addSite = makeAction(commands.addSite, this);
    m_manageOwnSites = makeAction(commands.manageOwnSites, this);
    m_importSites = makeAction(commands.importSites, this);
    m_zoom = new ZoomActions(commands, this);

    // Makes a slot for one window identifier. The handler is tested when the item is triggered, so
    // an item without a handler does nothing.
    const auto open = [this](WindowId id) {
        return [this, id] {
            if (m_handlers.openWindow)
                m_handlers.openWindow(id);
        };
    };
    connect(m_newWindow, &QAction::triggered, this, open(WindowId::chart));
    connect(m_newOverviewWindow, &QAction::triggered, this, open(WindowId::overview));
    connect(m_closeWindow, &QAction::triggered, this, [] {
        // Null while no window of the application is active; the item then does nothing. close()
        // goes through the window's closeEvent, which can refuse.
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    });
    connect(m_quit, &QAction::triggered, this, [this] {
        if (m_handlers.quit)
            m_handlers.quit();
    });
    connect(m_settings, &QAction::triggered, this, open(WindowId::settings));
    connect(m_addSite, &QAction::triggered, this, open(WindowId::addSite));
    connect(m_manageOwnSites, &QAction::triggered, this, open(WindowId::ownSites));
    connect(m_importSites, &QAction::triggered, this, open(WindowId::importSites));

    // The application applies each stored setting to every window; the items only show which it is,
    // whoever stored it.
    using OwlcrestUI::AppearanceSetting;
    namespace Appearance = OwlcrestUI::Appearance;
    // Listens to triggered, which setChecked does not emit, so showAppearance can update the mark
    // without storing the setting again. The signal carries the state after the click. The item
    // stays outside the exclusive group below, where a click could not uncheck it.
    connect(m_nightVision, &QAction::triggered, this, &AppearanceChoice::setNightVision);
    m_appearanceMenuTitle = commands.appearanceMenu.menuTitle;
    m_appearanceGroup = new QActionGroup(this);
    m_appearanceGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (std::size_t i = 0; i < OwlcrestUI::allAppearanceSettings.size(); ++i) {
        // Pairs by index: the table's appearance entries must stand in the order of
        // allAppearanceSettings, or an item would store a different setting from the one its text
        // names.
        QAction* item = makeAction(commands.appearance[i], this);
        item->setCheckable(true);
        // The raw value is the key by which showAppearance finds this item again.
        item->setData(Appearance::rawValue(OwlcrestUI::allAppearanceSettings[i]));
        m_appearanceGroup->addAction(item);
        connect(item, &QAction::triggered, this,
                [setting = OwlcrestUI::allAppearanceSettings[i]] { AppearanceChoice::choose(setting); });
    }
    // Sets the first marks from the stored setting, since the notifier reports only later changes.
    showAppearance(Appearance::stored());
    connect(&Appearance::Notifier::instance(), &Appearance::Notifier::changed, this,
            &AppActions::showAppearance);
}

QList<QAction*> AppActions::appearanceItems() const
{
    return m_appearanceGroup->actions();
}

void AppActions::showAppearance(OwlcrestUI::AppearanceSetting setting)
{
    // The night setting checks two items, this one and its entry in the group; any other setting
    // clears this one.
    m_nightVision->setChecked(setting == OwlcrestUI::AppearanceSetting::night);
    const QString raw = OwlcrestUI::Appearance::rawValue(setting);
    for (QAction* item : m_appearanceGroup->actions())
        item->setChecked(item->data().toString() == raw);
}

} // namespace NightcastMonitor
