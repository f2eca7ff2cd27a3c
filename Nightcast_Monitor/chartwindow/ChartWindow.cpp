/*
 * Joins one window's site, settings and chart model to its canvas, toolbar, menus, status line and
 * refresh loop. Changes of site, refresh setting or reload count meet in inputsChanged, which
 * clears the chart when the site differs and gives a running loop its new identity; changes of
 * units, recents or model state go straight to updatePresentation, which pushes the current state
 * into the widgets. The loop starts when the window is shown and stops when a close is accepted or
 * the window is destroyed. Store writes are held from construction until the first chart paint, a
 * load error or the destructor.
 */
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"

#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/key/LegendLayout.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/chartwindow/ChartCommandTable.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartMenus.h"
#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"
#include "Nightcast_Monitor/chartwindow/StatusLine.h"
#include "Nightcast_Monitor/commands/AppActions.h"
#include "Nightcast_Monitor/commands/MenuBuilders.h"
#include "Nightcast_Monitor/siteselection/NearestSiteFinder.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <utility>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

namespace NightcastMonitor {

ChartWindow::ChartWindow(ChartWindowState state, const AppActions* app, QWidget* parent)
    : QMainWindow(parent)
    , m_defaultSiteKey(new SharedSetting(SharedSettingsTable::siteKey, this))
    , m_recentsJSON(new SharedSetting(SharedSettingsTable::recentSites, this))
    , m_refreshHours(new SharedSetting(SharedSettingsTable::refreshHours, this))
    , m_unitsPreference(new SharedSetting(SharedSettingsTable::unitsPreference, this))
    , m_windowSiteKey(std::move(state.windowSiteKey))
    , m_showsKey(state.showsKey)
    , m_model([this] {
        // The stored chart, if the window is to show one, is read on a worker while the rest of the window
        // is built.
        auto* model = new ChartModel(this);
        // effectiveSiteKey() reads m_windowSiteKey and m_defaultSiteKey, so both members have to
        // be initialised before m_model.
        model->prepareStoredChart(effectiveSiteKey());
        return model;
    }())
    , m_finder(new NearestSiteFinder(this))
    , m_app(app)
    , m_loop(new ChartLoadLoop(
          m_model,
          [this] {
              // Built from the live members at each call, so a step sees the site and refresh
              // setting of that moment. Creating the loop does not start it; showEvent does.
              return ChartLoadLoop::Inputs{effectiveSiteKey(), m_refreshHours->value()};
          },
          this))
    , m_canvas(new ChartCanvas(m_model, m_showsKey, resolvedUnits(), this))
    , m_sizer(new WindowSizer(m_canvas))
    , m_statusLine(new StatusLine(this))
{
    setObjectName(u"chartWindow"_s);
    // The baseline that inputsChanged and showEvent compare with to tell a change of site from
    // other changes.
    m_shownSiteKey = effectiveSiteKey();
    // Until this window has painted its first chart, nothing is written to the store: the write would
    // stand between the chart's arrival and its first frame.
    RememberedChartSize::hold();
    // Records that this window owes one release; releaseWrites clears the flag, so the hold is
    // given back once however many of its callers run.
    m_holdsWrites = true;
    if (QWidget* image = m_canvas->findChild<QWidget*>(u"chartImageView"_s))
        image->installEventFilter(this);
    // Said before the window is first shown: dropping the full-screen button from a window on screen
    // makes X11 windows be created anew, which window managers may then leave undecorated.
    OwlcrestUI::WindowChrome::disableFullScreen(this);

    // Creates the actions, toolbar and Location menu that updatePresentation uses without a null
    // check, so it comes before the connections below and the first updatePresentation.
    assemble();

    // The default site and the refresh hours are part of what the loop runs under, so they go
    // through inputsChanged. The units and recents below only alter what is displayed and leave a
    // running download alone.
    connect(m_defaultSiteKey, &SharedSettingBase::valueChanged, this, &ChartWindow::inputsChanged);
    connect(m_refreshHours, &SharedSettingBase::valueChanged, this, &ChartWindow::inputsChanged);
    connect(m_unitsPreference, &SharedSettingBase::valueChanged, this, &ChartWindow::updatePresentation);
    connect(m_recentsJSON, &SharedSettingBase::valueChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::imageChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::fetchedAtChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::errorMessageChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::nativeSizeChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::isLoadingChanged, this, &ChartWindow::updatePresentation);
    connect(m_model, &ChartModel::showsStoredChartChanged, this, &ChartWindow::updatePresentation);
    connect(m_statusLine, &StatusLine::ageChanged, this, &ChartWindow::updatePresentation);
    connect(m_finder, &NearestSiteFinder::stateChanged, this, &ChartWindow::finderStateChanged);
    // A window whose first load failed has no chart to paint; it holds nothing back any longer.
    connect(m_model, &ChartModel::errorMessageChanged, this, [this] {
        if (m_model->errorMessage())
            releaseWrites();
    });

    // Nothing has signalled yet, so the title, sizes and actions get their first values here.
    updatePresentation();
}

void ChartWindow::assemble()
{
    const LocationCommandTable location = LocationCommandTable::make();
    m_actions = new ChartActions(ChartCommandTable::make(), this);
    m_toolbar = new ChartToolbar(location, m_actions, this);
    // The toolbar and the menu bar are given the same m_actions, so a single setChart in
    // updatePresentation serves both.
    m_locationMenu = ChartMenus::build(menuBar(), location, m_actions, m_app);

    m_canvas->setObjectName(u"chartCanvas"_s);
    m_canvas->addActions(m_actions->editItems());
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only the first window of a new version shows the splash; the wrapper decides which.
    setCentralWidget(new OwlcrestUI::SplashScreen(m_canvas, MenuBuilders::appName()));
    addToolBar(m_toolbar);
    // The only context menu is the canvas's; nothing offers to hide the toolbar.
    setContextMenuPolicy(Qt::NoContextMenu);

    // The status line sits under the canvas, outside the content whose proportions follow the chart.
    statusBar()->addWidget(m_statusLine, 1);
    statusBar()->setSizeGripEnabled(false);
    // What the colour under the pointer means shows over the status text while there is something to say.
    connect(m_canvas, &ChartCanvas::dragRequested, this, &ChartWindow::dragChart);
    connect(m_canvas, &ChartCanvas::explanationChanged, this, [this](const QString& explanation) {
        if (explanation.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(QString(explanation).replace(u'\n', u"; "_s));
    });

    // Reads the model and the key setting when it runs rather than capturing sizes. That is why
    // setShowsKey stores the new value before it emits showsKeyChanged: the other way round,
    // keyHeight() would still give the old height.
    const auto resize = [this] { m_sizer->update(m_model->layoutSize(), keyHeight()); };
    connect(m_model, &ChartModel::nativeSizeChanged, m_sizer, resize);
    connect(this, &ChartWindow::showsKeyChanged, m_sizer, resize);
    resize();
}

ChartWindow::~ChartWindow()
{
    // Gives back the hold of a window that goes before any chart was painted. The firstChartShown
    // call queued here is dropped with the object, since Qt removes the posted events of a
    // destroyed QObject.
    releaseWrites();
    m_loop->stop();
    // A window deleted while it is shown closes only after this part of it is gone, and the canvas,
    // losing the focus then, clears its explanation: that no longer reaches the status line.
    disconnect(m_canvas, nullptr, this, nullptr);
    // The sheet's picker reads this window's site as it goes, so it goes while the site can still be read.
    delete m_sitePicker.data();
    delete m_locationAlert.data();
}

// Compares with the window's own key, not the effective one. Choosing the site already on display
// can therefore still store a key and emit windowSiteKeyChanged, while inputsChanged finds the
// effective key unchanged and keeps the chart.
void ChartWindow::setWindowSiteKey(const QString& key)
{
    if (key == m_windowSiteKey)
        return;
    m_windowSiteKey = key;
    emit windowSiteKeyChanged();
    inputsChanged();
}

// The signal goes out before the presentation is refreshed, so the sizer connected in assemble has
// already taken in the new key height when updatePresentation sets the canvas's minimum size.
void ChartWindow::setShowsKey(bool shows)
{
    if (shows == m_showsKey)
        return;
    m_showsKey = shows;
    emit showsKeyChanged();
    updatePresentation();
}

// Works out the site for a saved state without a window, reading the default through a temporary
// setting object; the member function below applies the same rule to the live members.
QString ChartWindow::siteKey(const ChartWindowState& state)
{
    return ChartWindowValues::effectiveSiteKey(state.windowSiteKey,
                                               SharedSetting(SharedSettingsTable::siteKey).value());
}

QString ChartWindow::effectiveSiteKey() const
{
    return ChartWindowValues::effectiveSiteKey(m_windowSiteKey, m_defaultSiteKey->value());
}

std::optional<SiteLocation> ChartWindow::location() const
{
    return OwnSitesStore::catalog().location(effectiveSiteKey());
}

Units ChartWindow::resolvedUnits() const
{
    return ChartWindowValues::resolvedUnits(effectiveSiteKey(), m_unitsPreference->value().rawValue());
}

QString ChartWindow::title() const
{
    return ChartWindowValues::title(effectiveSiteKey());
}

QString ChartWindow::statusText() const
{
    return ChartWindowValues::statusText(*m_model, QDateTime::currentDateTimeUtc());
}

// Empty while the loop is not running, which is the case before the first show and after an
// accepted close.
std::optional<LoadIdentity> ChartWindow::loadIdentity() const
{
    return m_loop->isRunning() ? std::optional(m_loop->identity()) : std::nullopt;
}

bool ChartWindow::isLocating() const
{
    return m_finder->state().isLocating();
}

bool ChartWindow::showsSitePicker() const
{
    return m_sitePicker != nullptr;
}

bool ChartWindow::showsLocationError() const
{
    return m_locationAlert != nullptr;
}

QList<OwlcrestUI::RecentsMenuItem> ChartWindow::recentItems()
{
    const QString shown = effectiveSiteKey();
    QList<OwlcrestUI::RecentsMenuItem> items;
    for (const SiteLocation& location :
         Recents::locations(m_recentsJSON->value(), OwnSitesStore::catalog())) {
        const QString key = location.site.key;
        // The action captures its own copy of the key, because the loop's variables are gone by
        // the time a row is chosen. isInUse compares with the effective key, so the row is checked
        // even when the site comes from the default.
        items.append(
            {.id = key, .title = location.displayName(), .isInUse = key == shown, .action = [this, key] {
                 pickRecent(key);
             }});
    }
    return items;
}

// The returned closures capture this window by raw pointer and must not be called after it is
// destroyed. They act on the state at the time of the call, while showsKey and the presence of the
// copy and save actions are a snapshot; imageChanged leads to a fresh set.
ChartMenuActions ChartWindow::menuActions()
{
    ChartMenuActions actions;
    actions.recents = recentItems();
    actions.manageRecents = [this] { manageRecents(); };
    actions.makeDefault = [this] { makeDefault(); };
    actions.showsKey = m_showsKey;
    actions.toggleKey = [this] { toggleKey(); };
    actions.openDetails = [this] { openDetails(); };
    actions.reload = [this] { reload(); };
    if (!m_model->image().isNull()) {
        actions.copyChart = [this](bool withKey) { copyChart(withKey); };
        actions.saveChart = [this] { saveChart(); };
    }
    return actions;
}

OwlcrestUI::LocationMenuActions ChartWindow::locationMenuActions()
{
    return {.useCurrentLocation = [this] { useMyLocation(); },
            .isLocating = isLocating(),
            .editLocation = [this] { chooseSite(); }};
}

void ChartWindow::manageRecents()
{
    // Does nothing without application actions, or while they hold no function for opening
    // windows.
    if (m_app && m_app->openWindow())
        m_app->openWindow()(WindowId::recents);
}

void ChartWindow::makeDefault()
{
    m_defaultSiteKey->setValue(effectiveSiteKey());
}

void ChartWindow::reload()
{
    // Told to the model before the loop is restarted, so the new loop's first step already runs
    // after the reload request.
    ChartModel::reloadSite(effectiveSiteKey());
    // The count is part of the load identity. Going from 0 to 1, say, makes the identity differ
    // although site and refresh hours are the same; without it, run() would see the identity it
    // already has and leave the loop as it is.
    ++m_reloadCount;
    inputsChanged();
}

void ChartWindow::toggleKey()
{
    setShowsKey(!m_showsKey);
}

void ChartWindow::openDetails()
{
    QDesktopServices::openUrl(Starvault::detailsURL(effectiveSiteKey(), QDateTime::currentDateTimeUtc()));
}

void ChartWindow::pickRecent(const QString& key)
{
    setWindowSiteKey(key);
}

void ChartWindow::chooseSite()
{
    // One sheet at a time: a second request while the picker is open is ignored.
    if (m_sitePicker)
        return;
    // Reading gives the site shown, writing chooses this window's own site.
    Binding<QString> site([this] { return effectiveSiteKey(); },
                          [this](const QString& key) { setWindowSiteKey(key); },
                          [this](QObject* context, std::function<void()> onChange) {
                              // The connection uses the caller's context as its receiver, so Qt
                              // drops it when that object is destroyed and onChange is not called
                              // afterwards.
                              return connect(this, &ChartWindow::effectiveSiteKeyChanged, context,
                                             [onChange = std::move(onChange)] { onChange(); });
                          });
    m_sitePicker = new SitePickerSheet(std::move(site), this);
    m_sitePicker->setAttribute(Qt::WA_DeleteOnClose);
    m_sitePicker->open();
}

void ChartWindow::useMyLocation()
{
    m_finder->locate();
}

void ChartWindow::copyChart(bool withKey)
{
    if (m_model->image().isNull())
        return;
    // An empty result means the picture could not be composed; the clipboard then keeps what it
    // had, and the message shows for 10 seconds.
    if (const auto image = ChartCopy::image(m_model->image(), resolvedUnits(), withKey))
        QGuiApplication::clipboard()->setImage(*image);
    else
        statusBar()->showMessage(tr("The chart is too large to copy with its key."), 10000);
}

// The chart as the window displays it, with the current units and key setting. It is empty for two
// reasons, no chart or a failed composition, which writeChart tells apart by looking at the
// model's image again.
std::optional<QImage> ChartWindow::shownChartImage() const
{
    if (m_model->image().isNull())
        return std::nullopt;
    return ChartCopy::image(m_model->image(), resolvedUnits(), m_showsKey);
}

// Returns whether the file was written. `problem` may be null, as in the call from chartDragData,
// and is left untouched on success.
bool ChartWindow::writeChart(const QString& path, QString* problem) const
{
    const auto fail = [problem](const QString& reason) {
        if (problem)
            *problem = reason;
        return false;
    };
    const std::optional<QImage> image = shownChartImage();
    if (!image)
        return fail(m_model->image().isNull() ? tr("There is no chart to save yet.")
                                              : tr("The chart is too large to save with its key."));
    // Written beside the file and put in its place at the end, so a full disk or a refused write never
    // leaves half a picture where a good one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // The format is named here, so the file is a PNG whatever ending the path has.
    QImageWriter writer(&file, "png");
    if (!writer.write(*image)) {
        file.cancelWriting();
        return fail(writer.errorString());
    }
    // Only a successful commit replaces the file at `path`; the returns above leave an existing
    // one as it was.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

void ChartWindow::saveChart()
{
    if (m_model->image().isNull())
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The Pictures folder may be unset or not exist on disk, and the dialog then starts in the
    // home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    auto* dialog = new QFileDialog(this, tr("Save Chart"),
                                   QDir(folder).filePath(ChartWindowValues::chartFileName(title())),
                                   tr("PNG image (*.png)"));
    dialog->setObjectName(u"saveChartDialog"_s);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(u"png"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // Composes the picture when the user accepts, not when the dialog opens. A refresh or a key
    // toggle in between is therefore included, and if the chart was cleared meanwhile,
    // writeChart's reason appears in the status bar.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        QString problem;
        if (!writeChart(path, &problem))
            statusBar()->showMessage(tr("The chart could not be saved: %1").arg(problem), 10000);
    });
    // open() returns at once and the loop goes on refreshing behind the dialog, which deletes
    // itself on closing.
    dialog->open();
}

// Offers the picture both as image data and as a file, for targets that take only one of them. If
// the folder or the file cannot be written, the drag still carries the image. Returns null when
// there is nothing to show.
std::unique_ptr<QMimeData> ChartWindow::chartDragData()
{
    const std::optional<QImage> image = shownChartImage();
    if (!image)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(*image);
    // The folder is a member because QTemporaryDir deletes its contents when destroyed, and the
    // receiver may read the file after this function has returned. Later drags reuse it, and one
    // under the same title replaces the earlier file.
    if (!m_dragFolder || !m_dragFolder->isValid())
        m_dragFolder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(u"nightcast-chart-XXXXXX"_s));
    if (m_dragFolder->isValid()) {
        const QString path = m_dragFolder->filePath(ChartWindowValues::chartFileName(title()));
        if (writeChart(path))
            data->setUrls({QUrl::fromLocalFile(path)});
    }
    return data;
}

void ChartWindow::dragChart()
{
    std::unique_ptr<QMimeData> data = chartDragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // The preview is at most 240 pixels wide and is not enlarged: an image 1000 wide shrinks to
    // 240, one 180 wide stays at 180.
    drag->setPixmap(
        QPixmap::fromImage(image.scaledToWidth(qMin(image.width(), 240), Qt::SmoothTransformation)));
    // QDrag takes ownership of the data, hence release(). The image for the preview has to be read
    // before this, while `data` still holds it.
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction);
}

void ChartWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_appeared) {
        // Set before the signals below, so a setter called from one of their handlers already
        // counts as a change in a window that has appeared.
        m_appeared = true;
        // A window opened for a waiting site shows it from the start; that is not a change of site.
        if (const QString pending = takePendingSiteKey(); !pending.isEmpty() && pending != m_windowSiteKey) {
            // Assigned directly because setWindowSiteKey would go on to inputsChanged, which, with
            // m_appeared already set, would clear the chart and write the site to the recents.
            m_windowSiteKey = pending;
            emit windowSiteKeyChanged();
        }
        // Brings the baseline level with the effective key before the loop is started from it
        // below.
        if (const QString key = effectiveSiteKey(); key != m_shownSiteKey) {
            m_shownSiteKey = key;
            emit effectiveSiteKeyChanged();
        }
    }
    // Show events come more than once, for instance when a closed window is shown again. A stopped
    // loop is started then, and a running one is left alone.
    if (!m_loop->isRunning())
        m_loop->run(ChartWindowValues::loadIdentity(m_shownSiteKey, m_refreshHours->value(), m_reloadCount));
    updatePresentation();
}

bool ChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Released as the chart's first paint begins; what was held is started from the event loop once this
    // paint is over.
    if (event->type() == QEvent::Paint && !m_model->image().isNull())
        releaseWrites();
    // The event is passed on, so the chart view still paints; the filter only watches.
    return QMainWindow::eventFilter(watched, event);
}

// Reached from the first chart paint, a load error and the destructor, in whatever order they
// occur; exchange lets only the first of them through. firstChartShown is queued so that it
// arrives after the current event, and it follows a failed first load too.
void ChartWindow::releaseWrites()
{
    if (std::exchange(m_holdsWrites, false)) {
        RememberedChartSize::release();
        QMetaObject::invokeMethod(this, &ChartWindow::firstChartShown, Qt::QueuedConnection);
    }
}

void ChartWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised, the status line's age sleeps; restored, it is brought up to date at once.
    if (event->type() == QEvent::WindowStateChange)
        updatePresentation();
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // The base class handles the event first, because only then is it known whether the close was
    // accepted. A refused close leaves the loop running.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        m_loop->stop();
}

// The meeting point for the default site, the window's own site, the refresh hours and reload.
// With a changed site the order matters: baseline, clearing, signal, then loop, so that listeners
// and the new load do not find the previous site's chart. With only the refresh hours changed, the
// chart stays and just the loop gets a new identity.
void ChartWindow::inputsChanged()
{
    const QString key = effectiveSiteKey();
    if (key != m_shownSiteKey) {
        m_shownSiteKey = key;
        // Before the first show, a new key is only noted: no chart is cleared and no recent is
        // recorded.
        if (m_appeared)
            siteChanged(key);
        emit effectiveSiteKeyChanged();
    }
    // A loop that is not running is not started here; showEvent does that with the values current
    // by then.
    if (m_loop->isRunning())
        m_loop->run(ChartWindowValues::loadIdentity(key, m_refreshHours->value(), m_reloadCount));
    updatePresentation();
}

void ChartWindow::siteChanged(const QString& key)
{
    m_model->clearChart();
    // Writing the recents can lead back into updatePresentation through valueChanged. By then
    // m_shownSiteKey and the effective key already agree.
    m_recentsJSON->setValue(Recents::json(Recents::adding(key, Recents::keys(m_recentsJSON->value()))));
}

void ChartWindow::finderStateChanged()
{
    const NearestSiteFinder::State& state = m_finder->state();
    switch (state.kind) {
    case NearestSiteFinder::State::Case::found:
        // Changes this window's own site and leaves the default setting alone.
        setWindowSiteKey(state.key);
        break;
    case NearestSiteFinder::State::Case::failed:
        showLocationAlert(state.message);
        break;
    case NearestSiteFinder::State::Case::idle:
    case NearestSiteFinder::State::Case::locating:
        // The alert's message is the failure's only while the finder still reports it.
        if (m_locationAlert)
            m_locationAlert->setInformativeText({});
        break;
    }
    // Needed even after setWindowSiteKey, which returns early when the site found is the one
    // already set; the toolbar would then go on showing that it is locating.
    updatePresentation();
}

void ChartWindow::showLocationAlert(const QString& message)
{
    // A repeated failure updates the alert on screen instead of stacking a second one over it.
    if (m_locationAlert) {
        m_locationAlert->setInformativeText(message);
        return;
    }
    auto* alert = new QMessageBox(this);
    alert->setObjectName(u"locationAlert"_s);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(tr("Location unavailable"));
    alert->setText(tr("Location unavailable"));
    alert->setInformativeText(message);
    alert->addButton(tr("OK"), QMessageBox::RejectRole);
    OwlcrestUI::SideWindow::fitTitle(alert);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    m_locationAlert = alert;
    alert->open();
}

// Zero while the key is hidden, so the sizer and the minimum size then reckon with the chart
// alone.
double ChartWindow::keyHeight() const
{
    return m_showsKey ? LegendLayout::height : 0;
}

// Derives everything from current state, so it can be called from many signals, in any order and
// repeatedly. The status signal is sent only when the text really differs.
void ChartWindow::updatePresentation()
{
    // The site names the window; the application's name after it tells the window apart from another
    // application's window on the same site.
    setWindowTitle(NightcastKit::AppIdentity::windowTitle(title()));
    m_canvas->setSiteName(title());
    m_canvas->setShowsKey(m_showsKey);
    m_canvas->setUnits(resolvedUnits());
    m_canvas->setMinimumSize(WindowSizing::minimumContentPixels(m_model->layoutSize(), keyHeight()));
    // The status line asks again when the text's age next changes, and only then.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The text and the time of its next change are worked out from the same `now`; two readings of
    // the clock could fall on either side of a change and disagree.
    const QString status = ChartWindowValues::statusText(*m_model, now);
    m_statusLine->setText(status, ChartWindowValues::statusChangesAt(*m_model, now));
    if (status != m_shownStatus) {
        m_shownStatus = status;
        emit statusTextChanged();
    }
    m_statusLine->setBusy(m_model->isLoading());
    // Built once and handed to both the actions and the toolbar, so the menus and the buttons
    // reflect the same moment.
    const ChartMenuActions chart = menuActions();
    const OwlcrestUI::LocationMenuActions location = locationMenuActions();
    m_actions->setChart(chart);
    m_toolbar->update(chart, location);
    m_locationMenu->setActions(location);
}

} // namespace NightcastMonitor
