#pragma once

#include "NightcastKit/sites/OwnSites.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace NightcastMonitor {

// "Add Site…" and editing one of the user's own sites: name, region, position (decimal degrees or degrees,
// minutes and seconds), units and the chart service's key. Saving checks everything first and says what
// is wrong beside the form, keeping it open; a saved site goes into the shared store, so every window,
// the picker and the widget see it.
class OwnSiteForm : public QDialog
{
    Q_OBJECT

public:
    // Empty for a new site.
    explicit OwnSiteForm(std::optional<NightcastKit::OwnSite> editing = std::nullopt,
                         QWidget* parent = nullptr);

    NightcastKit::OwnSites::FormInput input() const;
    // The message shown about the last attempt to save; empty when there is none.
    QString errorText() const;

    // Validates and stores; closes the form on success.
    void save();

private:
    void showError(const QString& message, QWidget* field);

    std::optional<NightcastKit::OwnSite> m_editing;
    QLineEdit* m_name;
    QLineEdit* m_region;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QComboBox* m_units;
    QLineEdit* m_key;
    QLabel* m_error;
};

} // namespace NightcastMonitor
