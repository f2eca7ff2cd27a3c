/*
 * Shows the shared recents as rows and turns what is done to a row into a change of the shared
 * settings. Making a site the default, removing it or clearing the list just writes a setting; the
 * rows are redrawn when a setting reports valueChanged, which runs showRows() and rebuilds them
 * through rows(). Opening a site writes no setting: it leaves the key in pendingSiteKeys() and
 * then asks for a chart window through the callback.
 */
#include "Nightcast_Monitor/application/RecentsView.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/catalog/CountryNames.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QMenu>
#include <QToolBar>
#include <algorithm>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

// The settings have to exist before the body runs, because it calls rows(), which reads
// m_recentsJSON and m_defaultSiteKey. The value of m_ownSites is not read in this class; the
// object serves for its change signal.
RecentsView::RecentsView(OpenWindow openWindow, QWidget* parent)
    : QMainWindow(parent)
    , m_openWindow(std::move(openWindow))
    , m_recentsJSON(new SharedSetting(SharedSettingsTable::recentSites, this))
    , m_defaultSiteKey(new SharedSetting(SharedSettingsTable::siteKey, this))
    , m_ownSites(new SharedSetting(SharedSettingsTable::ownSites, this))
{
    setObjectName(u"recentsWindow"_s);
    OwlcrestUI::SideWindow::setUp(this, OwlcrestUI::SideWindow::Maximize::offered);
    m_list = new OwlcrestUI::RecentsList(
        rows(),
        {.primaryAction = OwlcrestUI::RecentsPrimaryAction::openInNewWindow,
         .subtitleStyle = OwlcrestUI::RecentsSubtitleStyle::caption,
         .clearMessage = clearMessage()},
        {.use = [this](const QString& key) { openInNewWindow(key); },
         .makeDefault = [this](const QString& key) { makeDefault(key); },
         .remove = [this](const QString& key) { remove(key); },
         .clearAll = [this] { clearAll(); },
         .extendMenu = [this](const QString& key, QMenu* menu) { addOwnSiteItems(key, menu); }});
    setCentralWidget(m_list);
    addToolBar(m_list->toolBar());
    resize(defaultSize);

    connect(m_recentsJSON, &SharedSettingBase::valueChanged, this, &RecentsView::showRows);
    connect(m_defaultSiteKey, &SharedSettingBase::valueChanged, this, &RecentsView::showRows);
    // An own site renamed or removed changes its row.
    connect(m_ownSites, &SharedSettingBase::valueChanged, this, &RecentsView::showRows);
}

RecentsView::~RecentsView() = default;

QString RecentsView::clearMessage()
{
    return tr("This empties the Recents list. The sites shown in open windows are not changed.");
}

QList<OwlcrestUI::RecentsRow> RecentsView::rows() const
{
    const QString defaultKey = m_defaultSiteKey->value();
    QList<OwlcrestUI::RecentsRow> rows;
    // A stored key that the catalog does not know gives no row, so fewer rows can show than keys
    // are stored.
    for (const SiteLocation& location :
         Recents::locations(m_recentsJSON->value(), OwnSitesStore::catalog())) {
        rows.append({.id = location.site.key,
                     .title = location.site.name,
                     .subtitle = location.region.name + u", "_s +
                                 NightcastKit::CountryNames::displayName(location.country),
                     .isDefault = location.site.key == defaultKey});
    }
    return rows;
}

void RecentsView::openInNewWindow(const QString& key)
{
    // The list may have changed since the row was drawn.
    const QList<SiteLocation> recents = Recents::locations(m_recentsJSON->value(), OwnSitesStore::catalog());
    const auto found = std::find_if(recents.begin(), recents.end(), [&key](const SiteLocation& location) {
        return location.site.key == key;
    });
    // A key that has left the list meanwhile queues nothing and opens nothing.
    if (found == recents.end())
        return;
    // The callback takes only a WindowId, so the site has to travel through the pending keys, and
    // it must be queued before the call for a window opened by that call to find it.
    pendingSiteKeys().append(found->site.key);
    if (m_openWindow)
        m_openWindow(WindowId::chart);
}

void RecentsView::makeDefault(const QString& key)
{
    m_defaultSiteKey->setValue(key);
}

void RecentsView::remove(const QString& key)
{
    // Starts from the stored keys, not from the rows shown, so a recent without a row stays
    // stored. With keys A, B, C, removing B writes back A, C.
    m_recentsJSON->setValue(Recents::json(Recents::removing(key, Recents::keys(m_recentsJSON->value()))));
}

void RecentsView::clearAll()
{
    m_recentsJSON->setValue(SettingsDefaults::recentSites);
}

void RecentsView::addOwnSiteItems(const QString& key, QMenu* menu)
{
    // Read from the store on each call, so the menu goes by the sites stored now.
    const auto stored = OwnSitesStore::read(*AppGroup::defaults());
    const bool own = std::any_of(stored.sites.cbegin(), stored.sites.cend(),
                                 [&key](const OwnSite& site) { return site.key == key; });
    if (!own)
        return;
    menu->addSeparator();
    QAction* edit = menu->addAction(tr("Edit My Site…"));
    edit->setObjectName(u"recentsMenuEditOwnSiteAction"_s);
    // The key is captured by value, because the action can be triggered after the reference passed
    // in has ended.
    connect(edit, &QAction::triggered, this, [this, key] { OwnSitesWindow::openForm(this, key); });
    QAction* remove = menu->addAction(tr("Remove from My Sites…"));
    remove->setObjectName(u"recentsMenuRemoveOwnSiteAction"_s);
    connect(remove, &QAction::triggered, this, [this, key] { OwnSitesWindow::askToRemove(this, key); });
}

void RecentsView::showRows()
{
    m_list->setRows(rows());
}

} // namespace NightcastMonitor
