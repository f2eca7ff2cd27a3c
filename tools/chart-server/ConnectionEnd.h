#pragma once

class QObject;
class QTcpSocket;

namespace NightcastChartServer {

// How an answer whose length the server does not say is ended.
enum class ConnectionEnd
{
    tcpClose,       // the connection is closed
    tlsCloseNotify, // the TLS session is ended with a close_notify; the TCP connection stays open
};

// Ends the connection once what was written to it has gone out. With tlsCloseNotify, a TLS socket sends
// its close_notify and the TCP connection is held open until the peer closes it, or for `holdMs` at most,
// by `holder` (which closes it early if it goes first); a plain socket is simply closed.
void endConnection(QTcpSocket* socket, ConnectionEnd end, QObject* holder, int holdMs = 30000);

} // namespace NightcastChartServer
