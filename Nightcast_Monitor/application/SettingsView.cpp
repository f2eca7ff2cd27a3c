/*
 * Builds the Settings form and keeps its controls in step with the stored values in both
 * directions. The constructor makes the settings objects and controls, the build functions fill
 * and wire them, and the show functions then select what is stored. In the display box a user's
 * choice runs from control to store, and a change in the store comes back through a show function
 * that sets the control with its signals blocked. The width is fixed, so only the height is
 * refitted when the content changes.
 */
#include "Nightcast_Monitor/application/SettingsView.h"

#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "Nightcast_Monitor/application/ManualPositionSettings.h"
#include "Nightcast_Monitor/application/ServiceSettingsSection.h"
#include "Nightcast_Monitor/application/SettingsNote.h"
#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "Nightcast_Monitor/commands/AppCommandTable.h"
#include "Nightcast_Monitor/commands/AppearanceChoice.h"
#include "Nightcast_Monitor/commands/MenuTitles.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// Selects the entry whose data is `value`; a stored value that is not offered selects nothing.
void selectData(QComboBox* combo, const QVariant& value)
{
    const QSignalBlocker blocker(combo);
    // findData gives -1 for a value not in the list, and setCurrentIndex(-1) clears the selection;
    // showRefreshHours tests for that -1 afterwards.
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

// m_sitePicker is built from m_defaultSiteKey->binding(), so the setting has to stay declared
// before it in the class: members are initialised in declaration order, whatever the order here.
// The controls start without a parent and become children of their group box through its layout.
SettingsView::SettingsView(OpenWindow openWindow, QWidget* parent)
    : QWidget(parent)
    , m_openWindow(std::move(openWindow))
    , m_defaultSiteKey(new SharedSetting(SharedSettingsTable::siteKey, this))
    , m_refreshHours(new SharedSetting(SharedSettingsTable::refreshHours, this))
    , m_unitsPreference(new SharedSetting(SharedSettingsTable::unitsPreference, this))
    , m_keepOfflineCharts(new SharedSetting(SharedSettingsTable::keepOfflineCharts, this))
    , m_sitePicker(new SitePickerView(m_defaultSiteKey->binding(), OwnSitesStore::catalog()))
    , m_manageRecentsButton(new QPushButton(tr("Manage &Recents…")))
    , m_appearanceCombo(new QComboBox)
    , m_unitsCombo(new QComboBox)
    , m_refreshCombo(new QComboBox)
    , m_keepOfflineCheck(new QCheckBox(tr("&Keep the last chart for offline use")))
{
    setObjectName(u"settingsWindow"_s);
    setWindowTitle(tr("Settings"));
    OwlcrestUI::SideWindow::setUp(this, OwlcrestUI::SideWindow::Maximize::refused);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildDefaultSiteSection());
    layout->addWidget(buildDisplaySection());
    layout->addWidget(buildServiceSection());
    layout->addWidget(new ManualPositionSettings(this));
    layout->addStretch();

    // The build functions have filled the lists by now, so the stored values can be found in them.
    // Until here the combo boxes stand on their first entry, which Qt selects when an empty list
    // gets an item.
    showAppearance();
    showUnits();
    showRefreshHours();
    showKeepOfflineCharts();
    setFixedWidth(formWidth);
    fitHeight();
}

QWidget* SettingsView::buildDefaultSiteSection()
{
    m_manageRecentsButton->setObjectName(u"manageRecentsButton"_s);

    auto* siteBox = new QGroupBox(tr("Default site"));
    siteBox->setObjectName(u"defaultSiteSection"_s);
    auto* siteLayout = new QVBoxLayout(siteBox);
    siteLayout->addWidget(m_sitePicker);
    siteLayout->addWidget(makeSettingsNote(defaultSiteNote(), u"defaultSiteNote"_s, siteBox));
    siteLayout->addWidget(m_manageRecentsButton, 0, Qt::AlignLeading);

    // A site added or removed elsewhere is offered, or no longer, at once.
    auto* ownSites = new SharedSetting(SharedSettingsTable::ownSites, this);
    // The setting object serves only as a signal that the own sites changed; the new catalog is
    // read from OwnSitesStore, the same source the constructor used.
    connect(ownSites, &SharedSettingBase::valueChanged, this,
            [this] { m_sitePicker->setCatalog(OwnSitesStore::catalog()); });
    connect(m_manageRecentsButton, &QPushButton::clicked, this, [this] {
        if (m_openWindow)
            m_openWindow(WindowId::recents);
    });
    return siteBox;
}

// Entries carry the value to be stored as item data beside their label, so selecting and saving
// work on raw values and a translated label never reaches the store.
QWidget* SettingsView::buildDisplaySection()
{
    m_appearanceCombo->setObjectName(u"appearanceCombo"_s);
    m_unitsCombo->setObjectName(u"unitsCombo"_s);
    // The same words as View > Appearance.
    const AppCommandTable commands = AppCommandTable::make();
    // One index walks both lists, so commands.appearance must keep the order of
    // allAppearanceSettings and be at least as long; otherwise an entry would pair one setting's
    // title with another's value.
    for (std::size_t i = 0; i < OwlcrestUI::allAppearanceSettings.size(); ++i)
        m_appearanceCombo->addItem(plainTitle(commands.appearance[i].menuTitle),
                                   OwlcrestUI::Appearance::rawValue(OwlcrestUI::allAppearanceSettings[i]));
    m_refreshCombo->setObjectName(u"refreshHoursCombo"_s);
    m_keepOfflineCheck->setObjectName(u"keepOfflineChartsCheck"_s);
    for (const UnitsPreference preference : UnitsPreference::allCases())
        m_unitsCombo->addItem(preference.label(), preference.rawValue());
    for (const int hours : ChartRefresh::hourChoices)
        m_refreshCombo->addItem(refreshChoiceText(hours), hours);

    auto* displayBox = new QGroupBox(tr("Display"));
    displayBox->setObjectName(u"displaySection"_s);
    auto* displayLayout = new QVBoxLayout(displayBox);
    auto* displayForm = new QFormLayout;
    displayForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Every letter of "Appearance" belongs to another control here.
    displayForm->addRow(tr("&Theme"), m_appearanceCombo);
    displayForm->addRow(tr("&Units in chart key"), m_unitsCombo);
    displayForm->addRow(tr("Refresh &every"), m_refreshCombo);
    displayLayout->addLayout(displayForm);
    displayLayout->addWidget(makeSettingsNote(refreshNote(), u"refreshNote"_s, displayBox));
    displayLayout->addWidget(m_keepOfflineCheck);
    connectDisplaySection();
    return displayBox;
}

// activated and clicked report only what the user does, unlike currentIndexChanged and toggled, so
// the show functions can set a control without writing the value back. The valueChanged
// connections and the appearance notifier carry changes the other way.
void SettingsView::connectDisplaySection()
{
    connect(m_appearanceCombo, &QComboBox::activated, this, [this](int index) {
        const auto setting =
            OwlcrestUI::Appearance::fromRawValue(m_appearanceCombo->itemData(index).toString());
        if (setting)
            AppearanceChoice::choose(*setting);
    });
    connect(&OwlcrestUI::Appearance::Notifier::instance(), &OwlcrestUI::Appearance::Notifier::changed, this,
            &SettingsView::showAppearance);
    connect(m_unitsCombo, &QComboBox::activated, this, [this](int index) {
        // A raw value that fromRawValue does not know is stored as the default units rather than
        // leaving the setting alone.
        m_unitsPreference->setValue(UnitsPreference::fromRawValue(m_unitsCombo->itemData(index).toString())
                                        .value_or(SettingsDefaults::unitsPreference));
    });
    connect(m_refreshCombo, &QComboBox::activated, this,
            [this](int index) { m_refreshHours->setValue(m_refreshCombo->itemData(index).toInt()); });
    // Only a click arrives here, so a change made elsewhere reaches the check box through
    // showKeepOfflineCharts without deleting charts from this window.
    connect(m_keepOfflineCheck, &QCheckBox::clicked, this, [this](bool keep) {
        m_keepOfflineCharts->setValue(keep);
        // Off means no chart stays on disk, not just that no new one is written.
        if (!keep)
            ChartStore().removeAll();
    });
    connect(m_unitsPreference, &SharedSettingBase::valueChanged, this, &SettingsView::showUnits);
    connect(m_keepOfflineCharts, &SharedSettingBase::valueChanged, this,
            &SettingsView::showKeepOfflineCharts);
    connect(m_refreshHours, &SharedSettingBase::valueChanged, this, &SettingsView::showRefreshHours);
}

QWidget* SettingsView::buildServiceSection()
{
    auto* serviceSection = new ServiceSettingsSection;
    // The window's height is fixed, so it would not grow by itself when this section needs more
    // room.
    connect(serviceSection, &ServiceSettingsSection::heightChanged, this, &SettingsView::fitHeight);
    return serviceSection;
}

SettingsView::~SettingsView() = default;

QString SettingsView::defaultSiteNote()
{
    return tr("New windows start on this site, and so do widgets with no site chosen. Each window can "
              "switch to a different one.");
}

QString SettingsView::refreshNote()
{
    return tr("The charts themselves are only updated twice a day. For most purposes, refreshing every 24 "
              "hours is perfectly adequate for planning, and it is kinder to Nightcast Chart's bandwidth. "
              "To get the latest chart right now, choose %1.")
        .arg(menuReference(MenuTitles::view(), ChartCommandTable::make().reload));
}

QString SettingsView::refreshChoiceText(int hours)
{
    const QString number = QLocale().toString(hours);
    return hours == 24 ? tr("%1 hours (recommended)").arg(number) : tr("%1 hours").arg(number);
}

bool SettingsView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A text that changed inside (the location failure under "Use My Location") may need more lines.
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

QString SettingsView::unlistedRefreshText(int hours)
{
    return tr("Every %1 hours (set elsewhere)").arg(QLocale().toString(hours));
}

void SettingsView::showEvent(QShowEvent* event)
{
    // The constructor measured the form before it was shown; fonts and style may settle only now,
    // so it is measured again. Reopening the window comes through here too and puts the focus back
    // on the button.
    QWidget::showEvent(event);
    fitHeight();
    // Not in the first box, where one stray key would change the default site and every window that
    // follows it: on the first control that changes no setting, and says what it does. Tab goes on from
    // there, Shift+Tab back to the site.
    m_manageRecentsButton->setFocus(Qt::OtherFocusReason);
}

void SettingsView::showAppearance()
{
    selectData(m_appearanceCombo, OwlcrestUI::Appearance::rawValue(OwlcrestUI::Appearance::stored()));
}

// The raw stored text is looked up first: one that matches no entry gives index -1 and an empty
// box. value() supplies the choice only when nothing is stored as text.
void SettingsView::showUnits()
{
    // A text another version wrote is shown as no choice, not as the default it reads as.
    selectData(m_unitsCombo, NightcastSupport::storedText(m_unitsPreference->storedValue())
                                 .value_or(m_unitsPreference->value().rawValue()));
}

void SettingsView::showRefreshHours()
{
    // value() steps in only when the stored entry does not read as an integer. With 7 stored and
    // not among the choices, no entry is selected and the box reads "Every 7 hours (set
    // elsewhere)"; a listed value empties the placeholder again. The selection must come first,
    // since the placeholder depends on the index it leaves.
    const int hours = storedInteger(m_refreshHours->storedValue()).value_or(m_refreshHours->value());
    selectData(m_refreshCombo, hours);
    // A value set elsewhere (another version, a script) is shown as what it is, not as a blank box; the
    // list still offers only the usual choices.
    m_refreshCombo->setPlaceholderText(m_refreshCombo->currentIndex() < 0 ? unlistedRefreshText(hours)
                                                                          : QString());
}

void SettingsView::showKeepOfflineCharts()
{
    const QSignalBlocker blocker(m_keepOfflineCheck);
    m_keepOfflineCheck->setChecked(m_keepOfflineCharts->value());
}

void SettingsView::fitHeight()
{
    // As tall as the wrapped notes need at the fixed width, and no taller.
    const int height = layout()->totalHeightForWidth(formWidth);
    // setFixedHeight sets minimum and maximum together, so when both equal the new height there is
    // nothing to do. event() calls this on each layout request, and setting the limits anew can
    // itself ask for another layout.
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

} // namespace NightcastMonitor
