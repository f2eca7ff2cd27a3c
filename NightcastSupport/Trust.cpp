#include "NightcastSupport/Trust.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QFuture>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>
#include <optional>

namespace NightcastSupport::Trust {

namespace {

struct State
{
    std::mutex mutex;
    std::optional<QFuture<void>> warming;        // preload()'s worker, started at most once per process
    QString path;                                // the extra certificate's file, as last read
    std::optional<QSslConfiguration> configured; // the settings for that file, once read
};

// Kept apart from State, so asking it never happens under State's lock.
struct Chosen
{
    std::mutex mutex;
    std::function<QString()> path;
};

Chosen& chosen()
{
    static Chosen& instance = *new Chosen;
    return instance;
}

// Never destroyed: static destructors run after the TLS library has shut down, too late to free
// certificates safely.
State& state()
{
    static State& instance = *new State;
    return instance;
}

QString extraPath()
{
    const QString fromEnvironment = qEnvironmentVariable("NIGHTCAST_EXTRA_CA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    std::function<QString()> source;
    {
        Chosen& c = chosen();
        const std::lock_guard lock(c.mutex);
        source = c.path;
    }
    return source ? source() : QString();
}

// A fixed-string path: a name with wildcard characters must not pick up other files.
std::optional<QSslCertificate> onlyCertificate(const QString& path)
{
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.size() == 1 && !certificates.first().isNull())
        return certificates.first();
    return std::nullopt;
}

// Qt's defaults with the certificate in `path` added, or Qt's defaults alone when it is unusable.
//
// QSslConfiguration::addCaCertificates(path) is the one way to add a root that leaves Qt looking the
// system's roots up on demand: setCaCertificates() and addCaCertificate(s) of certificates in hand turn
// that off, and the whole system store would then have to be decoded and listed beside the one root.
QSslConfiguration withExtraCertificate(const QString& path)
{
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    const std::optional<QSslCertificate> extra = onlyCertificate(path);
    if (!extra) {
        // Said as Settings says it: a missing file is missing, not a file of the wrong kind.
        const QFileInfo file(path);
        const char* why = !file.exists() ? "does not exist"
                          : !file.isFile() || !file.isReadable()
                              ? "cannot be read"
                              : "does not hold exactly one PEM certificate";
        qWarning("Extra trusted certificate: %s %s; it is not trusted", qPrintable(path), why);
        return defaults;
    }
    QSslConfiguration configuration = defaults;
    // The file is read a second time here: should it have changed in between, what it holds now is
    // trusted only if it still is that one certificate.
    if (!configuration.addCaCertificates(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString) ||
        configuration.caCertificates() != defaults.caCertificates() + QList<QSslCertificate>{*extra}) {
        qWarning("Extra trusted certificate: %s changed while it was read; it is not trusted",
                 qPrintable(path));
        return defaults;
    }
    return configuration;
}

} // namespace

void preload()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.warming)
        s.warming = QtConcurrent::run([] { (void)configuration(); });
}

QSslConfiguration configuration()
{
    const QString path = extraPath();
    if (path.isEmpty())
        return QSslConfiguration::defaultConfiguration();

    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.configured || s.path != path) {
        s.path = path;
        s.configured = withExtraCertificate(path);
    }
    return *s.configured;
}

QCoro::Task<QSslConfiguration> configurationWhenReady()
{
    std::optional<QFuture<void>> warming;
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        warming = s.warming;
    }
    if (warming && !warming->isFinished())
        co_await *warming;
    co_return configuration();
}

void applyTrust(QNetworkRequest& request)
{
    request.setSslConfiguration(configuration());
}

void setChosenCertificate(std::function<QString()> path)
{
    Chosen& c = chosen();
    const std::lock_guard lock(c.mutex);
    c.path = std::move(path);
}

bool holdsOneCertificate(const QString& path)
{
    return onlyCertificate(path).has_value();
}

} // namespace NightcastSupport::Trust
