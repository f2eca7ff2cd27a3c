/*
 * Answers HTTP requests for made-up charts, their details pages and a version text, and spoils
 * chart answers on demand. handleRequest() picks the answer by method and path, logs the outcome
 * and queues the sending on a timer, where a fault can delay the answer, drop the connection or
 * choose how it ends. Charts come from a cache shared by the requests and keyed by site and slot.
 * Two of the free functions build PNG files by hand, for images that a fault needs in an extreme
 * size.
 */
#include "tools/chart-server/ChartServer.h"

#include "NightcastKit/chart/Starvault.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace NightcastChartServer {

namespace {

// Rendering a chart takes far longer than sending it; keep the recent ones.
constexpr int cachedCharts = 64;

HttpAnswer textAnswer(int status, const QByteArray& text)
{
    return HttpAnswer{status, {{"Content-Type", "text/plain; charset=utf-8"}}, text};
}

std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Shifts rather than a memory copy, so the result does not depend on the machine's byte order:
// 50000 (0xC350) gives 00 00 C3 50.
QByteArray bigEndian(std::uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return name ? QByteArray(name).toUpper() : QByteArray("UNKNOWN");
}

std::optional<QString> detailsKey(const QString& path)
{
    // At least one character has to stand before "key.html": "/c/Abckey.html" gives "Abc", while
    // "/c/key.html" is no details page.
    static const QRegularExpression pattern(uR"(^/c/(.+)key\.html$)"_s);
    const auto match = pattern.match(path);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

bool isVersionFile(const QString& path)
{
    static const QRegularExpression pattern(uR"(^/larkspur/owlcrest/[^/]+/version\.txt$)"_s);
    return pattern.match(path).hasMatch();
}

// The slot of a request: its t, or the current one when there is none.
std::optional<qint64> slotOf(const QUrlQuery& query)
{
    if (!query.hasQueryItem(u"t"_s))
        return NightcastKit::Starvault::cacheBustValue(QDateTime::currentDateTimeUtc());
    bool ok = false;
    const qint64 slot = query.queryItemValue(u"t"_s).toLongLong(&ok);
    // A t that is present but no whole number, such as "abc", gives none, which handleRequest()
    // turns into a 400; only a missing t falls back to the current slot.
    return ok ? std::optional<qint64>(slot) : std::nullopt;
}

} // namespace

// Only the header follows the size. The data is 4 rows of 1 + 3 * 64 bytes, 772 in all before
// compression, so a file that declares 50000 by 50000 pixels stays tiny.
QByteArray pngDeclaring(QSize size)
{
    QByteArray header;
    header += bigEndian(std::uint32_t(size.width()));
    header += bigEndian(std::uint32_t(size.height()));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // A few empty rows, zlib-compressed (qCompress puts a length in front of the zlib stream).
    const QByteArray rows = qCompress(QByteArray(4 * (1 + 3 * 64), '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

// Unlike pngDeclaring(), this holds all the pixels it declares: 150000 by 1 makes 1 + 450000 bytes
// before compression. The factors are widened to qsizetype first, so the product is not computed
// in int.
QByteArray blackPng(QSize size)
{
    QByteArray header;
    header += bigEndian(std::uint32_t(size.width()));
    header += bigEndian(std::uint32_t(size.height()));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // Every row a filter byte and its pixels, all zero.
    const QByteArray rows =
        qCompress(QByteArray(qsizetype(size.height()) * (1 + 3 * qsizetype(size.width())), '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

ChartServer::ChartServer(Options options, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_options(std::move(options))
    , m_charts(cachedCharts)
{
    if (!m_options.faultsPath.isEmpty())
        m_faults = std::make_unique<FaultFile>(m_options.faultsPath);
}

ChartServer::~ChartServer() = default;

bool ChartServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl url = request.url();
    const QString path = url.path();
    // Logged in encoded form, so a space in a key cannot be taken for the separator between the
    // fields of a log line.
    QString target = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        target += u"?"_s + url.query(QUrl::FullyEncoded);
    const QByteArray method = methodName(request.method());

    HttpAnswer answer;
    std::optional<Fault> fault;
    if (request.method() != QHttpServerRequest::Method::Get) {
        answer = textAnswer(405, "Only GET is served here.\n");
        answer.headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET")));
    } else if (path == u"/csk/getcsk.php"_s) {
        const QUrlQuery query = request.query();
        const QString key = query.queryItemValue(u"id"_s, QUrl::FullyDecoded);
        const auto slot = slotOf(query);
        if (key.isEmpty() || !slot) {
            answer = textAnswer(400, "A chart needs an id and a whole-number t.\n");
        } else {
            if (m_faults) {
                fault = m_faults->faultFor(key);
                // Logged when the problem changes, not on every request. An empty problem is
                // remembered too, so the same mistake is reported again after the file was good in
                // between.
                if (m_faults->problem() != m_loggedProblem) {
                    m_loggedProblem = m_faults->problem();
                    if (!m_loggedProblem.isEmpty())
                        emit requestLogged(u"faults file refused, keeping the last good one: "_s +
                                           m_loggedProblem);
                }
            }
            answer = fault ? faultyChartAnswer(key, *slot, *fault) : chartAnswer(key, *slot);
        }
    } else if (const auto key = detailsKey(path)) {
        const auto slot = slotOf(request.query());
        answer = slot ? detailsAnswer(*key, *slot) : textAnswer(400, "t must be a whole number.\n");
    } else if (isVersionFile(path)) {
        answer = textAnswer(200, m_options.versionText);
    } else {
        answer = textAnswer(404, "Nothing is served here.\n");
    }

    const bool drop = fault && fault->drop;
    const int delay = fault ? fault->delayMs : 0;
    // Logged before the delay, so the time and order are those of the requests and not of the
    // answers.
    log(method, target, drop ? u"dropped"_s : QString::number(answer.status));
    const std::optional<ConnectionEnd> end = fault ? fault->end : std::nullopt;
    answer.lengthless = end.has_value();
    // Serialised here, after the last change to the answer; the lambda carries its own copy of the
    // bytes because it runs once this method has returned.
    const QByteArray bytes = drop ? QByteArray() : answer.serialize();
    // The socket is also the timer's context, so this does not run if the socket is destroyed
    // first.
    auto finish = [this, socket, bytes, drop, end] {
        if (drop) {
            socket->abort();
            return;
        }
        // As a production server does: an answer written after a record the client has not yet
        // acknowledged (a TLS session ticket) is not held back for that acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->write(bytes);
        if (end)
            endConnection(socket, *end, this);
    };
    // Queued even without a delay, so the server has finished with the request before the socket closes.
    QTimer::singleShot(delay, socket, finish);
    return true;
}

void ChartServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    handleRequest(request, socket);
}

HttpAnswer ChartServer::chartAnswer(const QString& key, qint64 slot)
{
    return HttpAnswer{200, {{"Content-Type", "image/png"}}, chart(key, slot)};
}

HttpAnswer ChartServer::faultyChartAnswer(const QString& key, qint64 slot, const Fault& fault)
{
    // Starts from the good answer and then changes body, status and content type independently, so
    // a fault can combine them or, for example, send an intact chart with status 500.
    HttpAnswer answer = chartAnswer(key, slot);
    switch (fault.body) {
    case Fault::Body::chart:
        break;
    case Fault::Body::empty:
        answer.body.clear();
        break;
    case Fault::Body::notAnImage:
        answer.body = "These bytes are not an image.\n";
        break;
    case Fault::Body::truncated:
        answer.body.truncate(answer.body.size() / 2);
        break;
    case Fault::Body::huge:
        answer.body = pngDeclaring(QSize(50000, 50000));
        break;
    case Fault::Body::oversized:
        answer.body.append(QByteArray(oversizedBytes - answer.body.size(), '\0'));
        break;
    case Fault::Body::thin:
        answer.body = blackPng(QSize(150000, 1));
        break;
    }
    if (fault.status)
        answer.status = *fault.status;
    // Two nested optionals give three cases: outer unset keeps image/png, outer set with nothing
    // inside leaves the header out, and a value inside replaces it.
    if (fault.contentType) {
        answer.headers.clear();
        if (*fault.contentType)
            answer.headers.append(qMakePair(QByteArray("Content-Type"), **fault.contentType));
    }
    return answer;
}

HttpAnswer ChartServer::detailsAnswer(const QString& key, qint64 slot)
{
    const QString name = siteName(key).toHtmlEscaped();
    // Encoded for two readers: percent-encoding keeps a & or # in the key inside the id, and HTML
    // escaping then makes the & before t fit for the attribute.
    const QString chartAddress =
        (u"/csk/getcsk.php?id="_s + QString::fromLatin1(QUrl::toPercentEncoding(key)) + u"&t="_s +
         QString::number(slot))
            .toHtmlEscaped();
    const QString page =
        u"<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>"_s + name +
        u" \u2013 Nightcast Chart</title></head>\n<body>\n<h1>"_s + name + u"</h1>\n<p>Site key: "_s +
        key.toHtmlEscaped() +
        u"</p>\n<p>A made-up forecast from the local chart service, for demos and tests.</p>\n<p><img src=\""_s +
        chartAddress + u"\" width=\""_s + QString::number(m_options.chartSize.width()) + u"\" height=\""_s +
        QString::number(m_options.chartSize.height()) +
        u"\" alt=\"Forecast chart\"></p>\n</body>\n</html>\n"_s;
    return HttpAnswer{200, {{"Content-Type", "text/html; charset=utf-8"}}, page.toUtf8()};
}

QByteArray ChartServer::chart(const QString& key, qint64 slot)
{
    // The line break keeps the two parts apart; without it site "1" in slot 23 and site "12" in
    // slot 3 would share "123".
    const QString cacheKey = key + u'\n' + QString::number(slot);
    if (const QByteArray* cached = m_charts.object(cacheKey))
        return *cached;
    const QByteArray png = chartPng(key, slot, m_options.chartSize);
    // The cache owns the new array and counts each as cost 1, so inserting beyond cachedCharts
    // drops the least recently used chart.
    m_charts.insert(cacheKey, new QByteArray(png));
    return png;
}

void ChartServer::log(const QByteArray& method, const QString& target, const QString& outcome)
{
    emit requestLogged(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + u' ' +
                       QString::fromLatin1(method) + u' ' + target + u' ' + outcome);
}

} // namespace NightcastChartServer
