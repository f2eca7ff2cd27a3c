#pragma once

#include "Nightcast_Monitor/commands/WindowId.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace NightcastMonitor {

class SitePickerView;

// The settings window: the default site, the appearance, the key's units, the refresh interval and
// whether the last chart of each site is kept for offline use. Every change goes straight into the store
// (the appearance into the application's, the rest into the shared one), with nothing to apply or
// cancel, so the windows follow at once and the widget at its next update. Its controls follow the
// stores too, whoever writes them.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 420;

    // `openWindow` opens another window of the application ("Manage Recents…" asks for the recents).
    explicit SettingsView(OpenWindow openWindow, QWidget* parent = nullptr);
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
    // The window's group boxes, top to bottom; each wires its own controls.
    QWidget* buildDefaultSiteSection();
    QWidget* buildDisplaySection();
    void connectDisplaySection();
    QWidget* buildServiceSection();

    void showAppearance();
    void showUnits();
    void showRefreshHours();
    void showKeepOfflineCharts();
    void fitHeight();

    OpenWindow m_openWindow;
    SharedSetting<QString>* m_defaultSiteKey;
    SharedSetting<int>* m_refreshHours;
    SharedSetting<NightcastKit::UnitsPreference>* m_unitsPreference;
    SharedSetting<bool>* m_keepOfflineCharts;

    SitePickerView* m_sitePicker;
    QPushButton* m_manageRecentsButton;
    QComboBox* m_appearanceCombo;
    QComboBox* m_unitsCombo;
    QComboBox* m_refreshCombo;
    QCheckBox* m_keepOfflineCheck;
};

} // namespace NightcastMonitor
