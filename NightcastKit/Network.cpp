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

// Deletes the thread's manager when the thread ends, unless the application object took it first.
struct ThreadManager
{
    QPointer<QNetworkAccessManager> manager;
    ~ThreadManager() { delete manager.data(); }
};

struct ExtraRoot
{
    QString path;
    QList<QSslCertificate> trusted; // system roots plus the extra certificate; empty when unusable
};

} // namespace

QNetworkAccessManager* sharedAccessManager()
{
    thread_local ThreadManager holder;
    if (!holder.manager) {
        auto* manager = new QNetworkAccessManager;
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread())
            manager->setParent(app);
        holder.manager = manager;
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
    static std::mutex mutex;
    static ExtraRoot cached;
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
