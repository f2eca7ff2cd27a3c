#pragma once

#include "OwlcrestLib/OwlcrestUI/recents/RecentsRecords.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace OwlcrestUI {

// What a RecentsList does with the host's data. An empty add, edit or makeDefault hides its button and
// menu item; the others are always offered. Each member has an initializer, so a host names only the
// actions it has.
struct RecentsListActions
{
    std::function<void()> add = {};
    std::function<void(const QString&)> edit = {};
    std::function<void(const QString&)> use = {};
    std::function<void(const QString&)> makeDefault = {};
    std::function<void(const QString&)> remove = {};
    std::function<void()> clearAll = {};
    // Adds the host's own items to the end of a row's context menu, for the rows that have any.
    std::function<void(const QString&, QMenu*)> extendMenu = {};
};

// How a RecentsList shows its rows; like the actions, a host names only what it sets.
struct RecentsListOptions
{
    RecentsPrimaryAction primaryAction = RecentsPrimaryAction::use;
    RecentsSubtitleStyle subtitleStyle = RecentsSubtitleStyle::coordinates;
    QString clearMessage = {}; // the clear-all confirmation's explanation
    std::optional<QLocale> locale = std::nullopt;
    // Content above the rows, owned by the list from then on; it keeps the list shown even without rows.
    QWidget* leading = nullptr;
};

// The content of a recents management window: a toolbar (add, remove selected, clear all after a
// confirmation), a single-selection list of rows with their badges, buttons and context menu, and an
// empty state when there is nothing to show. The host calls setRows after every change of its data; the
// selection survives a rebuild while its row is still there.
class RecentsList : public QWidget
{
    Q_OBJECT

public:
    RecentsList(QList<RecentsRow> rows, RecentsListOptions options, RecentsListActions actions,
                QWidget* parent = nullptr);
    ~RecentsList() override;

    void setRows(QList<RecentsRow> rows);
    const QList<RecentsRow>& rows() const { return m_rows; }
    void setClearMessage(const QString& message) { m_clearMessage = message; }
    bool hasLeading() const { return m_leading != nullptr; }

    // The selected row's id; setting an id no row has clears the selection.
    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& id);

    // True while the clear-all confirmation is shown.
    bool isConfirmingClear() const { return m_clearDialog != nullptr; }

    // Removes the selected row (the Delete key does the same); a host may put it in its Edit menu.
    QAction* deleteAction() const { return m_deleteAction; }
    // The list's own toolbar; a QMainWindow host may move it into its toolbar area with addToolBar.
    QToolBar* toolBar() const { return m_toolBar; }

    // The row's context menu, a new menu owned by `parent`; null for an unknown id.
    QMenu* contextMenuFor(const QString& id, QWidget* parent);
    // The widget showing the row, null for an unknown id.
    QWidget* rowView(const QString& id) const;

Q_SIGNALS:
    void selectionChanged();
    void confirmingClearChanged(bool confirming);

protected:
    bool event(QEvent* event) override;

private:
    // The toolbar's buttons and the Delete key, then the list's own settings and leading content.
    void buildToolBar();
    void buildList();

    void rebuild();
    void syncSelectionFromList();
    void paintSelection();
    void storeSelection(const std::optional<QString>& id);
    void updateButtons();
    void removeOne(const QString& id);
    void removeSelected();
    void confirmClear();
    void showContextMenu(const QString& id, const QPoint& globalPos);

    QList<RecentsRow> m_rows;
    RecentsWording m_wording;
    RecentsSubtitleStyle m_subtitleStyle;
    QString m_clearMessage;
    std::optional<QLocale> m_locale;
    RecentsListActions m_actions;
    QWidget* m_leading;

    std::optional<QString> m_selection;
    QPointer<QWidget> m_clearDialog; // the open confirmation
    bool m_rebuilding = false;

    QToolBar* m_toolBar;
    QAction* m_addAction = nullptr;
    QAction* m_removeAction;
    QAction* m_clearAction;
    QAction* m_deleteAction;
    QStackedWidget* m_stack;
    QWidget* m_emptyState;
    QListWidget* m_list;
    QHash<QString, QListWidgetItem*> m_rowItems;
};

} // namespace OwlcrestUI
