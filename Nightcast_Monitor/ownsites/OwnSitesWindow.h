#pragma once

#include "NightcastKit/sites/OwnSites.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QWidget>
#include <optional>
#include <variant>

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
    // Imports `path`: the file is read and checked on another thread, under a progress dialog that can
    // cancel it, and the sites are added once it is done. The outcome is shown in a message box and
    // announced by importFinished; a cancelled import changes nothing and announces an empty message.
    // One import runs at a time: while it does, another is ignored and chooseImport asks for no file.
    void importFile(const QString& path);
    bool isImporting() const { return m_importing; }

    // Forms and questions for other windows (the recents window's context menu) go through these too.
    static void openForm(QWidget* parent, const std::optional<QString>& key);
    static void askToRemove(QWidget* parent, const QString& key);
    // Every window reading the own sites through a SharedSetting redraws after a write.
    static void announceWrite();

signals:
    void importFinished(const QString& message);

private:
    void showSites();
    void finishImport(const std::variant<QList<NightcastKit::OwnSite>, QString>& read, const QString& path);
    std::optional<QString> selectedKey() const;

    SharedSetting<QString>* m_stored;
    QListWidget* m_list;
    QLabel* m_problem;
    QPushButton* m_edit;
    QPushButton* m_remove;
    QPushButton* m_import;
    bool m_importing = false;
};

} // namespace NightcastMonitor
