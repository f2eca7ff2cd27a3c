#include "NightcastKit/Network.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QThread>
#include <mutex>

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

struct ExtraRoot
{
    QString path;
    QList<QSslCertificate> trusted; // system roots plus the extra certificate; empty when unusable
};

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

QSslConfiguration sslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString path = qEnvironmentVariable("NIGHTCAST_EXTRA_CA");
    if (path.isEmpty())
        return configuration;

    // Reading every system root is slow, so the combined list is kept until the variable changes.
    // Never destroyed: static destructors run after the TLS library has shut down, too late to free
    // certificates safely.
    static std::mutex mutex;
    static ExtraRoot& cached = *new ExtraRoot;
    std::lock_guard lock(mutex);
    if (cached.path != path) {
        cached.path = path;
        cached.trusted.clear();
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
        if (certificates.size() == 1 && !certificates.first().isNull())
            cached.trusted = QSslConfiguration::systemCaCertificates() + certificates;
        else
            qWarning("NIGHTCAST_EXTRA_CA: %s does not hold exactly one PEM certificate; it is not trusted",
                     qPrintable(path));
    }
    if (!cached.trusted.isEmpty())
        configuration.setCaCertificates(cached.trusted);
    return configuration;
}

void applyTrust(QNetworkRequest& request)
{
    request.setSslConfiguration(sslConfiguration());
}

} // namespace NightcastKit::Network
