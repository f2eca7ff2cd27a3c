#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"

#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

ChartToolbar::ChartToolbar(const LocationCommandTable& commands, ChartActions* chartActions, QWidget* parent)
    : QToolBar(parent)
    , m_chartActions(chartActions)
    , m_useMyLocationRule(commands.useMyLocation.enabled)
{
    setObjectName(u"chartToolbar"_s);
    setWindowTitle(tr("Toolbar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Icon and title, as the desktop's style places them, measured again when the desktop's theme changes.
    setToolButtonStyle(Qt::ToolButtonFollowStyle);
    OwlcrestUI::followsThemeChanges(this);
    // Qt's overflow button appears when the window is too narrow for every item, and has no name.
    if (auto* overflow = findChild<QToolButton*>(u"qt_toolbar_ext_button"_s))
        overflow->setAccessibleName(tr("More Toolbar Items"));

    // The location group's items are the shell's controls, which bring their own symbols and states.
    const auto useMyLocation = [this] {
        if (!m_location.isLocating && m_location.useCurrentLocation)
            m_location.useCurrentLocation();
    };
    m_locationArrow = new OwlcrestUI::LocationArrowButton({.title = commands.useMyLocation.toolbarLabel,
                                                           .help = commands.useMyLocation.toolTip,
                                                           .action = useMyLocation},
                                                          this);
    m_locationArrow->setObjectName(commands.useMyLocation.objectName);
    m_locationPin = new OwlcrestUI::LocationPinButton(
        commands.chooseSite.toolbarLabel, commands.chooseSite.toolTip,
        [this] {
            if (m_location.editLocation)
                m_location.editLocation();
        },
        this);
    m_locationPin->setObjectName(commands.chooseSite.objectName);
    m_recentsMenu = new OwlcrestUI::RecentsMenu(
        {}, commands.recents.toolTip, std::nullopt,
        [this] {
            if (const auto& chart = m_chartActions->chart(); chart && chart->manageRecents)
                chart->manageRecents();
        },
        [this](QMenu* menu) { menu->addAction(m_chartActions->makeDefault()); }, this);
    m_recentsMenu->setObjectName(commands.recents.objectName);

    addAction(m_locationArrow);
    addAction(m_locationPin);
    addWidget(m_recentsMenu);
    OwlcrestUI::ToolbarGroupGap::addTo(this);
    // The chart group: the window's own chart actions, the very ones its menus show.
    addActions(m_chartActions->actions(CommandGroups::toolbarChart));
}

void ChartToolbar::update(const ChartMenuActions& chart, const OwlcrestUI::LocationMenuActions& location)
{
    m_location = location;
    m_locationArrow->setActive(location.isLocating);
    m_locationArrow->setDisabledState(!isAllowed(m_useMyLocationRule, &chart, location.isLocating));

    QList<std::tuple<QString, QString, bool>> recents;
    for (const OwlcrestUI::RecentsMenuItem& item : chart.recents)
        recents.append({item.id, item.title, item.isInUse});
    if (recents != m_shownRecents) {
        m_shownRecents = recents;
        m_recentsMenu->setItems(chart.recents);
    }
}

} // namespace NightcastMonitor
