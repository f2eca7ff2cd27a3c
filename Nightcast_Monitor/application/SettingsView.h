#pragma once

#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace NightcastMonitor {

class SitePickerView;

// The settings window: the default site, the key's units, the refresh interval and whether the last
// chart of each site is kept for offline use. Every change goes
// straight into the shared store, with nothing to apply or cancel, so the chart windows follow at once
// and the widget at its next update. Its controls follow the store too, whoever writes it.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 420;

    // `openWindow` opens a window of the application by its identifier ("Manage Recents…" asks for
    // "recents").
    explicit SettingsView(std::function<void(const QString&)> openWindow, QWidget* parent = nullptr);
    ~SettingsView() override;

    static QString defaultSiteNote();
    static QString refreshNote();
    // "12 hours", "24 hours (recommended)".
    static QString refreshChoiceText(int hours);
    // A stored interval that is none of the choices: "Every 7 hours (set elsewhere)".
    static QString unlistedRefreshText(int hours);

    SitePickerView* sitePicker() const { return m_sitePicker; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showUnits();
    void showRefreshHours();
    void showKeepOfflineCharts();
    void fitHeight();

    std::function<void(const QString&)> m_openWindow;
    SharedSetting<QString>* m_defaultSiteKey;
    SharedSetting<int>* m_refreshHours;
    SharedSetting<NightcastKit::UnitsPreference>* m_unitsPreference;
    SharedSetting<bool>* m_keepOfflineCharts;

    SitePickerView* m_sitePicker;
    QPushButton* m_manageRecentsButton;
    QComboBox* m_unitsCombo;
    QComboBox* m_refreshCombo;
    QCheckBox* m_keepOfflineCheck;
};

} // namespace NightcastMonitor
