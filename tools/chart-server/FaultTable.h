#pragma once

#include "tools/chart-server/ConnectionEnd.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <variant>

namespace NightcastChartServer {

// How the chart of one site key is answered instead of normally. Every member left out keeps the normal
// answer, so faults combine (a 404 with an empty body, a delay before a dropped connection, ...).
struct Fault
{
    enum class Body
    {
        chart,      // the site's real chart
        empty,      // no bytes at all
        notAnImage, // text bytes
        truncated,  // the first half of the chart's PNG
        huge,       // a well-formed PNG that declares 50000 x 50000 pixels
        oversized,  // the chart followed by padding, 17 MB in all: past what a client should read
        thin,       // a complete PNG of 150000 x 1 black pixels, a few hundred bytes: no chart's proportions
    };

    std::optional<int> status;
    // Set: the Content-Type to send, where an inner none sends no Content-Type at all.
    std::optional<std::optional<QByteArray>> contentType;
    Body body = Body::chart;
    int delayMs = 0;
    bool drop = false; // close the connection without answering (after the delay)
    // Set: an HTTP/1.0 answer without Content-Length, whose body is ended this way.
    std::optional<ConnectionEnd> end;

    friend bool operator==(const Fault&, const Fault&) = default;
};

using Faults = QHash<QString, Fault>;

// Reads a faults file: a JSON object from site key to an object with any of
//   "status": 404, "contentType": "text/html" or null, "body": "chart" | "empty" | "not-an-image" |
//   "truncated" | "huge" | "oversized" | "thin", "delayMs": 1500, "drop": true,
//   "end": "close" | "close-notify" (no Content-Length: the body ends with a TCP close, or with a TLS
//   close_notify while the TCP connection stays open)
// Anything else is refused with a description, so a typing error never passes for a normal answer.
std::variant<Faults, QString> parseFaults(const QByteArray& json);

// A faults file that is read again whenever its contents change, so tests and demos can switch faults
// while the server runs. A file that stops parsing keeps the last good table.
class FaultFile
{
public:
    explicit FaultFile(QString path);

    std::optional<Fault> faultFor(const QString& key);
    // The reason the current contents were refused, if they were.
    const QString& problem() const { return m_problem; }

private:
    void refresh();

    QString m_path;
    QByteArray m_contents;
    bool m_read = false;
    Faults m_faults;
    QString m_problem;
};

} // namespace NightcastChartServer
