#include "NightcastKit/Network.h"

#include "NightcastKit/SharedSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QThread>
#include <mutex>
#include <optional>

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

namespace {

std::optional<QSslCertificate> onlyCertificate(const QString& path)
{
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.size() == 1 && !certificates.first().isNull())
        return certificates.first();
    return std::nullopt;
}

} // namespace

bool holdsOneCertificate(const QString& path)
{
    return onlyCertificate(path).has_value();
}

QString extraCertificatePath()
{
    const QString fromEnvironment = qEnvironmentVariable("NIGHTCAST_EXTRA_CA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return sharedExtraCertificatePath(*AppGroup::defaults());
}

QSslConfiguration sslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString path = extraCertificatePath();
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
        if (const auto certificate = onlyCertificate(path))
            cached.trusted = QSslConfiguration::systemCaCertificates() + QList{*certificate};
        else
            qWarning(
                "Extra trusted certificate: %s does not hold exactly one PEM certificate; it is not trusted",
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
