/*
 * Shows the host's rows as widgets laid over the items of a QListWidget and passes what the user
 * does to them back through callbacks keyed by row id. Data flows one way: setRows replaces m_rows
 * and rebuild makes the items, row widgets and id map anew, while a removal or clear is only
 * reported to the host, whose next setRows makes it visible. A press on a row goes through
 * setSelection to the list, whose selection signal leads back to storeSelection, the one place
 * where m_selection changes. The toolbar and list must be built before the first rebuild, which
 * uses both.
 */
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"

#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/recents/Badges.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsStyle.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

namespace {

// The leading content and the hint line are items without this data, so reading it from them gives
// an invalid QVariant, which counts as no selection.
constexpr int idRole = Qt::UserRole;

// Invoking an empty std::function throws, so an action the host left out is skipped here and its
// button or menu item does nothing.
void call(const std::function<void(const QString&)>& action, const QString& id)
{
    if (action)
        action(id);
}

// The button shows only an icon, so the help text doubles as its accessible name. The action is
// stored in a connection whose context is the button itself, and so goes away with it.
QToolButton* rowButton(const QString& objectName, const QString& symbol, const QString& help,
                       std::function<void()> action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(RecentsStyle::symbol(symbol));
    button->setToolTip(help);
    button->setAccessibleName(help);
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

// One row: title and subtitle, badges, then the use, edit and remove buttons. The whole row answers a
// press (select), a double click (use) and a context menu.
class RecentsRowView : public QWidget
{
public:
    // Everything except edit must be set, because the row invokes the callbacks without checking
    // them.
    struct Callbacks
    {
        std::function<void()> select;
        std::function<void()> use;
        std::function<void()> edit; // empty: no edit button
        std::function<void()> remove;
        std::function<void(const QPoint&)> contextMenu;
    };

    RecentsRowView(const RecentsRow& row, const RecentsWording& wording, RecentsSubtitleStyle subtitleStyle,
                   const std::optional<QLocale>& locale, Callbacks callbacks, QWidget* parent)
        : QWidget(parent)
        , m_callbacks(std::move(callbacks))
    {
        setObjectName(u"recentsRow"_s);
        setProperty("recentsRowId", row.id);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(row.title, this);
        title->setObjectName(u"recentsRowTitle"_s);
        // Titles are host data: with QLabel's automatic format a title such as "<b>x</b>" would be
        // rendered as markup instead of shown as typed.
        title->setTextFormat(Qt::PlainText);
        auto* subtitle = new QLabel(row.subtitle, this);
        subtitle->setObjectName(u"recentsRowSubtitle"_s);
        subtitle->setTextFormat(Qt::PlainText);
        subtitle->setFont(subtitleStyle == RecentsSubtitleStyle::coordinates ? RecentsStyle::coordinatesFont()
                                                                             : RecentsStyle::captionFont());
        Style::makeSecondary(subtitle);
        texts->addWidget(title, 0, Qt::AlignLeft);
        texts->addWidget(subtitle, 0, Qt::AlignLeft);

        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->addLayout(texts);
        // The stretch takes the spare width, which keeps badges and buttons at the right edge
        // whatever the length of the title.
        layout->addStretch(1);
        if (row.isInUse)
            layout->addWidget(new InUseBadge(locale, this), 0, Qt::AlignVCenter);
        if (row.isDefault)
            layout->addWidget(new DefaultBadge(locale, this), 0, Qt::AlignVCenter);
        layout->addWidget(rowButton(u"recentsRowUseButton"_s, wording.symbolName(), wording.rowHelp(),
                                    m_callbacks.use, this),
                          0, Qt::AlignVCenter);
        // The test must read the member: the constructor's parameter was moved from in the
        // initializer list.
        if (m_callbacks.edit)
            layout->addWidget(rowButton(u"recentsRowEditButton"_s, u"pencil"_s,
                                        uiString(u"recents.row.edit.help"_s, locale), m_callbacks.edit, this),
                              0, Qt::AlignVCenter);
        layout->addWidget(rowButton(u"recentsRowRemoveButton"_s, u"minus.circle"_s,
                                    uiString(u"recents.remove.title"_s, locale), m_callbacks.remove, this),
                          0, Qt::AlignVCenter);
    }

protected:
    // The row covers its list item, so the list does not get the press and the select callback has
    // to do its work. Accepting the event for other buttons too keeps it from travelling on to the
    // list; a right press therefore leaves the selection as it was.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_callbacks.select();
        event->accept();
    }

    // Qt delivers an ordinary press before the double click, so the row is already selected when
    // use runs. For another button the base class turns the event into a press, which
    // mousePressEvent accepts without selecting.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseDoubleClickEvent(event);
        event->accept();
        m_callbacks.use();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        event->accept();
        m_callbacks.contextMenu(event->globalPos());
    }

private:
    Callbacks m_callbacks;
};

// Builds the page that replaces the list when there are neither rows nor leading content. Equal
// stretches above and below centre it vertically; the caller still has to add it to the stack.
QWidget* makeEmptyState(const std::optional<QLocale>& locale, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"recentsEmptyState"_s);
    auto* image = new QLabel(page);
    image->setObjectName(u"recentsEmptyImage"_s);
    image->setPixmap(RecentsStyle::symbol(u"clock"_s).pixmap(44, 44));
    image->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(uiString(u"recents.empty.title"_s, locale), page);
    title->setObjectName(u"recentsEmptyTitle"_s);
    title->setFont(Style::systemFont(17, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto* hint = new QLabel(uiString(u"recents.empty.hint"_s, locale), page);
    hint->setObjectName(u"recentsEmptyHint"_s);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    Style::makeSecondary(hint);

    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(image);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addStretch(1);
    return page;
}

} // namespace

// Members are initialized in the header's declaration order, not the order written here:
// makeEmptyState needs m_locale and m_stack, so both must stay declared before m_emptyState. The
// closing rebuild needs the actions from buildToolBar, which updateButtons dereferences, and the
// leading item from buildList, which has to be item 0.
RecentsList::RecentsList(QList<RecentsRow> rows, RecentsListOptions options, RecentsListActions actions,
                         QWidget* parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
    , m_wording{options.primaryAction, options.locale}
    , m_subtitleStyle(options.subtitleStyle)
    , m_clearMessage(std::move(options.clearMessage))
    , m_locale(options.locale)
    , m_actions(std::move(actions))
    , m_leading(options.leading)
    , m_toolBar(new QToolBar(this))
    , m_stack(new QStackedWidget(this))
    , m_emptyState(makeEmptyState(m_locale, m_stack))
    , m_list(new QListWidget(m_stack))
{
    setObjectName(u"recentsListView"_s);
    setWindowTitle(uiString(u"recents.title"_s, m_locale));
    setMinimumSize(380, 240);
    new WindowSetup(u"RecentsWindow"_s, this);

    buildToolBar();
    buildList();

    m_stack->addWidget(m_emptyState);
    m_stack->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_stack, 1);

    rebuild();
}

void RecentsList::buildToolBar()
{
    m_toolBar->setObjectName(u"recentsToolBar"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    followsThemeChanges(m_toolBar);
    // Derives both object names from one stem: "recentsAdd" gives the action "recentsAddAction"
    // and its toolbar button "recentsAddButton".
    const auto addToolButton = [this](const QString& name, const QString& titleKey, const QString& symbol,
                                      const QString& helpKey) {
        QAction* action = m_toolBar->addAction(RecentsStyle::symbol(symbol), uiString(titleKey, m_locale));
        action->setObjectName(name + u"Action"_s);
        action->setToolTip(uiString(helpKey, m_locale));
        m_toolBar->widgetForAction(action)->setObjectName(name + u"Button"_s);
        return action;
    };
    // Without an add callback m_addAction stays null, so code that uses it must check first.
    if (m_actions.add) {
        m_addAction =
            addToolButton(u"recentsAdd"_s, u"recents.add.title"_s, u"plus"_s, u"recents.add.help"_s);
        connect(m_addAction, &QAction::triggered, this, [this] { m_actions.add(); });
    }
    m_removeAction =
        addToolButton(u"recentsRemove"_s, u"recents.remove.title"_s, u"minus"_s, u"recents.remove.help"_s);
    connect(m_removeAction, &QAction::triggered, this, &RecentsList::removeSelected);
    m_clearAction =
        addToolButton(u"recentsClear"_s, u"recents.clear.title"_s, u"trash"_s, u"recents.clear.help"_s);
    connect(m_clearAction, &QAction::triggered, this, &RecentsList::confirmClear);

    m_deleteAction = new QAction(uiString(u"recents.remove.title"_s, m_locale), this);
    m_deleteAction->setObjectName(u"recentsDeleteAction"_s);
    m_deleteAction->setShortcut(QKeySequence::Delete);
    // Delete acts only while the focus is in this widget or one of its children, so it does not
    // remove a row while the user works elsewhere in the host's window.
    m_deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action sits in no toolbar or menu here; adding it to the widget is what makes its
    // shortcut work.
    addAction(m_deleteAction);
    connect(m_deleteAction, &QAction::triggered, this, &RecentsList::removeSelected);
}

void RecentsList::buildList()
{
    m_list->setObjectName(u"recentsList"_s);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(false);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &RecentsList::syncSelectionFromList);
    // Taking the keyboard focus makes a row current without selecting it, and some styles paint the
    // current row much as a selected one: with nothing selected there is no current row either, and
    // the arrow keys still start at the first.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A normal selection is already in place when currentChanged arrives, so only a
                // current row that came without one gets through. The zero timer lets the running
                // event finish, and the second test spares a row that was selected in the
                // meantime. With the list as context, the timer does nothing once the list is
                // gone.
                if (current.isValid() && !m_list->selectionModel()->isSelected(current))
                    QTimer::singleShot(0, m_list, [list = m_list] {
                        if (list->selectionModel()->selectedIndexes().isEmpty())
                            list->selectionModel()->clearCurrentIndex();
                    });
            });
    if (m_leading) {
        auto* item = new QListWidgetItem(m_list);
        // Enabled but not selectable: the controls inside the leading content work, yet its item
        // cannot become the selected row.
        item->setFlags(Qt::ItemIsEnabled);
        item->setSizeHint(m_leading->sizeHint());
        m_list->setItemWidget(item, m_leading);
    }
}

RecentsList::~RecentsList()
{
    // The dialog goes with the other children after this object's members are gone: it must not call
    // back into them on its way out.
    if (m_clearDialog)
        m_clearDialog->disconnect(this);
}

// The new rows are not compared with the old ones, so even an equal list replaces the row widgets;
// pointers obtained from rowView before this call must not be kept.
void RecentsList::setRows(QList<RecentsRow> rows)
{
    m_rows = std::move(rows);
    rebuild();
}

QWidget* RecentsList::rowView(const QString& id) const
{
    QListWidgetItem* item = m_rowItems.value(id);
    return item ? m_list->itemWidget(item) : nullptr;
}

// For a known id only the list is told, and its selection signal brings the id back through
// syncSelectionFromList. An empty or unknown id clears the selection.
void RecentsList::setSelection(const std::optional<QString>& id)
{
    if (QListWidgetItem* item = id ? m_rowItems.value(*id) : nullptr) {
        m_list->setCurrentItem(item);
        return;
    }
    m_list->clearSelection();
    // Needed even after clearSelection, which signals nothing when the list has no selection.
    // Example: with "b" selected, setRows delivers only "a"; the list loses "b" while syncing is
    // off, m_selection still says "b", and this call resets it and emits selectionChanged.
    storeSelection(std::nullopt);
}

// The id is captured by value, so the menu's actions stay valid when the rows change while it is
// open. They are connected with this list as context, so a menu whose parent outlives the list no
// longer calls into it.
QMenu* RecentsList::contextMenuFor(const QString& id, QWidget* parent)
{
    const auto row =
        std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const RecentsRow& r) { return r.id == id; });
    if (row == m_rows.cend())
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"recentsRowMenu"_s);
    const auto addItem = [&](const QString& name, const QString& text, std::function<void()> action) {
        QAction* item = menu->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, std::move(action));
    };
    addItem(u"recentsMenuUseAction"_s, m_wording.menuTitle(), [this, id] { call(m_actions.use, id); });
    if (m_actions.edit)
        addItem(u"recentsMenuEditAction"_s, uiString(u"recents.menu.edit"_s, m_locale),
                [this, id] { call(m_actions.edit, id); });
    // The row that is already the default gets no such item, even when the host supplies the
    // callback.
    if (m_actions.makeDefault && !row->isDefault)
        addItem(u"recentsMenuMakeDefaultAction"_s, uiString(u"default.makeRow"_s, m_locale),
                [this, id] { call(m_actions.makeDefault, id); });
    menu->addSeparator();
    addItem(u"recentsMenuRemoveAction"_s, uiString(u"recents.remove.title"_s, m_locale),
            [this, id] { removeOne(id); });
    if (m_actions.extendMenu)
        m_actions.extendMenu(id, menu);
    return menu;
}

bool RecentsList::event(QEvent* event)
{
    // Hosted as a window's content, the list names the window.
    if (event->type() == QEvent::Show && window() != this)
        window()->setWindowTitle(windowTitle());
    return QWidget::event(event);
}

void RecentsList::rebuild()
{
    // Taking out the current item can make the list select a neighbour; the flag keeps such
    // passing changes from overwriting m_selection, which is restored at the end.
    m_rebuilding = true;
    // Removed rows' widgets are deleted later, so a row button that led here finishes its click first.
    const int first = m_leading ? 1 : 0;
    // Goes from the end so that the leading item at index 0 stays. With leading content and three
    // rows the count falls from 4 to 1 and the loop stops.
    while (m_list->count() > first)
        delete m_list->takeItem(m_list->count() - 1);
    // The map holds plain pointers to the items just deleted, so it must be emptied before the
    // next lookup.
    m_rowItems.clear();

    // Leading content keeps the list page in view, so the empty state cannot appear and a hint
    // line inside the list stands in for it.
    if (m_rows.isEmpty() && m_leading) {
        auto* item = new QListWidgetItem(m_list);
        item->setFlags(Qt::ItemIsEnabled);
        auto* hint = new QLabel(uiString(u"recents.empty.hint"_s, m_locale));
        hint->setObjectName(u"recentsHint"_s);
        hint->setFont(RecentsStyle::hintFont());
        hint->setContentsMargins(6, 4, 6, 4);
        Style::makeSecondary(hint);
        item->setSizeHint(hint->sizeHint());
        m_list->setItemWidget(item, hint);
    }
    for (const RecentsRow& row : std::as_const(m_rows)) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(idRole, row.id);
        const QString id = row.id;
        RecentsRowView::Callbacks callbacks{
            .select =
                [this, id] {
                    // Selecting comes before focusing: a list that gains focus without a current
                    // row picks one itself, which would not be the pressed row.
                    setSelection(id);
                    m_list->setFocus(Qt::MouseFocusReason);
                },
            .use = [this, id] { call(m_actions.use, id); },
            .edit =
                m_actions.edit ? std::function<void()>([this, id] { call(m_actions.edit, id); }) : nullptr,
            .remove = [this, id] { removeOne(id); },
            .contextMenu = [this, id](const QPoint& pos) { showContextMenu(id, pos); },
        };
        auto* view =
            new RecentsRowView(row, m_wording, m_subtitleStyle, m_locale, std::move(callbacks), nullptr);
        item->setSizeHint(view->sizeHint());
        m_list->setItemWidget(item, view);
        // Ids must be unique: for two rows with the same id the map keeps the later item, and
        // selecting or looking up that id reaches only that one.
        m_rowItems.insert(row.id, item);
    }
    m_rebuilding = false;

    m_stack->setCurrentWidget(m_rows.isEmpty() && !m_leading ? m_emptyState : m_list);
    // The selection outlives a rebuild only while its row is still there.
    setSelection(m_selection);
    // When the selected row survives, storeSelection sees an unchanged id and returns early, so
    // the new row widgets and the buttons have to be refreshed here.
    paintSelection();
    updateButtons();
}

void RecentsList::syncSelectionFromList()
{
    if (m_rebuilding)
        return;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const QVariant id = selected.isEmpty() ? QVariant() : selected.first()->data(idRole);
    storeSelection(id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt);
}

// The early return stops the loop between the list and setSelection and keeps selectionChanged to
// real changes. The signal comes last, so a listener finds m_selection, the row colours and the
// buttons already in agreement, even if it calls setRows.
void RecentsList::storeSelection(const std::optional<QString>& id)
{
    if (id == m_selection)
        return;
    m_selection = id;
    paintSelection();
    updateButtons();
    emit selectionChanged();
}

void RecentsList::paintSelection()
{
    // The rows are widgets over the list's items: they take the highlight's text colour themselves.
    for (auto it = m_rowItems.cbegin(); it != m_rowItems.cend(); ++it) {
        QWidget* view = m_list->itemWidget(it.value());
        if (!view)
            continue;
        // An empty m_selection equals no key, so without a selection the rows are all painted
        // plain.
        const bool selected = it.key() == m_selection;
        view->setProperty(Style::highlightedProperty, selected);
        if (selected) {
            QPalette palette = m_list->palette();
            // The inactive group is set too, so the text keeps its highlight colour when the
            // window loses focus.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::WindowText,
                                 palette.color(group, QPalette::HighlightedText));
                palette.setColor(group, QPalette::Text, palette.color(group, QPalette::HighlightedText));
            }
            view->setPalette(palette);
        } else {
            // A default-constructed palette drops the earlier override, and the row inherits its
            // parent's colours again.
            view->setPalette(QPalette());
        }
    }
}

void RecentsList::updateButtons()
{
    m_removeAction->setEnabled(m_selection.has_value());
    m_deleteAction->setEnabled(m_selection.has_value());
    m_clearAction->setEnabled(!m_rows.isEmpty());
}

void RecentsList::removeOne(const QString& id)
{
    call(m_actions.remove, id);
    if (m_selection == id)
        setSelection(std::nullopt);
}

void RecentsList::removeSelected()
{
    if (m_selection)
        removeOne(*m_selection);
}

// Opens the confirmation without blocking: the function returns at once and the answer arrives in
// the finished handler. A second trigger while the dialog is open is ignored.
void RecentsList::confirmClear()
{
    if (m_clearDialog)
        return;
    const QString title = uiString(u"recents.clear.dialog"_s, m_locale);
    auto* box = new QMessageBox(this);
    box->setObjectName(u"recentsClearDialog"_s);
    box->setWindowTitle(title);
    box->setText(title);
    // The message is read at this point, so a later setClearMessage affects the next dialog, not
    // one already open.
    box->setInformativeText(m_clearMessage);
    QPushButton* clear =
        box->addButton(uiString(u"recents.clear.title"_s, m_locale), QMessageBox::DestructiveRole);
    clear->setObjectName(u"recentsClearConfirmButton"_s);
    QPushButton* cancel =
        box->addButton(uiString(u"recents.clear.cancel"_s, m_locale), QMessageBox::RejectRole);
    cancel->setObjectName(u"recentsClearCancelButton"_s);
    // Clearing cannot be undone, so Return and Escape both keep the recents.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    SideWindow::fitTitle(box);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box, clear] {
        const bool confirmed = box->clickedButton() == clear;
        // Reset before the signal so that isConfirmingClear already returns false for its
        // listeners. The dialog is still alive here and deletes itself after closing.
        m_clearDialog = nullptr;
        emit confirmingClearChanged(false);
        if (confirmed) {
            if (m_actions.clearAll)
                m_actions.clearAll();
            setSelection(std::nullopt);
        }
    });
    // Set before the signal for the same reason: listeners must find isConfirmingClear true.
    m_clearDialog = box;
    emit confirmingClearChanged(true);
    box->open();
}

void RecentsList::showContextMenu(const QString& id, const QPoint& globalPos)
{
    QMenu* menu = contextMenuFor(id, this);
    if (!menu)
        return;
    // popup returns while the menu is still open, so the menu cannot be deleted here; it frees
    // itself on closing instead of piling up as a child of the list.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace OwlcrestUI
