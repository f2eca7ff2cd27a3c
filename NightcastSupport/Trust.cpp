#include "NightcastSupport/Trust.h"

#include <QCoroFuture>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFuture>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <mutex>
#include <optional>

using namespace Qt::StringLiterals;

namespace NightcastSupport::Trust {

namespace {

using Roots = QList<QSslCertificate>;

struct State
{
    std::mutex mutex;
    std::optional<QFuture<QList<QByteArray>>> texts; // read at most once per process
    std::optional<QFuture<Roots>> systemRoots;       // decoded at most once per process
    QString path;                                    // the extra certificate's file, as last read
    std::optional<QSslCertificate> extra;            // none when that file is unusable
    Roots trusted; // the system's roots and the extra one, once both are read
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

// Where Qt looks for the system's roots on Unix: two bundles of other systems, and every *.pem and *.crt
// in these folders, each file once however many links lead to it.
const char* const rootBundles[] = {"/etc/pki/tls/certs/ca-bundle.crt",
                                   "/usr/local/share/certs/ca-root-nss.crt"};
const char* const rootFolders[] = {"/etc/ssl/certs/",     "/usr/lib/ssl/certs/", "/usr/share/ssl/",
                                   "/usr/local/ssl/",     "/var/ssl/certs/",     "/usr/local/ssl/certs/",
                                   "/etc/openssl/certs/", "/opt/openssl/certs/", "/etc/ssl/"};

QStringList systemRootFiles()
{
    QSet<QString> files;
    for (const char* bundle : rootBundles)
        files.insert(QString::fromLatin1(bundle));
    QDir folder;
    folder.setNameFilters({u"*.pem"_s, u"*.crt"_s});
    for (const char* path : rootFolders) {
        folder.setPath(QString::fromLatin1(path));
        for (QDirIterator it(folder); it.hasNext();) {
            if (const QString file = it.nextFileInfo().canonicalFilePath(); !file.isEmpty())
                files.insert(file);
        }
    }
    return files.values();
}

// Each certificate's PEM text once. Debian lists every root twice (a file of its own and a part of the
// bundle), and decoding a certificate costs far more than finding its text.
QList<QByteArray> distinctPemBlocks(const QStringList& files)
{
    static const QByteArray begin = "-----BEGIN CERTIFICATE-----";
    static const QByteArray end = "-----END CERTIFICATE-----";
    QSet<QByteArray> seen;
    QList<QByteArray> blocks;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        for (qsizetype from = 0; from < text.size();) {
            const qsizetype start = text.indexOf(begin, from);
            if (start < 0)
                break;
            const qsizetype stop = text.indexOf(end, start);
            const qsizetype next = stop < 0 ? text.size() : stop + end.size();
            QByteArray block = text.mid(start, next - start);
            from = next;
            if (!seen.contains(block)) {
                seen.insert(block);
                blocks.append(std::move(block));
            }
        }
    }
    return blocks;
}

Roots decodePem(const QList<QByteArray>& blocks, qsizetype first, qsizetype count)
{
    Roots certificates;
    for (qsizetype i = first; i < first + count; ++i)
        certificates += QSslCertificate::fromData(blocks.at(i), QSsl::Pem);
    return certificates;
}

QList<QByteArray> readRootTexts()
{
    return distinctPemBlocks(systemRootFiles());
}

// The same certificates QSslConfiguration::systemCaCertificates() gives, each once, in a fraction of its
// time: every text is decoded once, and the decoding is spread over a few threads.
Roots distinctSystemRoots(const QList<QByteArray>& blocks)
{
    const qsizetype parts = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, 4);
    const qsizetype size = (blocks.size() + parts - 1) / parts;
    QList<QFuture<Roots>> others;
    for (qsizetype first = size; first < blocks.size(); first += size)
        others.append(QtConcurrent::run(decodePem, blocks, first, std::min(size, blocks.size() - first)));
    Roots all = decodePem(blocks, 0, std::min(size, blocks.size()));
    for (QFuture<Roots>& part : others)
        all += part.result();

    Roots distinct;
    distinct.reserve(all.size());
    QSet<QSslCertificate> kept;
    for (const QSslCertificate& certificate : std::as_const(all)) {
        if (!certificate.isNull() && !kept.contains(certificate)) {
            kept.insert(certificate);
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

// With the lock held: the texts of the system's roots, being read on a worker once asked for.
QFuture<QList<QByteArray>> systemRootTexts(State& s)
{
    if (!s.texts)
        s.texts = QtConcurrent::run(readRootTexts);
    return *s.texts;
}

// With the lock held: the system's roots, decoded on workers once their texts are read.
QFuture<Roots> systemRoots(State& s)
{
    if (!s.systemRoots)
        s.systemRoots = systemRootTexts(s).then(QtFuture::Launch::Async, distinctSystemRoots);
    return *s.systemRoots;
}

} // namespace

// Files only: nothing here loads a plugin, so it may run while the application object is being built.
void prefetch()
{
    if (extraPath().isEmpty())
        return;
    State& s = state();
    const std::lock_guard lock(s.mutex);
    systemRootTexts(s);
}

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
