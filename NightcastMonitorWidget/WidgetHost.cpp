#include "NightcastMonitorWidget/WidgetHost.h"

#include "NightcastKit/chart/ChartDownloads.h"
#include "NightcastKit/network/HttpsGet.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/EditWidgetDialog.h"
#include "NightcastMonitorWidget/WidgetController.h"
#include "NightcastMonitorWidget/WidgetWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QThread>

namespace NightcastMonitorWidget {

namespace {

constexpr int screenMargin = 24;
constexpr int besideOffset = 32;
// How long a host that goes lets its stopped downloads end.
constexpr int stoppedDownloadsEndMs = 1000;

QRect availableArea(const QPoint& near)
{
    const QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// The top-right corner of the primary screen, where a first widget goes.
QPoint firstPosition(QSize size)
{
    const QRect area = availableArea({});
    return {area.right() - screenMargin - size.width() + 1, area.top() + screenMargin};
}

// A position from the record, or for a new widget, kept on a screen that exists now, so a widget
// recorded on a monitor that has since gone does not stay out of reach.
QPoint onScreen(const QPoint& wanted, QSize size)
{
    const QRect window(wanted, size);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(window))
            return wanted;
    }
    return firstPosition(size);
}

} // namespace

WidgetHost::WidgetHost(std::unique_ptr<WidgetInstanceStore> store, ChartProvider provider, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_provider(std::move(provider))
{
    m_recordTimer.setSingleShot(true);
    m_recordTimer.setInterval(400);
    connect(&m_recordTimer, &QTimer::timeout, this, &WidgetHost::record);
    // The store file is replaced rather than written in place, so its folder is watched as well.
    connect(&m_sharedStoreWatcher, &QFileSystemWatcher::fileChanged, this, &WidgetHost::sharedStoreChanged);
    connect(&m_sharedStoreWatcher, &QFileSystemWatcher::directoryChanged, this,
            &WidgetHost::sharedStoreChanged);
    watchSharedStore();
}

void WidgetHost::sharedStoreChanged()
{
    watchSharedStore();
    for (WidgetController* controller : std::as_const(m_controllers))
        controller->followDefaultSite();
}

void WidgetHost::watchSharedStore()
{
    const QFileInfo file(NightcastKit::AppGroup::storePath());
    QDir().mkpath(file.absolutePath());
    if (file.exists() && !m_sharedStoreWatcher.files().contains(file.absoluteFilePath()))
        m_sharedStoreWatcher.addPath(file.absoluteFilePath());
    if (!m_sharedStoreWatcher.directories().contains(file.absolutePath()) &&
        QFileInfo::exists(file.absolutePath()))
        m_sharedStoreWatcher.addPath(file.absolutePath());
}

WidgetHost::~WidgetHost()
{
    if (m_recordTimer.isActive())
        record();
    const auto dialogs = m_dialogs.values();
    for (const auto& dialog : dialogs)
        delete dialog.data();
    // Each controller stops its request as it goes. Ending the transfers here lets those requests finish
    // while the network manager still exists, rather than stay suspended when the process ends.
    qDeleteAll(m_controllers);
    if (QNetworkAccessManager* manager = m_provider.service().manager()) {
        const auto replies = manager->findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies) {
            if (reply->isRunning())
                reply->abort();
        }
        // A chart transfer ends as aborted when it goes, and its download finishes there and then.
        QList<QPointer<NightcastKit::HttpsGet>> transfers;
        for (NightcastKit::HttpsGet* transfer : manager->findChildren<NightcastKit::HttpsGet*>())
            transfers.append(transfer);
        for (const auto& transfer : std::as_const(transfers))
            delete transfer.data();
    }
    // A stopped download takes its last steps (the transfer's abort, the word that it ended) as queued
    // calls. They run here, while what they use still exists, so that no download is left suspended
    // when the process ends after the host; a step that waits on a timer is given up after a moment.
    const QDeadlineTimer deadline(stoppedDownloadsEndMs);
    while (NightcastKit::ChartDownloads::running() > 0 && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (NightcastKit::ChartDownloads::running() > 0)
            QThread::msleep(1);
    }
}

void WidgetHost::start()
{
    const QList<WidgetInstance> instances = m_store->load();
    if (instances.isEmpty()) {
        addWidget();
        return;
    }
    for (const auto& instance : instances)
        show(instance);
}

WidgetController* WidgetHost::addWidget(WidgetController* beside)
{
    WidgetInstance instance = WidgetInstanceStore::makeInstance();
    const QSize size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    if (beside) {
        const QPoint wanted = beside->window()->pos() + QPoint(besideOffset, besideOffset);
        const QRect area = availableArea(wanted);
        // Stay on the same screen: step back inside its area when the offset would leave it.
        instance.position =
            QPoint(qBound(area.left(), wanted.x(), qMax(area.left(), area.right() - size.width())),
                   qBound(area.top(), wanted.y(), qMax(area.top(), area.bottom() - size.height())));
    } else {
        instance.position = firstPosition(size);
    }
    WidgetController* controller = show(instance);
    record();
    return controller;
}

void WidgetHost::raiseWidgets()
{
    for (WidgetController* controller : std::as_const(m_controllers)) {
        WidgetWindow* window = controller->window();
        window->show();
        window->raise();
        window->activateWindow();
    }
}

WidgetController* WidgetHost::show(WidgetInstance instance)
{
    const QSize size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    instance.position = onScreen(instance.position.value_or(firstPosition(size)), size);
    auto* controller = new WidgetController(std::move(instance), m_provider);
    m_controllers.append(controller);

    WidgetWindow* window = controller->window();
    connect(controller, &WidgetController::instanceChanged, this, [this] { m_recordTimer.start(); });
    connect(window->editAction(), &QAction::triggered, this, [this, controller] { editWidget(controller); });
    connect(window->addAction(), &QAction::triggered, this, [this, controller] { addWidget(controller); });
    connect(window->removeAction(), &QAction::triggered, this, [this, controller] {
        // The action belongs to the window that is about to go.
        QMetaObject::invokeMethod(
            this, [this, controller] { removeWidget(controller); }, Qt::QueuedConnection);
    });
    connect(window->quitAction(), &QAction::triggered, this, &WidgetHost::finished);
    controller->start();
    return controller;
}

void WidgetHost::removeWidget(WidgetController* controller)
{
    if (!m_controllers.removeOne(controller))
        return;
    if (auto dialog = m_dialogs.take(controller))
        delete dialog.data();
    delete controller;
    record();
    if (m_controllers.isEmpty())
        emit finished();
}

EditWidgetDialog* WidgetHost::editWidget(WidgetController* controller)
{
    if (!m_controllers.contains(controller))
        return nullptr;
    if (auto open = m_dialogs.value(controller)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    // Not a child of the widget window: that one stays below every other window, and so would the dialog.
    auto* dialog = new EditWidgetDialog(controller->instance().configuration);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialogs.insert(controller, dialog);
    connect(dialog, &QDialog::accepted, this, [this, controller, dialog] {
        if (!m_controllers.contains(controller))
            return;
        controller->setConfiguration(dialog->configuration());
        record();
    });
    connect(dialog, &QObject::destroyed, this, [this, controller] { m_dialogs.remove(controller); });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void WidgetHost::record()
{
    m_recordTimer.stop();
    QList<WidgetInstance> instances;
    for (const WidgetController* controller : std::as_const(m_controllers))
        instances.append(controller->instance());
    m_store->save(instances);
}

} // namespace NightcastMonitorWidget
