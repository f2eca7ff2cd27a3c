#pragma once

#include "Nightcast_Monitor/commands/WindowId.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QMainWindow>
#include <functional>

class QMenu;

namespace OwlcrestUI {
class RecentsList;
}

namespace NightcastMonitor {

// The recents window: the shared recents list as a list to manage. A row opens its site in a new chart
// window, becomes the default site, or leaves the list; the whole list can be cleared. Every change is
// written to the shared store, so the recents menus of every window follow at once, and the rows follow
// the store whoever writes it (a chart window that changes site, for one).
class RecentsView : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{420, 320};

    // `openWindow` opens another window of the application; a recent opens in a new chart window.
    explicit RecentsView(OpenWindow openWindow, QWidget* parent = nullptr);
    ~RecentsView() override;

    static QString clearMessage();

    // The rows from the current store: the recents the catalog knows, newest first.
    QList<OwlcrestUI::RecentsRow> rows() const;
    OwlcrestUI::RecentsList* list() const { return m_list; }

    // What the rows' actions do.
    void openInNewWindow(const QString& key);
    void makeDefault(const QString& key);
    void remove(const QString& key);
    void clearAll();

private:
    void showRows();
    // Edit and remove items for a row that is one of the user's own sites.
    void addOwnSiteItems(const QString& key, QMenu* menu);

    OpenWindow m_openWindow;
    SharedSetting<QString>* m_recentsJSON;
    SharedSetting<QString>* m_defaultSiteKey;
    SharedSetting<QString>* m_ownSites;
    OwlcrestUI::RecentsList* m_list;
};

} // namespace NightcastMonitor
