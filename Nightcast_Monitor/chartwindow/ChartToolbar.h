#pragma once

#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "OwlcrestLib/OwlcrestUI/recents/LocationCommands.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QList>
#include <QToolBar>
#include <tuple>

class QToolButton;

namespace OwlcrestUI {
class LocationArrowButton;
class LocationPinButton;
class RecentsMenu;
} // namespace OwlcrestUI

namespace NightcastMonitor {

class ChartActions;
struct ChartMenuActions;

// A chart window's toolbar: use my location, choose site and the recents menu in one group, then the key,
// details and reload items. Those three and the recents menu's "Make This the Default Site" are the
// window's own chart actions, the very ones its menus show; the rest act through the location actions
// the toolbar was last given.
class ChartToolbar : public QToolBar
{
    Q_OBJECT

public:
    ChartToolbar(const LocationCommandTable& commands, ChartActions* chartActions, QWidget* parent = nullptr);

    // The window's current state: its recents and whether it is locating.
    void update(const ChartMenuActions& chart, const OwlcrestUI::LocationMenuActions& location);

    OwlcrestUI::LocationArrowButton* locationArrow() const { return m_locationArrow; }
    OwlcrestUI::LocationPinButton* locationPin() const { return m_locationPin; }
    OwlcrestUI::RecentsMenu* recentsMenu() const { return m_recentsMenu; }

private:
    ChartActions* m_chartActions;
    CommandEnabled m_useMyLocationRule;
    OwlcrestUI::LocationMenuActions m_location;
    OwlcrestUI::LocationArrowButton* m_locationArrow;
    OwlcrestUI::LocationPinButton* m_locationPin;
    OwlcrestUI::RecentsMenu* m_recentsMenu;
    // The chart key's button, which reads as checked while the key shows.
    QToolButton* m_keyButton = nullptr;
    // What the recents menu was last built from, so it is rebuilt (and closed) only on a real change.
    QList<std::tuple<QString, QString, bool>> m_shownRecents;
};

} // namespace NightcastMonitor
