/*
 * Puts a site picker and a Done button into a dialog of fixed width whose height follows its
 * content. The constructor builds the layout and fits the height once; event fits it again after
 * the base class has handled a show or a layout request. The site key goes to the picker as a
 * binding, so closing the dialog has no value to hand back.
 */
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

SitePickerSheet::SitePickerSheet(Binding<QString> siteKey, QWidget* window, const QString& sectionTitle)
    : QDialog(window)
    , m_picker(new SitePickerView(std::move(siteKey), NightcastKit::OwnSitesStore::catalog()))
{
    setObjectName(u"sitePickerSheet"_s);
    setWindowTitle(tr("Choose Site"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);

    auto* section = new QGroupBox(sectionTitle.isEmpty() ? tr("Site for this window") : sectionTitle, this);
    auto* sectionLayout = new QVBoxLayout(section);
    // The picker was created without a parent; adding it to this layout makes it a child of the
    // group box, which then owns it.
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
    fitHeight();
}

bool SitePickerSheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The picker's status text wraps at the fixed width: the sheet grows to show all of it.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        fitHeight();
    return handled;
}

void SitePickerSheet::fitHeight()
{
    const int height = layout()->totalHeightForWidth(sheetWidth);
    // Setting a fixed height can itself cause another layout request. Skipping a height that is
    // already both minimum and maximum stops that from repeating.
    if (height > 0 && (height != minimumHeight() || height != maximumHeight()))
        setFixedHeight(height);
}

} // namespace NightcastMonitor
