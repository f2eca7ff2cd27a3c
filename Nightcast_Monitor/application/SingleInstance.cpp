#include "Nightcast_Monitor/application/SingleInstance.h"

#include "NightcastSupport/LocalPeer.h"
#include "Nightcast_Monitor/application/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

const QString siteRequest = u"open-site"_s;
// A request is one short line; a peer that sends more, or takes longer, is not a launch of ours.
constexpr qsizetype longestRequest = 16 + CommandLine::longestSiteKey;
constexpr int requestTimeoutMilliseconds = 5000;
const QByteArray acknowledgement = "ok\n";

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_path(socketPath(name))
    , m_lockPath(lockPath(name))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    m_clock.start();
}

SingleInstance::~SingleInstance()
{
    // The connections go first, while what they report to is still whole.
    delete m_server;
    // Closing the descriptor releases the lock; the file stays for the next instance.
    if (m_lock >= 0)
        ::close(m_lock);
}

QString SingleInstance::socketPath(const QString& name)
{
    return NightcastSupport::LocalPeer::runtimePath(name + u".socket"_s);
}

QString SingleInstance::lockPath(const QString& name)
{
    return QFileInfo(socketPath(name)).dir().filePath(name + u".lock"_s);
}

QString SingleInstance::refusalTitle()
{
    return tr("Nightcast Monitor cannot start");
}

SingleInstance::Launch SingleInstance::start(Request request, const QString& siteKey)
{
    if (handOver(request, siteKey))
        return Launch::handedOver;
    if (!lock()) {
        // An instance that was starting meanwhile may answer now.
        if (handOver(request, siteKey))
            return Launch::handedOver;
        return Launch::refused;
    }
    if (listen())
        return Launch::first;
    // Later launches will find the lock taken and stop; this one goes on without hearing from them.
    if (handOver(request, siteKey))
        return Launch::handedOver;
    m_error = tr("Later launches cannot reach this one and will not start: %1").arg(m_error);
    return Launch::first;
}

bool SingleInstance::lock()
{
    if (m_lock >= 0)
        return true;
    m_error.clear();
    const int fd =
        ::open(QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = tr("Nightcast Monitor cannot tell whether it is running already, so it does not start "
                     "again: %1: %2")
                      .arg(m_lockPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        m_error = error == EWOULDBLOCK
                      ? tr("Nightcast Monitor is running already, but it did not take this launch's "
                           "request. Use its windows, or end it and start it again.")
                      : tr("Nightcast Monitor cannot tell whether it is running already, so it does not "
                           "start again: %1: %2")
                            .arg(m_lockPath, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    m_lock = fd;
    return true;
}

QString SingleInstance::wireText(Request request, const QString& siteKey)
{
    switch (request) {
    case Request::openWindow:
        return u"open-window"_s;
    case Request::openOverview:
        return u"open-overview"_s;
    case Request::openSite:
        return siteRequest + u' ' + siteKey;
    }
    Q_UNREACHABLE();
}

std::optional<SingleInstance::Received> SingleInstance::fromWireText(QStringView text)
{
    for (const Request request : {Request::openWindow, Request::openOverview}) {
        if (text == wireText(request))
            return Received{request, {}};
    }
    // One space, then the key and nothing else.
    if (text.startsWith(siteRequest + u' ')) {
        const QStringView key = text.mid(siteRequest.size() + 1);
        if (CommandLine::isWellFormedSiteKey(key))
            return Received{Request::openSite, key.toString()};
    }
    return std::nullopt;
}

bool SingleInstance::handOver(Request request, int timeoutMilliseconds) const
{
    return handOver(request, QString(), timeoutMilliseconds);
}

bool SingleInstance::handOver(Request request, const QString& siteKey, int timeoutMilliseconds) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    if (!NightcastSupport::LocalPeer::isSameUser(socket.socketDescriptor()))
        return false;
    socket.write((wireText(request, siteKey) + u'\n').toUtf8());
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    QByteArray answer;
    while (answer.size() < acknowledgement.size() && socket.waitForReadyRead(timeoutMilliseconds))
        answer += socket.readAll();
    return answer == acknowledgement;
}

bool SingleInstance::listen()
{
    if (m_server->isListening())
        return true;
    m_error.clear();
    // Qt puts a socket with access options in place by renaming it over whatever is there, so a socket
    // that is in use has to be recognised first: one that answers belongs to an instance that started
    // listening meanwhile, and it takes the request instead. One nobody accepts on is what a crashed
    // instance left behind.
    if (QFileInfo::exists(m_path)) {
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(1000)) {
            m_error = tr("another instance is listening on %1").arg(m_path);
            return false;
        }
        QLocalServer::removeServer(m_path);
    }
    if (m_server->listen(m_path))
        return true;
    m_error = m_server->errorString();
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!NightcastSupport::LocalPeer::isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A launch sends its request at once; the oldest connection is the one least likely to be one.
        if (m_connections.size() >= maxConnections)
            drop(m_connections.first());
        m_connections.append(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.removeOne(socket); });
        QTimer::singleShot(requestTimeoutMilliseconds, socket, [this, socket] { drop(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void SingleInstance::drop(QLocalSocket* socket)
{
    m_connections.removeOne(socket);
    socket->abort();
    socket->deleteLater();
}

bool SingleInstance::mayHandOver()
{
    const qint64 now = m_clock.elapsed();
    while (!m_handOvers.isEmpty() && now - m_handOvers.first() >= 1000)
        m_handOvers.removeFirst();
    if (m_handOvers.size() >= handOversPerSecond)
        return false;
    m_handOvers.append(now);
    return true;
}

void SingleInstance::read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > longestRequest)
            drop(socket);
        return;
    }
    const QByteArray line = socket->readLine(longestRequest + 1);
    std::optional<Received> request =
        line.endsWith('\n') ? fromWireText(QString::fromUtf8(line.chopped(1))) : std::nullopt;
    if (request && request->request == Request::openSite) {
        const std::optional<QString> known = m_siteCheck ? m_siteCheck(request->siteKey) : std::nullopt;
        if (known && CommandLine::isWellFormedSiteKey(*known))
            request->siteKey = *known;
        else
            request.reset();
    }
    // Past the rate, a request goes unanswered: its launch does not start either, as the lock is taken.
    if (!request || !mayHandOver()) {
        drop(socket);
        return;
    }
    m_connections.removeOne(socket);
    socket->write(acknowledgement);
    socket->disconnectFromServer();
    emit requested(request->request, request->siteKey);
}

} // namespace NightcastMonitor
