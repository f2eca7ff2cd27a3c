#include "NightcastSupport/Trust.h"

#include <QCoroFuture>
#include <QFuture>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>
#include <optional>

namespace NightcastSupport::Trust {

namespace {

using Roots = QList<QSslCertificate>;

struct State
{
    std::mutex mutex;
    std::optional<QFuture<Roots>> systemRoots; // started at most once per process
    QString path;                              // the extra certificate's file, as last read
    std::optional<QSslCertificate> extra;      // none when that file is unusable
    Roots trusted;                             // the system's roots and the extra one, once both are read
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

// Debian lists every root twice (a file of its own and a line in the bundle); each copy would cost a
// certificate-store insertion on every connection.
Roots distinctSystemRoots()
{
    const Roots all = QSslConfiguration::systemCaCertificates();
    Roots distinct;
    distinct.reserve(all.size());
    QSet<QSslCertificate> seen;
    for (const QSslCertificate& certificate : all) {
        if (!seen.contains(certificate)) {
            seen.insert(certificate);
            distinct.append(certificate);
        }
    }
    return distinct;
}

// A fixed-string path: a name with wildcard characters must not pick up other files.
std::optional<QSslCertificate> onlyCertificate(const QString& path)
{
    const Roots certificates =
        QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.size() == 1 && !certificates.first().isNull())
        return certificates.first();
    return std::nullopt;
}

std::optional<QSslCertificate> readExtra(const QString& path)
{
    auto certificate = onlyCertificate(path);
    if (!certificate)
        qWarning("Extra trusted certificate: %s does not hold exactly one PEM certificate; it is not trusted",
                 qPrintable(path));
    return certificate;
}

// With the lock held: the system's roots, being read on a worker once asked for.
QFuture<Roots> systemRoots(State& s)
{
    if (!s.systemRoots)
        s.systemRoots = QtConcurrent::run(distinctSystemRoots);
    return *s.systemRoots;
}

} // namespace

// The extra certificate is not read here: the first certificate read loads the TLS library, which is
// better done on the worker too.
void preload()
{
    if (extraPath().isEmpty())
        return;
    State& s = state();
    const std::lock_guard lock(s.mutex);
    systemRoots(s);
}

QSslConfiguration configuration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString path = extraPath();
    if (path.isEmpty())
        return configuration;

    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.path != path) {
        s.path = path;
        s.extra = readExtra(path);
        s.trusted.clear();
    }
    if (!s.extra)
        return configuration;
    if (s.trusted.isEmpty()) // waits for the worker, or reads the roots here if it has not started yet
        s.trusted = systemRoots(s).result() + Roots{*s.extra};
    configuration.setCaCertificates(s.trusted);
    return configuration;
}

QCoro::Task<QSslConfiguration> configurationWhenReady()
{
    if (!extraPath().isEmpty()) {
        QFuture<Roots> roots;
        {
            State& s = state();
            const std::lock_guard lock(s.mutex);
            roots = systemRoots(s);
        }
        if (!roots.isFinished())
            co_await roots;
    }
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
