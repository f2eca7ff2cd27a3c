#pragma once

#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace NightcastMonitor {

// "Manage My Sites…": the user's own sites, to add, edit, remove and import. It follows the shared
// store, so a site added from a chart window's menu shows here at once. When the stored list cannot be
// read it says so, and the list is left as it is until a change is saved.
class OwnSitesWindow : public QWidget
{
    Q_OBJECT

public:
    explicit OwnSitesWindow(QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QString problemText() const;

    // What the buttons do; `edit` and `remove` act on the site with that key. Each form or question is
    // window-modal and returns at once.
    void add();
    void edit(const QString& key);
    void remove(const QString& key);
    // Asks for a file, then imports it.
    void chooseImport();
    // Imports `path`; the outcome is shown in a message box, and returned.
    QString importFile(const QString& path);

    // Forms and questions for other windows (the recents window's context menu) go through these too.
    static void openForm(QWidget* parent, const std::optional<QString>& key);
    static void askToRemove(QWidget* parent, const QString& key);
    // Every window reading the own sites through a SharedSetting redraws after a write.
    static void announceWrite();

private:
    void showSites();
    std::optional<QString> selectedKey() const;

    SharedSetting<QString>* m_stored;
    QListWidget* m_list;
    QLabel* m_problem;
    QPushButton* m_edit;
    QPushButton* m_remove;
};

} // namespace NightcastMonitor
