#include "tools/chart-server/ConnectionEnd.h"

#include <QSocketNotifier>
#include <QSslSocket>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace NightcastChartServer {

namespace {

// A second descriptor of the connection: Qt's socket closes its own once the close_notify has gone out,
// and the connection stays open as long as this one does.
class HeldConnection : public QObject
{
public:
    HeldConnection(int descriptor, QObject* parent, int holdMs)
        : QObject(parent)
        , m_descriptor(descriptor)
        , m_readable(descriptor, QSocketNotifier::Read, this)
    {
        connect(&m_readable, &QSocketNotifier::activated, this, [this] {
            char discarded[4096];
            const ssize_t got = ::recv(m_descriptor, discarded, sizeof discarded, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                deleteLater();
        });
        QTimer::singleShot(holdMs, this, [this] { deleteLater(); });
    }
    ~HeldConnection() override
    {
        m_readable.setEnabled(false);
        ::close(m_descriptor);
    }

private:
    int m_descriptor;
    QSocketNotifier m_readable;
};

} // namespace

void endConnection(QTcpSocket* socket, ConnectionEnd end, QObject* holder, int holdMs)
{
    auto* tls = qobject_cast<QSslSocket*>(socket);
    if (end == ConnectionEnd::tlsCloseNotify && tls && tls->isEncrypted()) {
        const int copy = ::dup(int(socket->socketDescriptor()));
        if (copy >= 0)
            new HeldConnection(copy, holder, holdMs);
    }
    socket->disconnectFromHost();
}

} // namespace NightcastChartServer
