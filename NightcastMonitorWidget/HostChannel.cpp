/*
 * Carries one fixed request and one fixed answer between two processes of the same user. In the
 * host, listen() opens the socket, accept() checks each peer and read() answers it and emits
 * raiseRequested. A later start uses askToRaise(), which blocks and needs no HostChannel object.
 */
#include "NightcastMonitorWidget/HostChannel.h"

#include "NightcastSupport/LocalPeer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

const QByteArray raiseRequest = "raise-widgets\n";
const QByteArray acknowledgement = "ok\n";
// A peer that sends more than the one request, or takes longer, is not a start of ours.
constexpr int requestTimeoutMilliseconds = 5000;

} // namespace

HostChannel::HostChannel(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_server(new QLocalServer(this))
{
    // Takes effect only when set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HostChannel::accept);
}

HostChannel::~HostChannel() = default;

QString HostChannel::defaultPath()
{
    return NightcastSupport::LocalPeer::runtimePath(u"nightcast-widget.socket"_s);
}

bool HostChannel::listen(QString* whyNot)
{
    QLocalServer::removeServer(m_path);
    if (m_server->listen(m_path))
        return true;
    if (whyNot)
        *whyNot = m_server->errorString();
    return false;
}

bool HostChannel::askToRaise(const QString& path, int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMilliseconds) ||
        !NightcastSupport::LocalPeer::isSameUser(socket.socketDescriptor()))
        return false;
    socket.write(raiseRequest);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    QByteArray answer;
    // The answer may arrive in pieces. The loop ends at three bytes, or when a wait fails because
    // of the timeout or a closed connection.
    while (answer.size() < acknowledgement.size() && socket.waitForReadyRead(timeoutMilliseconds))
        answer += socket.readAll();
    return answer == acknowledgement;
}

void HostChannel::accept()
{
    // Several connections may be waiting by the time the signal is handled, so all are taken.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!NightcastSupport::LocalPeer::isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // With the socket as context, the timer is dropped if the socket is deleted first.
        QTimer::singleShot(requestTimeoutMilliseconds, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes that came before the connect above may bring no further signal.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void HostChannel::read(QLocalSocket* socket)
{
    // A partial request stays buffered until the next readyRead; the timeout ends a peer that
    // never finishes.
    if (socket->bytesAvailable() < raiseRequest.size())
        return;
    if (socket->read(raiseRequest.size()) != raiseRequest) {
        socket->abort();
        return;
    }
    socket->write(acknowledgement);
    // Closes only after the pending answer is written, where abort() would discard it.
    socket->disconnectFromServer();
    emit raiseRequested();
}

} // namespace NightcastMonitorWidget
