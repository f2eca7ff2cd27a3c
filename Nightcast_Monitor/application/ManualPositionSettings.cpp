/*
 * Lets the user enter a fixed position and keeps the shared settings in step with the fields. The
 * constructor fills them through showStored(); from then on a toggled box or a finished edit runs
 * store(), which reads all the fields again and either writes a complete position or removes the
 * stored one. A half-valid pair is therefore never stored.
 */
#include "Nightcast_Monitor/application/ManualPositionSettings.h"

#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/ManualPosition.h"
#include "NightcastKit/sites/OwnSites.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace NightcastMonitor {

ManualPositionSettings::ManualPositionSettings(QWidget* parent)
    : QGroupBox(tr("Location"), parent)
    , m_use(new QCheckBox(useText(), this))
    , m_latitude(new QLineEdit(this))
    , m_longitude(new QLineEdit(this))
    , m_problem(new QLabel(this))
{
    setObjectName(u"manualPositionSection"_s);
    m_use->setObjectName(u"manualPositionCheck"_s);
    m_latitude->setObjectName(u"manualLatitude"_s);
    m_longitude->setObjectName(u"manualLongitude"_s);
    m_latitude->setPlaceholderText(tr("44.98 or 44°58'48\" N"));
    m_longitude->setPlaceholderText(tr("-93.27 or 93°16'12\" W"));
    m_problem->setObjectName(u"manualPositionProblem"_s);
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(tr("L&atitude"), m_latitude);
    fields->addRow(tr("Lo&ngitude"), m_longitude);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_use);
    layout->addLayout(fields);
    layout->addWidget(m_problem);

    // Comes before the connections, so showing the stored position does not write it back.
    showStored();
    connect(m_use, &QCheckBox::toggled, this, &ManualPositionSettings::store);
    connect(m_latitude, &QLineEdit::editingFinished, this, &ManualPositionSettings::store);
    connect(m_longitude, &QLineEdit::editingFinished, this, &ManualPositionSettings::store);
}

QString ManualPositionSettings::useText()
{
    return tr("Use this &position instead of the location service");
}

QString ManualPositionSettings::problemText() const
{
    // isHidden() and not isVisible(), which would also be false for a problem in a window that is
    // not on screen yet.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void ManualPositionSettings::store()
{
    m_latitude->setEnabled(m_use->isChecked());
    m_longitude->setEnabled(m_use->isChecked());
    const auto settings = AppGroup::standardStore();
    // The fields keep their text when the box is unticked, so ticking it again reads the same
    // position back.
    if (!m_use->isChecked()) {
        m_problem->hide();
        ManualPosition::store(*settings, std::nullopt);
        return;
    }
    const auto latitude = OwnSites::parseCoordinate(m_latitude->text(), OwnSites::Axis::latitude);
    const auto longitude = OwnSites::parseCoordinate(m_longitude->text(), OwnSites::Axis::longitude);
    const QString* problem = std::get_if<QString>(&latitude);
    if (!problem)
        problem = std::get_if<QString>(&longitude);
    // Only the first problem is shown, the latitude's before the longitude's. A position stored
    // earlier is removed too, so a mistyped edit does not leave the old one in use.
    if (problem) {
        // Until both fields read, the location service goes on answering.
        m_problem->setText(*problem);
        m_problem->show();
        ManualPosition::store(*settings, std::nullopt);
        return;
    }
    m_problem->hide();
    ManualPosition::store(*settings,
                          ManualPosition::Position{std::get<double>(latitude), std::get<double>(longitude)});
}

void ManualPositionSettings::showStored()
{
    const auto position = ManualPosition::stored(*AppGroup::standardStore());
    // With store() connected, setChecked() would otherwise run it before the fields are filled.
    // The blocked signal is also why the fields are enabled or disabled by hand below.
    const QSignalBlocker blocker(m_use);
    m_use->setChecked(position.has_value());
    if (position) {
        // Ten significant digits without trailing zeros: -93.27 shows as typed, 44.98333333333 as
        // 44.98333333.
        m_latitude->setText(QString::number(position->latitude, 'g', 10));
        m_longitude->setText(QString::number(position->longitude, 'g', 10));
    }
    m_latitude->setEnabled(position.has_value());
    m_longitude->setEnabled(position.has_value());
}

} // namespace NightcastMonitor
