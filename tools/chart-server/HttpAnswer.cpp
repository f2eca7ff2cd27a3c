/*
 * Builds the bytes of an HTTP answer, ready to be written to a socket.
 */
#include "tools/chart-server/HttpAnswer.h"

namespace NightcastChartServer {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // The number is what counts to a client, so an unlisted status such as 418 still gets a
        // valid line, "418 Status".
        return "Status";
    }
}

} // namespace

QByteArray HttpAnswer::serialize() const
{
    QByteArray out = QByteArray(lengthless ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(status) + ' ' +
                     reason(status) + "\r\n";
    // Names and values go out unescaped, so they must hold no line breaks.
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    // Without a length, only the end of the connection marks the end of the body.
    if (lengthless)
        out += "Connection: close\r\n\r\n";
    else
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    out += body;
    return out;
}

} // namespace NightcastChartServer
