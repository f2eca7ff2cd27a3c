#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "Nightcast_Monitor/siteselection/Binding.h"
#include "Nightcast_Monitor/siteselection/NearestSiteFinder.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace NightcastMonitor {

// Chooses a site for its owner: country, then region, then site, or the site nearest to the user. It edits
// the owner's site key in place, with no confirm step. The four rows have no frame of their own; the
// owner's form supplies it. Its selections and its finder are rebuilt each time it comes on screen.
class SitePickerView : public QWidget
{
    Q_OBJECT

public:
    SitePickerView(Binding<QString> siteKey, NightcastKit::Catalog catalog, QWidget* parent = nullptr);
    ~SitePickerView() override;

    const QString& countryName() const { return m_countryName; }
    const QString& regionSlug() const { return m_regionSlug; }
    QString siteKey() const { return m_siteKey.value(); }
    NearestSiteFinder& finder() const { return *m_finder; }

    // The lists the pickers offer, from the current selections.
    QList<NightcastKit::Region> regions() const;
    QList<NightcastKit::Site> sites() const;

    // Offers another catalog's countries (the user's own sites changed), keeping the selection where the
    // new catalog still has it.
    void setCatalog(NightcastKit::Catalog catalog);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void makeFinder();
    void chooseCountry(int index);
    void chooseRegion(int index);
    void chooseSite(int index);

    // Runs the reactions to whatever changed since they last ran, until nothing changes any more.
    void settle();
    void followSiteKey();
    void followCountry();
    void followRegion();
    void followFinder(const NearestSiteFinder::State& state);

    void showSelections();
    void showFinderState();

    Binding<QString> m_siteKey;
    NightcastKit::Catalog m_catalog;
    QPointer<NearestSiteFinder> m_finder;
    QString m_countryName;
    QString m_regionSlug;

    // The values the reactions last saw, so that they run on real changes only.
    QString m_seenSiteKey;
    QString m_seenCountryName;
    QString m_seenRegionSlug;
    bool m_settling = false;
    bool m_onScreen = false;

    QComboBox* m_countryCombo;
    QComboBox* m_regionCombo;
    QComboBox* m_siteCombo;
    QPushButton* m_useMyLocationButton;
    QProgressBar* m_progress;
    QLabel* m_statusLabel;
};

} // namespace NightcastMonitor
