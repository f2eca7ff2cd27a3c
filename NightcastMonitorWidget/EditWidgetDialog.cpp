/*
 * Builds the dialog and keeps the chosen site in m_site, apart from the list that displays it.
 * Typing in the search field rebuilds the list through fillSites(), and a change of the current
 * row updates m_site. configuration() then combines m_site with the check box, so it can be read
 * whatever the list shows at that moment.
 */
#include "NightcastMonitorWidget/EditWidgetDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

constexpr int siteIdRole = Qt::UserRole;
constexpr int siteNameRole = Qt::UserRole + 1;

} // namespace

EditWidgetDialog::EditWidgetDialog(ChartConfigurationIntent configuration, QWidget* parent)
    : QDialog(parent)
    , m_initial(configuration)
    , m_site(configuration.site)
{
    setObjectName(u"editWidgetDialog"_s);
    setWindowTitle(ChartConfigurationIntent::title());
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    auto* siteLabel = new QLabel(ChartConfigurationIntent::siteTitle(), this);
    layout->addWidget(siteLabel);

    m_search = new QLineEdit(this);
    m_search->setObjectName(u"siteSearchField"_s);
    m_search->setPlaceholderText(tr("Search"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    m_sites = new QListWidget(this);
    m_sites->setObjectName(u"siteList"_s);
    m_sites->setMinimumHeight(220);
    siteLabel->setBuddy(m_search);
    layout->addWidget(m_sites);

    m_showKey = new QCheckBox(ChartConfigurationIntent::showKeyTitle(), this);
    m_showKey->setObjectName(u"showKeyCheckBox"_s);
    m_showKey->setChecked(configuration.showKey);
    layout->addWidget(m_showKey);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(u"editWidgetButtons"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &EditWidgetDialog::fillSites);
    // No current item means no new choice, so m_site stays. An empty id marks the "Default site"
    // row, which is stored as no site at all.
    connect(m_sites, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item)
            return;
        const QString id = item->data(siteIdRole).toString();
        if (id.isEmpty())
            m_site.reset();
        else
            m_site = SiteEntity{id, item->data(siteNameRole).toString()};
    });
    // Called by hand because the search field has not changed yet, so textChanged has not filled
    // the list.
    fillSites();
}

ChartConfigurationIntent EditWidgetDialog::configuration() const
{
    return ChartConfigurationIntent{m_site, m_showKey->isChecked()};
}

void EditWidgetDialog::fillSites()
{
    const QString text = m_search->text();
    QList<SiteEntity> sites;
    // Text of spaces alone counts as no search and brings the suggestions back.
    if (text.trimmed().isEmpty()) {
        sites = m_query.suggestedEntities();
        // A site chosen earlier stays on offer even when it is no longer among the suggestions.
        const auto initial = m_initial.site;
        if (initial && std::none_of(sites.cbegin(), sites.cend(),
                                    [&](const SiteEntity& site) { return site.id == initial->id; }))
            sites.prepend(*initial);
    } else {
        sites = m_query.entitiesMatching(text);
    }

    // Clearing and refilling move the current row; without the blocker those signals would reach
    // the handler above and overwrite m_site.
    const QSignalBlocker blocker(m_sites);
    m_sites->clear();
    auto* defaultItem = new QListWidgetItem(tr("Default site"), m_sites);
    defaultItem->setData(siteIdRole, QString());
    if (!m_site)
        m_sites->setCurrentItem(defaultItem);
    for (const auto& site : sites) {
        auto* item = new QListWidgetItem(site.displayTitle(), m_sites);
        item->setData(siteIdRole, site.id);
        item->setData(siteNameRole, site.name);
        // When the chosen site is not in the results, no row is selected here and m_site keeps it.
        // Choosing A and then searching for something that finds only B still leaves A in
        // configuration() until another row becomes current.
        if (m_site && m_site->id == site.id)
            m_sites->setCurrentItem(item);
    }
}

} // namespace NightcastMonitorWidget
