#include "Nightcast_Monitor/application/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// A request is one short line; a peer that sends more, or takes longer, is not a launch of ours.
constexpr qsizetype longestRequest = 64;
constexpr int requestTimeoutMilliseconds = 5000;
const QByteArray acknowledgement = "ok\n";

// The socket lives in a folder only its user can enter, but the other end is checked as well: only a
// process of the same user may drive the application.
bool isSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_path(socketPath(name))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString& name)
{
    // Qt makes sure the runtime folder exists and belongs to the user alone (it falls back to a private
    // folder under /tmp when XDG_RUNTIME_DIR is not set).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime.isEmpty() ? QDir::tempPath() : runtime).filePath(name + u".socket"_s);
}

QString SingleInstance::wireText(Request request)
{
    switch (request) {
    case Request::openWindow:
        return u"open-window"_s;
    case Request::openOverview:
        return u"open-overview"_s;
    }
    Q_UNREACHABLE();
}

std::optional<SingleInstance::Request> SingleInstance::fromWireText(QStringView text)
{
    for (const Request request : {Request::openWindow, Request::openOverview}) {
        if (text == wireText(request))
            return request;
    }
    return std::nullopt;
}

bool SingleInstance::handOver(Request request, int timeoutMilliseconds) const
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    if (!isSameUser(socket.socketDescriptor()))
        return false;
    socket.write((wireText(request) + u'\n').toUtf8());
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
            m_error = u"another instance is listening on %1"_s.arg(m_path);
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
        if (!isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QTimer::singleShot(requestTimeoutMilliseconds, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > longestRequest)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(longestRequest + 1);
    const std::optional<Request> request =
        line.endsWith('\n') ? fromWireText(QString::fromUtf8(line.chopped(1))) : std::nullopt;
    if (!request) {
        socket->abort();
        return;
    }
    socket->write(acknowledgement);
    socket->disconnectFromServer();
    emit requested(*request);
}

} // namespace NightcastMonitor
