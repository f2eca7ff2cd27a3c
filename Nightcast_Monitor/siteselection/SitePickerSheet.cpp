#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"

#include "NightcastKit/Catalog.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

SitePickerSheet::SitePickerSheet(Binding<QString> siteKey, QWidget* window)
    : QDialog(window)
    , m_picker(new SitePickerView(std::move(siteKey), NightcastKit::Catalog::bundled()))
{
    setObjectName(u"sitePickerSheet"_s);
    setWindowTitle(tr("Choose Site"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);

    auto* section = new QGroupBox(tr("Site for this window"), this);
    auto* sectionLayout = new QVBoxLayout(section);
    sectionLayout->addWidget(m_picker);

    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(u"sitePickerDoneButton"_s);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(section);
    layout->addSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    layout->addLayout(buttons);
}

} // namespace NightcastMonitor
