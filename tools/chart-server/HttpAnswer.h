#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class QTcpSocket;

namespace NightcastChartServer {

// One HTTP/1.1 answer, written by hand rather than through QHttpServerResponder so that any status can
// be sent, a Content-Type can be left out entirely, and the answer can be written after a delay.
struct HttpAnswer
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // An HTTP/1.0 answer without Content-Length, whose body runs until the connection ends.
    bool lengthless = false;

    // Status line, the headers, Content-Length (unless lengthless), and the body.
    QByteArray serialize() const;
};

} // namespace NightcastChartServer
