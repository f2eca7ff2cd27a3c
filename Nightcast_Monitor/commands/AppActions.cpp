#include "Nightcast_Monitor/commands/AppActions.h"

#include "NightcastKit/settings/AppSettings.h"
#include "Nightcast_Monitor/commands/AppCommandTable.h"
#include "Nightcast_Monitor/commands/ZoomActions.h"
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QAction>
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

    const auto open = [this](WindowId id) {
        return [this, id] {
            if (m_handlers.openWindow)
                m_handlers.openWindow(id);
        };
    };
    connect(m_newWindow, &QAction::triggered, this, open(WindowId::chart));
    connect(m_newOverviewWindow, &QAction::triggered, this, open(WindowId::overview));
    connect(m_closeWindow, &QAction::triggered, this, [] {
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

    // Switching off returns to the look chosen before, kept beside the setting so that a restart in
    // night vision still knows it; without one it is the desktop's look.
    using OwlcrestUI::AppearanceSetting;
    namespace Appearance = OwlcrestUI::Appearance;
    m_nightVision->setChecked(Appearance::stored() == AppearanceSetting::night);
    connect(m_nightVision, &QAction::triggered, this, [](bool on) {
        // Beside the appearance itself, in the store the shell keeps it in.
        QSettings& settings = *ShellSettings::settings();
        const auto& lookBefore = NightcastKit::AppSettingsTable::appearanceBeforeNightVision;
        const AppearanceSetting current = Appearance::stored(settings);
        if (on) {
            if (current != AppearanceSetting::night)
                lookBefore.write(settings, Appearance::rawValue(current));
            Appearance::store(AppearanceSetting::night);
            return;
        }
        const AppearanceSetting before =
            Appearance::fromRawValue(lookBefore.read(settings)).value_or(AppearanceSetting::system);
        Appearance::store(before == AppearanceSetting::night ? AppearanceSetting::system : before);
    });
    // The application applies each stored setting to every window; the item only shows which it is.
    connect(&Appearance::Notifier::instance(), &Appearance::Notifier::changed, this,
            [this](AppearanceSetting setting) {
                m_nightVision->setChecked(setting == AppearanceSetting::night);
            });
}

} // namespace NightcastMonitor
