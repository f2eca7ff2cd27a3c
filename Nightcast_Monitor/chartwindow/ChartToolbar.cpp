#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"

#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

ChartToolbar::ChartToolbar(ChartActions* chartActions, QWidget* parent)
    : QToolBar(parent)
    , m_chartActions(chartActions)
{
    setObjectName(u"chartToolbar"_s);
    setWindowTitle(u"Toolbar"_s);
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Icon and title, as the desktop's style places them.
    setToolButtonStyle(Qt::ToolButtonFollowStyle);
    // Qt's overflow button appears when the window is too narrow for every item, and has no name.
    if (auto* overflow = findChild<QToolButton*>(u"qt_toolbar_ext_button"_s))
        overflow->setAccessibleName(tr("More Toolbar Items"));

    m_locationArrow = new OwlcrestUI::LocationArrowButton(
        u"Use My Location"_s, u"Switch this window to the Nightcast Chart nearest to you"_s, false, false,
        [this] {
            if (!m_location.isLocating && m_location.useCurrentLocation)
                m_location.useCurrentLocation();
        },
        this);
    m_locationArrow->setObjectName(u"useMyLocationAction"_s);
    m_locationPin = new OwlcrestUI::LocationPinButton(
        u"Choose Site"_s, u"Choose the site for this window"_s,
        [this] {
            if (m_location.editLocation)
                m_location.editLocation();
        },
        this);
    m_locationPin->setObjectName(u"chooseSiteAction"_s);
    m_recentsMenu = new OwlcrestUI::RecentsMenu(
        {}, u"Switch this window to a recent site, or manage your recents"_s, std::nullopt,
        [this] {
            if (const auto& chart = m_chartActions->chart(); chart && chart->manageRecents)
                chart->manageRecents();
        },
        [this](QMenu* menu) { menu->addAction(m_chartActions->makeDefault()); }, this);

    addAction(m_locationArrow);
    addAction(m_locationPin);
    addWidget(m_recentsMenu);
    OwlcrestUI::ToolbarGroupGap::addTo(this);
    addAction(m_chartActions->toggleKey());
    addAction(m_chartActions->openDetails());
    addAction(m_chartActions->reload());
}

void ChartToolbar::update(const ChartMenuActions& chart, const OwlcrestUI::LocationMenuActions& location)
{
    m_location = location;
    m_locationArrow->setActive(location.isLocating);
    m_locationArrow->setDisabledState(location.isLocating);

    QList<std::tuple<QString, QString, bool>> recents;
    for (const OwlcrestUI::RecentsMenuItem& item : chart.recents)
        recents.append({item.id, item.title, item.isInUse});
    if (recents != m_shownRecents) {
        m_shownRecents = recents;
        m_recentsMenu->setItems(chart.recents);
    }
}

} // namespace NightcastMonitor
