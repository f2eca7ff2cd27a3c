#pragma once

#include "NightcastMonitorWidget/ChartConfigurationIntent.h"
#include "NightcastMonitorWidget/SiteQuery.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace NightcastMonitorWidget {

// Edits one widget's configuration: its site, chosen from "Default site", the suggested sites or a
// search of the catalog, and whether the key is shown.
class EditWidgetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditWidgetDialog(ChartConfigurationIntent configuration, QWidget* parent = nullptr);

    // The configuration as the dialog now shows it.
    ChartConfigurationIntent configuration() const;

private:
    void fillSites();

    ChartConfigurationIntent m_initial;
    SiteQuery m_query;
    QLineEdit* m_search = nullptr;
    QListWidget* m_sites = nullptr;
    QCheckBox* m_showKey = nullptr;
    // The site chosen so far; kept while a search replaces the list.
    std::optional<SiteEntity> m_site;
};

} // namespace NightcastMonitorWidget
