#include "NightcastKit/network/Network.h"

#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastSupport/Trust.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

namespace NightcastKit::Network {

namespace {

// Deletes the thread's manager when the thread ends, unless it went with the application object.
struct ThreadManager
{
    QPointer<QNetworkAccessManager> manager;
    ~ThreadManager() { delete manager.data(); }
};

ThreadManager& threadManager()
{
    thread_local ThreadManager holder;
    return holder;
}

// Runs at the start of the application object's destructor, while Qt can still tear the manager down
// properly; later, at exit, it could not.
void deleteApplicationThreadManager()
{
    delete threadManager().manager.data();
}

} // namespace

QNetworkAccessManager* sharedAccessManager()
{
    ThreadManager& holder = threadManager();
    if (!holder.manager) {
        holder.manager = new QNetworkAccessManager;
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread())
            qAddPostRoutine(deleteApplicationThreadManager);
    }
    return holder.manager;
}

void followChosenCertificate()
{
    NightcastSupport::Trust::setChosenCertificate(
        [] { return sharedExtraCertificatePath(*AppGroup::defaults()); });
}

} // namespace NightcastKit::Network
