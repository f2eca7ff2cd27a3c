/*
 * Keeps three dependent combo boxes, for country, region and site, in step with one site key,
 * which a nearest-site search can also set. A user's choice, an outside change of the key and a
 * found site all lead to settle. It compares the current values with the m_seen copies and runs
 * the matching follow method until nothing differs, but only while the picker is on screen.
 * showSelections then redraws the combos with their signals blocked, so that a redraw is not taken
 * for a choice. Hiding the picker clears its selections and replaces the finder.
 */
#include "Nightcast_Monitor/siteselection/SitePickerView.h"

#include "NightcastKit/catalog/CountryNames.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// The arrow drawn beside "Use My Location": filled while a request runs, outlined otherwise. Drawn here
// rather than taken from the icon theme, which has no pair of these.
QIcon locationArrowIcon(bool filled, const QColor& color)
{
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shape is given on a 16-unit grid and scaled to each size: at 24 the factor is 1.5,
        // so the tip at (14, 2) lands on (21, 3).
        painter.scale(size / 16.0, size / 16.0);
        QPen pen(color, 1.3);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawPolygon(QPolygonF{{14.0, 2.0}, {2.0, 7.4}, {8.2, 7.8}, {8.6, 14.0}});
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A red that stays readable on light and dark window backgrounds.
const QColor failureRed(0xd7, 0x00, 0x15);

} // namespace

SitePickerView::SitePickerView(Binding<QString> siteKey, Catalog catalog, QWidget* parent)
    : QWidget(parent)
    , m_siteKey(std::move(siteKey))
    , m_catalog(std::move(catalog))
    , m_seenSiteKey(m_siteKey.value())
    , m_countryCombo(new QComboBox(this))
    , m_regionCombo(new QComboBox(this))
    , m_siteCombo(new QComboBox(this))
    , m_useMyLocationButton(new QPushButton(tr("Use &My Location"), this))
    , m_progress(new QProgressBar(this))
    , m_statusLabel(new QLabel(this))
{
    m_countryCombo->setObjectName(u"sitePickerCountryCombo"_s);
    m_regionCombo->setObjectName(u"sitePickerRegionCombo"_s);
    m_siteCombo->setObjectName(u"sitePickerSiteCombo"_s);
    m_useMyLocationButton->setObjectName(u"useMyLocationButton"_s);
    m_progress->setObjectName(u"sitePickerProgress"_s);
    m_statusLabel->setObjectName(u"sitePickerStatusLabel"_s);

    // The display name is only shown; country.name travels as the item's data, and selecting and
    // looking up go by that.
    for (const Country& country : m_catalog.countries())
        m_countryCombo->addItem(NightcastKit::CountryNames::displayName(country), country.name);

    // A busy bar, kept small: it only says that a request is running.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(48, 10);
    m_progress->setAccessibleName(tr("Finding your location"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* status = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(m_progress, 0, Qt::AlignTrailing | Qt::AlignVCenter);
    statusLayout->addWidget(m_statusLabel, 1);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("&Country"), m_countryCombo);
    form->addRow(tr("&State/Province"), m_regionCombo);
    form->addRow(tr("L&ocation"), m_siteCombo);
    form->addRow(m_useMyLocationButton, status);

    // Connected after the countries were added: the first item added to an empty combo becomes
    // current, which would otherwise count as a choice.
    connect(m_countryCombo, &QComboBox::currentIndexChanged, this, &SitePickerView::chooseCountry);
    connect(m_regionCombo, &QComboBox::currentIndexChanged, this, &SitePickerView::chooseRegion);
    connect(m_siteCombo, &QComboBox::currentIndexChanged, this, &SitePickerView::chooseSite);
    // Looks m_finder up at each click, because makeFinder replaces the object during the picker's
    // life.
    connect(m_useMyLocationButton, &QPushButton::clicked, this, [this] { m_finder->locate(); });
    m_siteKey.observe(this, [this] { settle(); });

    makeFinder();
    showSelections();
}

SitePickerView::~SitePickerView() = default;

// Gives an empty list when no country has the current name, as is the case while the name is still
// blank.
QList<Region> SitePickerView::regions() const
{
    const QList<Country>& countries = m_catalog.countries();
    const auto country = std::find_if(countries.begin(), countries.end(),
                                      [this](const Country& c) { return c.name == m_countryName; });
    return country == countries.end() ? QList<Region>() : country->regions;
}

QList<Site> SitePickerView::sites() const
{
    // Held in a local so that the iterators below stay valid; regions returns its list by value.
    const QList<Region> regionList = regions();
    const auto region = std::find_if(regionList.begin(), regionList.end(),
                                     [this](const Region& r) { return r.slug == m_regionSlug; });
    return region == regionList.end() ? QList<Site>() : region->sites;
}

void SitePickerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from being minimised is not the picker coming on screen again.
    if (event->spontaneous() || m_onScreen)
        return;
    m_onScreen = true;
    // Coming on screen runs the site-key reaction once, without the key having changed.
    m_seenSiteKey = m_siteKey.value();
    // The seen key is already current, so settle does not repeat this step. It does find country
    // and region different from their blank seen copies and checks both. A key the catalog knows
    // passes unchanged; for an unknown one the first country, its first region and that region's
    // first site are taken, which writes the owner's key.
    followSiteKey();
    settle();
}

void SitePickerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_onScreen)
        return;
    // Nothing the picker chose or found is kept for its next showing.
    m_onScreen = false;
    // The seen copies are cleared together with the values, so the next showing treats country and
    // region as changed and checks them again.
    m_countryName.clear();
    m_regionSlug.clear();
    m_seenCountryName.clear();
    m_seenRegionSlug.clear();
    makeFinder();
    showSelections();
}

void SitePickerView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The arrow icon and the label colour are computed from the palette and have to be made again.
    // m_finder is null until the constructor has called makeFinder, and showFinderState needs it.
    if (event->type() == QEvent::PaletteChange && m_finder)
        showFinderState();
}

void SitePickerView::setCatalog(Catalog catalog)
{
    // An equal catalog changes nothing, so a running search and its status text survive.
    if (catalog == m_catalog)
        return;
    m_catalog = std::move(catalog);
    {
        // Clearing and refilling move the current index, which would call chooseCountry as if the
        // user had chosen.
        const QSignalBlocker blocker(m_countryCombo);
        m_countryCombo->clear();
        for (const Country& country : m_catalog.countries())
            m_countryCombo->addItem(NightcastKit::CountryNames::displayName(country), country.name);
    }
    // The old finder was built with the previous catalog. Replacing it also abandons a search in
    // progress, since its signals are disconnected.
    makeFinder();
    showSelections();
}

void SitePickerView::makeFinder()
{
    if (m_finder) {
        m_finder->disconnect(this);
        // It may be the sender of the signal being handled.
        m_finder->deleteLater();
    }
    m_finder = new NearestSiteFinder(m_catalog, this);
    connect(m_finder, &NearestSiteFinder::stateChanged, this, &SitePickerView::followFinder);
    showFinderState();
}

void SitePickerView::chooseCountry(int index)
{
    // A combo without a current item reports -1, which is no choice.
    if (index < 0)
        return;
    m_countryName = m_countryCombo->itemData(index).toString();
    settle();
}

void SitePickerView::chooseRegion(int index)
{
    if (index < 0)
        return;
    m_regionSlug = m_regionCombo->itemData(index).toString();
    settle();
}

void SitePickerView::chooseSite(int index)
{
    if (index < 0)
        return;
    const QString key = m_siteCombo->itemData(index).toString();
    // Writing the key may already run settle through the observer. The call below is made in
    // either case, and finds nothing left to do if that happened.
    if (key != m_siteKey.value())
        m_siteKey.setValue(key);
    settle();
}

void SitePickerView::settle()
{
    // A reaction that writes the site key can come back here through the binding's change signal; the
    // loop below picks that change up instead.
    if (m_settling)
        return;
    if (m_onScreen) {
        m_settling = true;
        // Each reaction runs after its value really changed and sees every change made before it; the
        // catalog's consistency makes this end after a few rounds.
        for (;;) {
            // The key is checked first because it determines country and region. Suppose the user
            // picks country B while the key names a site in A: followCountry takes B's first
            // region if the old one is not there, followRegion writes that region's first site,
            // and followSiteKey then confirms B and its region, which ends the loop. Each seen
            // copy is updated before its reaction runs, so a change made by the reaction shows up
            // in the next round.
            const QString key = m_siteKey.value();
            if (key != m_seenSiteKey) {
                m_seenSiteKey = key;
                followSiteKey();
            } else if (m_countryName != m_seenCountryName) {
                m_seenCountryName = m_countryName;
                followCountry();
            } else if (m_regionSlug != m_seenRegionSlug) {
                m_seenRegionSlug = m_regionSlug;
                followRegion();
            } else {
                break;
            }
        }
        m_settling = false;
    }
    showSelections();
}

// An unknown key moves only the country, to the first one; followCountry then replaces the region
// if that country lacks it. With an empty catalog the selection stays as it is.
void SitePickerView::followSiteKey()
{
    if (const std::optional<SiteLocation> location = m_catalog.location(m_siteKey.value())) {
        m_countryName = location->country.name;
        m_regionSlug = location->region.slug;
    } else if (!m_catalog.countries().isEmpty()) {
        m_countryName = m_catalog.countries().first().name;
    }
}

void SitePickerView::followCountry()
{
    const QList<Region> regionList = regions();
    const bool kept = std::any_of(regionList.begin(), regionList.end(),
                                  [this](const Region& region) { return region.slug == m_regionSlug; });
    // Keeping a region the country has is what preserves the one followSiteKey has just set. A
    // country without regions leaves the slug empty.
    if (!kept)
        m_regionSlug = regionList.isEmpty() ? QString() : regionList.first().slug;
}

void SitePickerView::followRegion()
{
    const QList<Site> siteList = sites();
    const QString key = m_siteKey.value();
    const bool kept =
        std::any_of(siteList.begin(), siteList.end(), [&key](const Site& site) { return site.key == key; });
    // The key is written only when its site is not in the region, so following a key that came
    // from outside does not overwrite it. A region without sites leaves the key alone.
    if (!kept && !siteList.isEmpty())
        m_siteKey.setValue(siteList.first().key);
}

void SitePickerView::followFinder(const NearestSiteFinder::State& state)
{
    showFinderState();
    // A found site that is already selected needs no write; its message is shown all the same.
    if (state.kind == NearestSiteFinder::State::Case::found && state.key != m_siteKey.value()) {
        m_siteKey.setValue(state.key);
        settle();
    }
}

void SitePickerView::showSelections()
{
    // The blockers last until the end of the method, covering the clearing, the refilling and the
    // index changes. Where findData has no match it returns -1, and that combo shows no selection.
    const QSignalBlocker countryBlocker(m_countryCombo);
    const QSignalBlocker regionBlocker(m_regionCombo);
    const QSignalBlocker siteBlocker(m_siteCombo);

    m_countryCombo->setCurrentIndex(m_countryCombo->findData(m_countryName));

    m_regionCombo->clear();
    for (const Region& region : regions())
        m_regionCombo->addItem(region.name, region.slug);
    m_regionCombo->setCurrentIndex(m_regionCombo->findData(m_regionSlug));

    m_siteCombo->clear();
    for (const Site& site : sites())
        m_siteCombo->addItem(site.name, site.key);
    m_siteCombo->setCurrentIndex(m_siteCombo->findData(m_siteKey.value()));
}

void SitePickerView::showFinderState()
{
    const NearestSiteFinder::State& state = m_finder->state();
    const bool locating = state.isLocating();

    // Disabled while a search runs, so the button cannot start a second one.
    m_useMyLocationButton->setEnabled(!locating);
    m_useMyLocationButton->setProperty("symbolName", locating ? u"location.fill"_s : u"location"_s);
    m_useMyLocationButton->setIcon(locationArrowIcon(locating, palette().color(QPalette::ButtonText)));
    m_progress->setVisible(locating);

    using Case = NearestSiteFinder::State::Case;
    const bool showsText = state.kind == Case::found || state.kind == Case::failed;
    m_statusLabel->setText(showsText ? state.message : QString());
    m_statusLabel->setVisible(showsText);
    // Starts from the label's own palette and replaces one role. The normal colour is read from
    // the picker's palette, not the label's, so the red of an earlier failure does not linger.
    QPalette labelPalette = m_statusLabel->palette();
    labelPalette.setColor(QPalette::WindowText, state.kind == Case::failed
                                                    ? failureRed
                                                    : palette().color(QPalette::PlaceholderText));
    m_statusLabel->setPalette(labelPalette);
}

} // namespace NightcastMonitor
