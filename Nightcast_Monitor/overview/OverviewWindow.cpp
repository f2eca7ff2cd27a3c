#include "Nightcast_Monitor/overview/OverviewWindow.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/LegendView.h"
#include "Nightcast_Monitor/commands/LocationCommandTable.h"
#include "Nightcast_Monitor/commands/MenuBuilders.h"
#include "Nightcast_Monitor/overview/OverviewCell.h"
#include "Nightcast_Monitor/overview/OverviewCommandTable.h"
#include "Nightcast_Monitor/overview/OverviewGrid.h"
#include "Nightcast_Monitor/overview/OverviewPainter.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

namespace NightcastMonitor {

namespace {

// The button triggers the action instead of calling the window, so it runs the same slot as the
// menu item. Its label is copied from the action once, so the action must exist before this page
// is built.
QWidget* emptyPage(QAction* addSite, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"overviewEmptyPage"_s);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    auto* text = new QLabel(OverviewWindow::tr("No sites in this overview yet.\nAdd the sites you want to "
                                               "compare, and their charts show here side by side."),
                            page);
    text->setObjectName(u"overviewEmptyLabel"_s);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* button = new QPushButton(OwlcrestUI::Mnemonics::stripped(addSite->text()), page);
    button->setObjectName(u"emptyAddSiteButton"_s);
    QObject::connect(button, &QPushButton::clicked, addSite, &QAction::trigger);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

} // namespace

OverviewWindowState OverviewWindow::defaultState()
{
    return {.siteKeys = OverviewValues::defaultSites(sharedRecentsJSON(*AppGroup::defaults()))};
}

OverviewWindow::OverviewWindow(OverviewWindowState state, const AppActions* app, OverviewHandlers handlers,
                               QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
    , m_handlers(std::move(handlers))
    , m_refreshHours(new SharedSetting(SharedSettingsTable::refreshHours, this))
    , m_unitsPreference(new SharedSetting(SharedSettingsTable::unitsPreference, this))
    , m_defaultSiteKey(new SharedSetting(SharedSettingsTable::siteKey, this))
    , m_ownSites(new SharedSetting(SharedSettingsTable::ownSites, this))
    , m_showsKey(state.showsKey)
    , m_pages(new QStackedWidget(this))
    , m_scroll(new QScrollArea(this))
    , m_grid(new OverviewGrid)
    , m_keyTitle(new QLabel(this))
    , m_legend(new LegendView(Units::imperial, LegendLayout::designWidth, this))
    , m_ageTimer(new ChartAge::ChangeTimer(this))
{
    setObjectName(u"overviewWindow"_s);
    setWindowTitle(NightcastKit::AppIdentity::windowTitle(tr("Overview")));
    buildMenus();

    m_scroll->setObjectName(u"overviewScrollArea"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The focus goes to the cells themselves, which show it; the scroll area follows the focused one.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(m_grid);
    m_keyTitle->setObjectName(u"keyTitleLabel"_s);
    m_legend->setObjectName(u"overviewLegend"_s);
    m_legend->setFixedHeight(int(LegendLayout::height));
    m_legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The key is laid out for the width it is given, which the layout settles only once the key is on
    // screen: a window restored at its size, or a key shown again, gets no resize of its own.
    m_legend->installEventFilter(this);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_scroll, 1);
    column->addWidget(m_keyTitle);
    column->addWidget(m_legend);
    m_pages->addWidget(emptyPage(m_addSite, m_pages));
    m_pages->addWidget(content);
    setCentralWidget(m_pages);
    resize(int(3 * OverviewValues::minimumCellWidth + 2 * OverviewValues::spacing + 16), 720);

    QList<OverviewCell*> cells;
    for (const QString& key : OverviewValues::validSites(state.siteKeys))
        cells.append(makeCell(key));
    m_cells = cells;
    m_grid->setCells(m_cells);

    connect(m_unitsPreference, &SharedSettingBase::valueChanged, this, &OverviewWindow::updatePresentation);
    // An own site renamed, added or removed elsewhere is named anew, as the chart windows name it.
    connect(m_ownSites, &SharedSettingBase::valueChanged, this, [this] {
        for (OverviewCell* cell : std::as_const(m_cells))
            cell->updateName();
        updatePresentation();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* cell = qobject_cast<OverviewCell*>(now); cell && m_cells.contains(cell)) {
            m_current = cell;
            m_scroll->ensureWidgetVisible(cell, 0, 0);
        }
    });
    connect(m_refreshHours, &SharedSettingBase::valueChanged, this, [this] {
        if (m_appeared && isVisible())
            for (OverviewCell* cell : std::as_const(m_cells))
                cell->start();
    });
    // The cells paint their ages as they are drawn; the grid is drawn again when one of them changes.
    connect(m_ageTimer, &ChartAge::ChangeTimer::due, this, [this] {
        m_grid->update();
        armAgeTimer();
    });
    updatePresentation();
}

OverviewWindow::~OverviewWindow()
{
    // The cells go after this, with the window's children; the window no longer hears from them.
    for (OverviewCell* cell : std::as_const(m_cells)) {
        cell->stop();
        disconnect(cell, nullptr, this, nullptr);
    }
    // The sheet's callbacks use m_cells and m_pickedKey, so it has to go while those members still
    // exist; left to the base class it would outlive them. If it has closed and been deleted, the
    // pointer is null and this does nothing.
    delete m_sitePicker.data();
}

void OverviewWindow::buildMenus()
{
    const OverviewCommandTable commands = OverviewCommandTable::make();
    const auto make = [this](const Command& command, auto slot) {
        QAction* action = makeAction(command, this);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    m_addSite = make(commands.addSite, [this] { chooseSiteToAdd(); });
    QAction* remove = make(commands.removeSite, [this] {
        if (const int index = currentIndex(); index >= 0)
            removeSite(m_cells.at(index)->siteKey());
    });
    QAction* earlier = make(commands.moveEarlier, [this] { moveCurrent(-1); });
    QAction* later = make(commands.moveLater, [this] { moveCurrent(+1); });
    QAction* makeDefault = make(commands.makeDefault, [this] {
        if (const int index = currentIndex(); index >= 0)
            m_defaultSiteKey->setValue(m_cells.at(index)->siteKey());
    });
    m_cellActions = {remove, earlier, later, makeDefault};
    m_toggleKey = make(commands.toggleKey, [this] { toggleKey(); });
    m_keyTitles = {commands.toggleKey.menuTitle, commands.toggleKey.whenOn->menuTitle};
    QAction* reload = make(commands.reloadAll, [this] { reloadAll(); });
    m_copy = make(commands.copyOverview, [this] { copyOverview(); });
    // The cells' context menu.
    auto* apart = new QAction(this);
    apart->setSeparator(true);
    m_grid->addActions({remove, earlier, later, apart, makeDefault});

    auto* gap = new QAction(this);
    gap->setSeparator(true);
    QMenuBar* bar = menuBar();
    MenuBuilders::addFileMenu(bar, m_app);
    MenuBuilders::addEditMenu(bar, {m_copy, gap, m_addSite, remove, earlier, later}, m_app);
    // An overview keeps its size when zoomed: its cells follow the window's width instead.
    MenuBuilders::addViewMenu(bar, {m_toggleKey, reload}, m_app, MenuBuilders::Zoom::none);
    // Use My Location and Choose Site change a chart window's own site; here they stand disabled. The
    // recents submenu manages the recents and, as in a chart window, makes the current cell's site the
    // default.
    MenuBuilders::addLocationMenu(
        bar, LocationCommandTable::make(),
        [app = m_app, makeDefault](QMenu* rows) {
            MenuBuilders::addManageRecents(rows, app);
            rows->addSeparator();
            rows->addAction(makeDefault);
        },
        m_app);
    MenuBuilders::addHelpMenu(bar, m_app);
    MenuBuilders::finish(bar);
}

// Makes and connects a cell but does not put it in m_cells; the caller does that and hands the
// list to the grid.
OverviewCell* OverviewWindow::makeCell(const QString& siteKey)
{
    // The cell gets a function rather than a number, so it reads the current interval whenever it
    // asks.
    auto* cell = new OverviewCell(siteKey, [this] { return m_refreshHours->value(); });
    cell->addActions(m_grid->actions());
    cell->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(cell, &OverviewCell::activated, this, &OverviewWindow::openSite);
    // The cells report keys, which are turned into indexes at the time of the drop. With A, B, C,
    // dropping A on C moves 0 to 2 and gives B, C, A; dropping C on A gives C, A, B. A key that is
    // not in this overview becomes -1, which moveSite ignores.
    connect(cell, &OverviewCell::dropped, this, [this](const QString& dragged, const QString& onto) {
        const QStringList keys = siteKeys();
        moveSite(int(keys.indexOf(dragged)), int(keys.indexOf(onto)));
    });
    // New content can bring a different time for the next age change, so the earliest one is
    // worked out again.
    connect(cell, &OverviewCell::contentChanged, this, &OverviewWindow::armAgeTimer);
    // A first chart may change the cell's proportions.
    connect(&cell->model(), &ChartModel::nativeSizeChanged, m_grid, &OverviewGrid::relayout);
    // A cell added while the window is on show starts now; one made earlier waits for showEvent.
    if (m_appeared && isVisible())
        cell->start();
    return cell;
}

QStringList OverviewWindow::siteKeys() const
{
    QStringList keys;
    for (const OverviewCell* cell : m_cells)
        keys.append(cell->siteKey());
    return keys;
}

// Keys are unique in m_cells, so the first match is the only one.
OverviewCell* OverviewWindow::cell(const QString& siteKey) const
{
    for (OverviewCell* cell : m_cells)
        if (cell->siteKey() == siteKey)
            return cell;
    return nullptr;
}

void OverviewWindow::setShowsKey(bool shows)
{
    if (shows == m_showsKey)
        return;
    m_showsKey = shows;
    emit showsKeyChanged();
    updatePresentation();
}

OverviewValues::KeyUnits OverviewWindow::keyUnits() const
{
    return OverviewValues::keyUnits(siteKeys(), m_unitsPreference->value().rawValue());
}

int OverviewWindow::columns() const
{
    return OverviewValues::columns(m_grid->width());
}

bool OverviewWindow::addSite(const QString& siteKey)
{
    if (siteKey.isEmpty() || cell(siteKey) || m_cells.size() >= OverviewValues::maximumSites)
        return false;
    m_cells.append(makeCell(siteKey));
    sitesChanged();
    return true;
}

void OverviewWindow::removeSite(const QString& siteKey)
{
    OverviewCell* gone = cell(siteKey);
    if (!gone)
        return;
    // Read before the removal because it decides the next focus. Removing B from A, B, C focuses
    // index 1, now C; removing C gives min(2, 1) = 1, which is B, the new last cell.
    const int index = int(m_cells.indexOf(gone));
    m_cells.removeOne(gone);
    gone->stop();
    // The removal may be running from an event of this very cell, such as its context menu, so it
    // is deleted only once control is back in the event loop. Until then it is hidden, so that it
    // does not stay visible among the others.
    gone->deleteLater();
    gone->hide();
    sitesChanged();
    // Focus stays in the grid, on the cell that took the removed one's place.
    if (!m_cells.isEmpty())
        m_cells.at(std::min<int>(index, int(m_cells.size()) - 1))->setFocus();
}

void OverviewWindow::moveSite(int from, int to)
{
    // Callers rely on this check: a key that was not found arrives as -1, and moving the first
    // cell earlier or the last one later arrives as an index just outside the list.
    if (from < 0 || from >= m_cells.size() || to < 0 || to >= m_cells.size() || from == to)
        return;
    m_cells.move(from, to);
    sitesChanged();
}

SitePickerSheet* OverviewWindow::sitePicker() const
{
    return m_sitePicker;
}

void OverviewWindow::chooseSiteToAdd()
{
    if (m_sitePicker) {
        m_sitePicker->raise();
        return;
    }
    // Empty means that this sheet has not added anything yet.
    m_pickedKey.clear();
    // The picker opens on a site it can show without choosing one: the last cell's, or the default site.
    m_pickerStart = m_cells.isEmpty() ? sharedSiteKey(*AppGroup::defaults()) : m_cells.last()->siteKey();
    // The sheet chooses one site to add: choosing again within it swaps that site rather than adding more.
    Binding<QString> site([this] { return m_pickedKey.isEmpty() ? m_pickerStart : m_pickedKey; },
                          [this](const QString& key) {
                              // Choosing a site the overview already shows changes nothing, and
                              // the earlier choice stands.
                              if (key.isEmpty() || key == m_pickedKey || cell(key))
                                  return;
                              // If the site picked before has meanwhile been removed from the
                              // overview, its index is -1 and the new one is simply added at the
                              // end.
                              if (const int at = int(siteKeys().indexOf(m_pickedKey));
                                  !m_pickedKey.isEmpty() && at >= 0) {
                                  // The old site goes first, because a full overview would refuse
                                  // the new one. The new cell then moves from the end to the old
                                  // place: in A, D, B, C with D picked, choosing E gives A, B, C,
                                  // then A, B, C, E, then A, E, B, C.
                                  removeSite(m_pickedKey);
                                  addSite(key);
                                  moveSite(int(m_cells.size()) - 1, at);
                              } else if (!addSite(key)) {
                                  return;
                              }
                              // Reached only when the site was taken in, so a refused one is not
                              // remembered as picked.
                              m_pickedKey = key;
                          },
                          [this](QObject* context, std::function<void()> onChange) {
                              return connect(this, &OverviewWindow::siteKeysChanged, context,
                                             [onChange = std::move(onChange)] { onChange(); });
                          });
    m_sitePicker = new SitePickerSheet(std::move(site), this, tr("Site to add to the overview"));
    // Closing deletes the sheet and the QPointer turns null, which is how the next call knows to
    // open a new one.
    m_sitePicker->setAttribute(Qt::WA_DeleteOnClose);
    // "Done" on the site it opened on adds that one, unless the overview has it already.
    connect(m_sitePicker, &QDialog::accepted, this, [this] {
        if (m_pickedKey.isEmpty())
            addSite(m_pickerStart);
    });
    // Returns at once, with the sheet still open; the outcome arrives through the callbacks and
    // accepted.
    m_sitePicker->open();
}

void OverviewWindow::reloadAll()
{
    for (OverviewCell* cell : std::as_const(m_cells))
        cell->reload();
}

void OverviewWindow::toggleKey()
{
    setShowsKey(!m_showsKey);
}

void OverviewWindow::openSite(const QString& siteKey)
{
    if (m_handlers.openSite)
        m_handlers.openSite(siteKey);
}

std::optional<QImage> OverviewWindow::overviewImage() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<OverviewPainter::CellContent> contents;
    for (const OverviewCell* cell : m_cells)
        contents.append(cell->content(now));
    const qreal width = m_grid->width() > 0
                            ? m_grid->width()
                            : 3 * OverviewValues::minimumCellWidth + 2 * OverviewValues::spacing;
    // In the colours the grid is drawn in on screen.
    return OverviewPainter::copyImage(contents, width, keyUnits().units,
                                      OverviewPainter::cellColours(m_grid->palette()));
}

void OverviewWindow::copyOverview()
{
    // Without an image the clipboard keeps what it had.
    if (const auto image = overviewImage())
        QGuiApplication::clipboard()->setImage(*image);
}

void OverviewWindow::showHeldCharts()
{
    // The charts the process holds and that are not due are shown before any loop starts, decoded side
    // by side; so are the stored charts of the sites it holds nothing of, which a loop's first step would
    // otherwise read and decode one after the other. Each loop's first step then finds its chart shown.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<OverviewCell*> cells;
    QList<std::pair<ChartImage, int>> work;
    QList<OverviewCell*> storedCells;
    QList<std::pair<QString, int>> storedWork;
    for (OverviewCell* cell : std::as_const(m_cells)) {
        if (!cell->model().image().isNull())
            continue;
        // A cell lands in one of two lists, or in neither: a chart that is held but already due is
        // left to the cell's own loop.
        const auto held = chartCache().constFind(cell->siteKey());
        if (held == chartCache().cend()) {
            storedCells.append(cell);
            // The width limit is read here, on the GUI thread, so the workers get plain values and
            // never touch a cell or its model.
            storedWork.append({cell->siteKey(), cell->model().imageWidthLimit()});
        } else if (ChartRefresh::secondsUntilDue(held->fetchedAt, m_refreshHours->value(), now) > 0) {
            cells.append(cell);
            work.append({*held, cell->model().imageWidthLimit()});
        }
    }
    // A single chart gains nothing from running side by side, so it is left to its cell's first
    // step.
    if (cells.size() >= 2) {
        // This blocks until every chart is decoded and returns the results in the order of `work`,
        // so index i means the same cell in all three lists. The models are changed only
        // afterwards, back on this thread.
        const QList<std::optional<ChartModel::Decoded>> decoded =
            QtConcurrent::blockingMapped(work, [](const std::pair<ChartImage, int>& item) {
                return ChartModel::decode(item.first.data, item.second);
            });
        for (qsizetype i = 0; i < cells.size(); ++i)
            cells.at(i)->model().apply(work.at(i).first, decoded.at(i));
    }
    // The store is asked for only when at least two cells need it, and there may be none.
    const auto store = storedCells.size() >= 2 ? ChartStore::kept() : std::nullopt;
    if (!store)
        return;
    using Fitted = std::optional<std::pair<ChartImage, ChartModel::Decoded>>;
    // The workers share the store by reference, which holds because the call does not return
    // before they have finished.
    const QList<Fitted> stored =
        QtConcurrent::blockingMapped(storedWork, [&store](const std::pair<QString, int>& item) -> Fitted {
            // A site without a readable stored chart gives no value; its cell is skipped below and
            // loads through its own loop.
            auto read = store->read(item.first);
            if (!read)
                return std::nullopt;
            return std::pair(std::move(read->chart), ChartModel::fit(std::move(read->image), item.second));
        });
    for (qsizetype i = 0; i < storedCells.size(); ++i)
        if (const Fitted& chart = stored.at(i))
            storedCells.at(i)->model().applyStored(chart->first, chart->second);
}

void OverviewWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show does this; a later one goes straight to starting the cells.
    if (!m_appeared)
        showHeldCharts();
    m_appeared = true;
    for (OverviewCell* cell : std::as_const(m_cells))
        cell->start();
    // Painting on showing brings every age up to date; the timer waits for the next change.
    armAgeTimer();
}

void OverviewWindow::hideEvent(QHideEvent* event)
{
    // The cells are not stopped here, only the repainting for their ages; closing is what stops
    // them.
    QMainWindow::hideEvent(event);
    m_ageTimer->stop();
}

void OverviewWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised, the ages sleep; restored, they are drawn anew and wait for their next change.
    if (event->type() == QEvent::WindowStateChange) {
        m_grid->update();
        armAgeTimer();
    }
}

// Finds the earliest coming change among the cells: with changes at 10:05 and 10:02 and a third
// cell that has none, it arms for 10:02. If the window is hidden or minimised, or no cell has a
// change ahead, `next` stays invalid and is passed on that way. The timer's own slot calls this
// again, so each change leads to the next.
void OverviewWindow::armAgeTimer()
{
    QDateTime next;
    // A minimised window stays visible, and a platform may even call it exposed.
    if (isVisible() && !isMinimized()) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const OverviewCell* cell : std::as_const(m_cells))
            if (const QDateTime at = cell->ageChangesAt(now); at.isValid() && (!next.isValid() || at < next))
                next = at;
    }
    m_ageTimer->arm(next);
}

void OverviewWindow::closeEvent(QCloseEvent* event)
{
    // The base class goes first because the close can be refused, and a window that stays open
    // must keep its cells running.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    for (OverviewCell* cell : std::as_const(m_cells))
        cell->stop();
}

bool OverviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_legend && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_legend->setKeyWidth(std::max(1, m_legend->width()));
    return QMainWindow::eventFilter(watched, event);
}

int OverviewWindow::currentIndex() const
{
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        if (m_cells.at(i)->hasFocus())
            return int(i);
    // Only while the focus stays in this window: a cell is not acted on from another one.
    const QWidget* focus = QApplication::focusWidget();
    if (m_current && (!focus || focus->window() == this || focus->window()->windowType() == Qt::Popup))
        return int(m_cells.indexOf(m_current.data()));
    return -1;
}

void OverviewWindow::moveCurrent(int by)
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // The cell is held by pointer because its index changes with the move. Focusing it again lets
    // a repeated command carry the same cell further.
    OverviewCell* moving = m_cells.at(index);
    moveSite(index, index + by);
    moving->setFocus();
}

void OverviewWindow::sitesChanged()
{
    // The grid needs the new cells before updatePresentation, which has the scroll area measure
    // it; listeners to the signal also find the grid up to date.
    m_grid->setCells(m_cells);
    armAgeTimer();
    emit siteKeysChanged();
    updatePresentation();
}

void OverviewWindow::updatePresentation()
{
    m_pages->setCurrentIndex(m_cells.isEmpty() ? 0 : 1);
    m_addSite->setEnabled(m_cells.size() < OverviewValues::maximumSites);
    m_toggleKey->setText(m_showsKey ? m_keyTitles.second : m_keyTitles.first);
    m_toggleKey->setEnabled(!m_cells.isEmpty());
    m_copy->setEnabled(!m_cells.isEmpty());
    for (QAction* action : std::as_const(m_cellActions))
        action->setEnabled(!m_cells.isEmpty());
    const OverviewValues::KeyUnits units = keyUnits();
    m_legend->setUnits(units.units);
    m_legend->setVisible(m_showsKey);
    const QString title = OverviewValues::keyTitle(units, siteKeys());
    m_keyTitle->setText(title);
    m_keyTitle->setVisible(m_showsKey && !title.isEmpty());
    // The scroll area reads the grid's new height from its layout request.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_scroll, &request);
}

} // namespace NightcastMonitor
