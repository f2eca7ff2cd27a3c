/*
 * Shows a dialog for adding one of the user's own sites or editing an existing one, and writes the
 * result to the shared settings. The constructor builds the fields and, for an edit, fills them
 * from the site passed in. On Save, the fields are gathered as typed, checked against the bundled
 * catalog and the other own sites, and then stored. The dialog is accepted only after the store
 * reports a write. A failure at either stage puts a message under the fields and leaves the dialog
 * open with its input intact.
 */
#include "Nightcast_Monitor/ownsites/OwnSiteForm.h"

#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QLineEdit* makeField(const QString& objectName, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    return field;
}

// The width a line edit needs to show `text` whole, as its style lays the text out: a hint cut short
// ("Optional, e.g. Nort…") says nothing.
int widthShowing(const QLineEdit* field, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    // The 1000 is only a probe width: what counts is how much of it the style takes away for the
    // frame and padding. If the style left 990 for the contents and there were no text margins,
    // chrome would be 1000 - 990 + 4 = 14, and a 200 pixel text would ask for 200 + 14 + 1 = 215.
    option.rect = QRect(0, 0, 1000, field->sizeHint().height());
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    // QLineEdit keeps two pixels free on each side of its text.
    constexpr int textPadding = 2 * 2;
    const int chrome =
        option.rect.width() - contents.width() + margins.left() + margins.right() + textPadding;
    return field->fontMetrics().horizontalAdvance(text) + chrome + 1;
}

// Ten significant digits without trailing zeros, so -92.10 comes back as "-92.1"; a missing value
// gives an empty field, not a 0.
QString degreesText(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'g', 10) : QString();
}

} // namespace

OwnSiteForm::OwnSiteForm(std::optional<OwnSite> editing, QWidget* parent)
    : QDialog(parent)
    , m_editing(std::move(editing))
    , m_name(makeField(u"ownSiteName"_s, tr("Dark Sky Meadow"), this))
    , m_region(makeField(u"ownSiteRegion"_s, tr("Optional, e.g. Northern Minnesota"), this))
    , m_latitude(makeField(u"ownSiteLatitude"_s, tr("46.79 or 46°47'24\" N"), this))
    , m_longitude(makeField(u"ownSiteLongitude"_s, tr("-92.10 or 92°6'0\" W"), this))
    , m_units(new QComboBox(this))
    , m_key(makeField(u"ownSiteKey"_s, tr("The chart service's key, e.g. DarkSkyMdw"), this))
    , m_error(new QLabel(this))
{
    setObjectName(u"ownSiteForm"_s);
    setWindowTitle(m_editing ? tr("Edit Site") : tr("Add Site"));
    m_units->setObjectName(u"ownSiteUnits"_s);
    // Each entry carries its Units value as item data, which input() casts back and the prefill
    // searches for, so neither depends on the order of the entries.
    m_units->addItem(tr("Metric (C, km/h)"), int(Units::metric));
    m_units->addItem(tr("Imperial (F, mph)"), int(Units::imperial));
    m_error->setObjectName(u"ownSiteError"_s);
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    QFont bold = m_error->font();
    bold.setBold(true);
    m_error->setFont(bold);
    m_error->hide();

    for (QLineEdit* field : {m_name, m_region, m_latitude, m_longitude, m_key})
        field->setMinimumWidth(widthShowing(field, field->placeholderText()));

    auto* form = new QFormLayout;
    form->addRow(tr("Name"), m_name);
    form->addRow(tr("Region"), m_region);
    form->addRow(tr("Latitude"), m_latitude);
    form->addRow(tr("Longitude"), m_longitude);
    form->addRow(tr("Units"), m_units);
    form->addRow(tr("Site key"), m_key);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setObjectName(u"ownSiteSaveButton"_s);
    // Save leads to save() instead of straight to accept(), so a rejected entry can't close the
    // dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &OwnSiteForm::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(buttons);

    if (m_editing) {
        m_name->setText(m_editing->name);
        m_region->setText(m_editing->region);
        m_latitude->setText(degreesText(m_editing->lat));
        m_longitude->setText(degreesText(m_editing->lon));
        m_units->setCurrentIndex(m_units->findData(int(m_editing->units)));
        m_key->setText(m_editing->key);
    }
}

OwnSites::FormInput OwnSiteForm::input() const
{
    return {.name = m_name->text(),
            .region = m_region->text(),
            .latitude = m_latitude->text(),
            .longitude = m_longitude->text(),
            .units = Units(m_units->currentData().toInt()),
            .key = m_key->text()};
}

QString OwnSiteForm::errorText() const
{
    // isHidden() tells whether the label itself was hidden, so a message already set is returned
    // even while the dialog isn't on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

void OwnSiteForm::save()
{
    const auto store = AppGroup::defaults();
    // Read at the moment of saving, not when the form opened. An edited site is taken out by the
    // key it had on opening, even if another has been typed since, so it isn't checked against
    // itself.
    QList<OwnSite> others = OwnSitesStore::read(*store).sites;
    if (m_editing)
        others.removeIf([this](const OwnSite& site) { return site.key == m_editing->key; });

    const auto checked = OwnSites::validate(input(), Catalog::bundled(), others);
    if (const auto* error = std::get_if<OwnSites::FormError>(&checked)) {
        using Field = OwnSites::FormError::Field;
        QWidget* field = error->field == Field::name        ? m_name
                         : error->field == Field::region    ? m_region
                         : error->field == Field::latitude  ? m_latitude
                         : error->field == Field::longitude ? m_longitude
                                                            : m_key;
        showError(error->message, field);
        return;
    }
    // The checked site may carry a new key, so an edit also passes the one it had before; a new
    // site passes none.
    const auto result = OwnSitesStore::save(*store, std::get<OwnSite>(checked),
                                            m_editing ? std::optional(m_editing->key) : std::nullopt);
    if (!result.written) {
        showError(result.error.value_or(QString()), m_name);
        return;
    }
    OwnSitesWindow::announceWrite();
    accept();
}

void OwnSiteForm::showError(const QString& message, QWidget* field)
{
    m_error->setText(message);
    m_error->show();
    field->setFocus();
    // With the old text selected, typing replaces it at once; a widget that isn't a line edit just
    // gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

} // namespace NightcastMonitor
