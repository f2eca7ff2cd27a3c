#pragma once

#include "Nightcast_Monitor/siteselection/Binding.h"

#include <QDialog>

namespace NightcastMonitor {

class SitePickerView;

// The sheet in which a chart window's own site is chosen: the site picker under "Site for this window"
// and a "Done" button. The picker edits the window's site directly, so a choice shows at once; "Done"
// only closes the sheet. Window-modal, 440 wide.
class SitePickerSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 440;

    // `sectionTitle` names what the choice is for; empty: "Site for this window".
    SitePickerSheet(Binding<QString> siteKey, QWidget* window, const QString& sectionTitle = {});

    SitePickerView* picker() const { return m_picker; }

protected:
    bool event(QEvent* event) override;

private:
    void fitHeight();

    SitePickerView* m_picker;
};

} // namespace NightcastMonitor
