/*
 * Checks chart downloads from the address that is requested to the chart or error that comes back,
 * mostly against an HTTPS endpoint started afresh inside the test. A test sets the endpoint's
 * reply, points the service at it through environment variables, runs the fetch coroutine to its
 * end and then looks at the outcome and at the requests the endpoint saw. Data rows pair a reply
 * with an Expected, which names the kind of ending and its details. The answer parser is also fed
 * raw bytes with no network, and the error texts, error equality and the per-thread network
 * manager have tests of their own. The environment has to be in place before a fetch starts, since
 * it carries both the host and the extra trusted certificate.
 */
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/HttpAnswerReader.h"
#include "NightcastKit/network/HttpsGet.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrlQuery>
#include <zlib.h>

using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;

namespace {

const QByteArray gifBytes = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";

// What a download is expected to end in.
struct Expected
{
    // Picks the field that the checks go by: body for a chart, chartError for a ChartError,
    // transport (and text, where set) for a TransportError. The other fields keep their defaults
    // and are not looked at.
    enum class Kind
    {
        chart,
        chartError,
        transport,
    };
    Kind kind = Kind::chart;
    std::optional<ChartError> chartError;
    QNetworkReply::NetworkError transport = QNetworkReply::NoError;
    std::optional<QString> text = {};    // the transport error's text, where it is ours
    std::optional<QByteArray> body = {}; // the chart's bytes, when they are not the answer's body as set
};

// Without an argument the row expects the bytes of the answer it set up. Rows that send raw bytes
// or an encoded body must pass the decoded bytes, because their answer's body is empty or still
// compressed.
Expected chart(std::optional<QByteArray> body = std::nullopt)
{
    Expected expected;
    expected.body = std::move(body);
    return expected;
}
Expected failsWith(ChartError error)
{
    return {Expected::Kind::chartError, error};
}
// Leave the text out where the wording comes from Qt or is of no interest to the row; the check
// then asks just for the code and a description that is not empty.
Expected transportFails(QNetworkReply::NetworkError code, std::optional<QString> text = std::nullopt)
{
    return {Expected::Kind::transport, std::nullopt, code, std::move(text)};
}

// An answer with these header lines, beside its Content-Type and Content-Length, before an image body.
QByteArray answerWithHeaders(const QByteArray& lines, const QByteArray& body)
{
    // The length is taken from the body, so the framing is correct and a row tests nothing but its
    // extra lines. Each of those must end in CRLF, or it would run into the Content-Length line.
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" + lines +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Gives distinct names, X-0, X-1 and so on, so that no two lines are the same header repeated.
QByteArray headerLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "X-" + QByteArray::number(i) + ": y\r\n";
    return lines;
}

// Compresses in one call. The buffer has zlib's own upper bound plus some room, so Z_FINISH can
// complete without a loop, and total_out then cuts the buffer to what was written. Adding 16 to
// the window bits of 15 asks zlib for a gzip header and trailer instead of its own wrapping. The
// const_cast is there for the type of next_in; deflate reads the input and does not change it.
QByteArray gzipped(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size())) + 32), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types through the meta-type system. The macro has
// to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(ChartError)
Q_DECLARE_METATYPE(EndpointReply)
Q_DECLARE_METATYPE(HttpAnswer)
Q_DECLARE_METATYPE(HttpAnswerReader::Result)
Q_DECLARE_METATYPE(HttpFailure)

class TestChartService : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as test functions, this one before the rest. A slot whose
    // name ends in _data is not a test: it runs ahead of its namesake and supplies the rows for
    // it.
    void initTestCase();
    void answers_data();
    void answers();
    void requestFormsTheAddressOfItsSlot();
    void everyFetchReachesTheServer();
    void untrustedCertificateFailsUntilTrusted();
    void plainHttpOnTheHttpsPortIsNamed();
    void extraCertificateFileMustHoldOneCertificate_data();
    void extraCertificateFileMustHoldOneCertificate();
    void certificateChosenInSettingsIsTrusted();
    void aTransferInFlightOutlivesANewTrust();
    void placeholderHostAsksForASettingInstead();
    void stopDuringTheTransferCancels();
    void stopBeforeTheTransferSendsNothing();
    void managerGoingDuringTheTransferEndsIt();
    void bodyLimit_data();
    void bodyLimit();
    void answerReader_data();
    void answerReader();
    void errorDescriptions_data();
    void errorDescriptions();
    void errorEquality();
    void sharedManagerIsPerThread();

private:
    std::unique_ptr<HttpsEndpoint> startEndpoint();
};

void TestChartService::initTestCase()
{
    testCertificate(); // made once, before any row's clock starts
}

// Reports a failed start by a null pointer, because QVERIFY leaves with a bare return and so fits
// only functions that return void. Callers check the pointer with QVERIFY before they use it. The
// caller owns the endpoint, which goes away with the test function.
std::unique_ptr<HttpsEndpoint> TestChartService::startEndpoint()
{
    auto endpoint = std::make_unique<HttpsEndpoint>();
    if (!endpoint->start())
        return nullptr;
    return endpoint;
}

void TestChartService::answers_data()
{
    // The column names and types have to match the QFETCH lines in answers(), since Qt Test looks
    // the columns up by name when the test runs.
    QTest::addColumn<EndpointReply>("reply");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<Expected>("expected");

    // Shorthand for a well-formed answer sent at once. Rows that need a delay, a dropped
    // connection or hand-written bytes build the EndpointReply themselves.
    const auto reply = [](int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body) {
        return EndpointReply{HttpAnswer{status, std::move(headers), std::move(body)}};
    };
    const int normal = ChartService::defaultTimeoutMs;
    const QByteArray png = pngBytes(QSize(4, 2));

    QTest::newRow("200 image/png") << reply(200, {{"Content-Type", "image/png"}}, png) << normal << chart();
    // Media types are compared without regard to case, so a server that shouts its type still
    // delivers a chart.
    QTest::newRow("200 IMAGE/GIF in capitals")
        << reply(200, {{"Content-Type", "IMAGE/GIF"}}, gifBytes) << normal << chart();
    // The error carries the whole header value, parameters included, and not just the part before
    // the semicolon.
    QTest::newRow("200 text/html with charset")
        << reply(200, {{"Content-Type", "text/html; charset=utf-8"}}, "<html></html>") << normal
        << failsWith(ChartError::notAnImage(u"text/html; charset=utf-8"_s));
    // The comparison ignores case but the error does not fold it: the text shown is what the
    // server sent.
    QTest::newRow("200 type kept as received") << reply(200, {{"Content-Type", "Text/Plain"}}, "x") << normal
                                               << failsWith(ChartError::notAnImage(u"Text/Plain"_s));
    // An image type is not enough. With no bytes behind it the answer counts as no image, and the
    // error still names the type that was claimed.
    QTest::newRow("200 image type, empty body") << reply(200, {{"Content-Type", "image/png"}}, {}) << normal
                                                << failsWith(ChartError::notAnImage(u"image/png"_s));
    // The body is a real PNG, yet without a declared type it is refused: the decision rests on the
    // header, not on the bytes. The missing type is told apart from a given one by std::nullopt.
    QTest::newRow("200 no content type")
        << reply(200, {}, png) << normal << failsWith(ChartError::notAnImage(std::nullopt));
    QTest::newRow("404") << reply(404, {{"Content-Type", "text/html"}}, "gone") << normal
                         << failsWith(ChartError::badStatus(404));
    // Success codes other than 200 are refused as well. This row and the next give an image type,
    // so they also show that the status is judged before the type.
    QTest::newRow("204 with an image type")
        << reply(204, {{"Content-Type", "image/png"}}, {}) << normal << failsWith(ChartError::badStatus(204));
    QTest::newRow("206 with an image") << reply(206, {{"Content-Type", "image/png"}}, png) << normal
                                       << failsWith(ChartError::badStatus(206));
    QTest::newRow("400") << reply(400, {}, {}) << normal << failsWith(ChartError::badStatus(400));
    // A login challenge ends the download as an ordinary bad status. The count of one request in
    // answers() shows as well that it is not sent again with credentials.
    QTest::newRow("401 without a login") << reply(401, {{"WWW-Authenticate", "Basic realm=\"x\""}}, {})
                                         << normal << failsWith(ChartError::badStatus(401));
    QTest::newRow("503 with an image") << reply(503, {{"Content-Type", "image/png"}}, png) << normal
                                       << failsWith(ChartError::badStatus(503));
    // With no Location there is nowhere to go, so the redirect ends as a bad status instead of
    // being followed.
    QTest::newRow("301 without a Location") << reply(301, {{"Content-Type", "text/html"}}, "moved") << normal
                                            << failsWith(ChartError::badStatus(301));
    // Qt leaves a header line with an empty value out of the reply, so an empty type reads as none.
    QTest::newRow("200 empty content type") << reply(200, {{"Content-Type", ""}}, png) << normal
                                            << failsWith(ChartError::notAnImage(std::nullopt));
    // The endpoint closes without answering. This is the case in which answers() allows for a
    // second request.
    QTest::newRow("dropped connection")
        << EndpointReply{{}, 0, true} << normal << transportFails(QNetworkReply::RemoteHostClosedError);
    // The answer is held back for 60000 ms against a limit of 200 ms, so the time-out is what ends
    // this download, long before an answer could.
    QTest::newRow("transfer time-out")
        << EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png}, 60000} << 200
        << transportFails(QNetworkReply::TimeoutError);
    // A byte every 100 ms never leaves the connection idle; the whole answer would take seconds.
    QTest::newRow("trickle past the deadline")
        << EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png}, 0, false, 100} << 600
        << transportFails(QNetworkReply::TimeoutError);

    // Framings and encodings of a chart's body.
    const QByteArray half = png.left(png.size() / 2);
    // Cuts the PNG into two chunks, each led by its size in hexadecimal, with an extension on the
    // first size. The chunk of size 0 ends the body, one trailer line follows and a blank line
    // closes the message. Neither the extension nor the trailer may end up in the chart.
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n" +
        QByteArray::number(half.size(), 16) + ";ext=1\r\n" + half + "\r\n" +
        QByteArray::number(png.size() - half.size(), 16) + "\r\n" + png.mid(half.size()) +
        "\r\n0\r\nX-Trailer: t\r\n\r\n";
    QTest::newRow("chunked, with an extension and a trailer")
        << EndpointReply{{}, 0, false, 0, chunked} << normal << chart(png);
    // The chart must hold the decoded PNG, so the expected bytes are given here; the fallback
    // would compare with the compressed body.
    QTest::newRow("gzip") << reply(200, {{"Content-Type", "image/png"}, {"Content-Encoding", "gzip"}},
                                   gzipped(png))
                          << normal << chart(png);
    // An interim answer has a head of its own and no body. It has to be passed over, and the
    // status and headers of the answer after it are the ones that count.
    QTest::newRow("interim 100 Continue first")
        << EndpointReply{{}, 0, false, 0, "HTTP/1.1 100 Continue\r\n\r\n" + answerWithHeaders({}, png)}
        << normal << chart(png);
    // HTTP/1.0 without a length: the body runs until the server ends the connection, by a TCP close or
    // by a TLS close_notify with the TCP connection left open.
    using NightcastChartServer::ConnectionEnd;
    // The last flag of the HttpAnswer leaves the length out. With no length the end of the
    // connection is the end of the body, so the close must be taken as success here and not as a
    // broken transfer. The limit of 10000 ms turns an end that goes unnoticed into a time-out.
    QTest::newRow("no length, ended by a TCP close")
        << EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png, true},
                         0,
                         false,
                         0,
                         {},
                         0,
                         "#",
                         ConnectionEnd::tcpClose}
        << 10000 << chart();
    // The TCP connection stays open, so the end shows at the TLS level alone. A reader that waited
    // for the socket to disconnect would run into the deadline.
    QTest::newRow("no length, ended by a TLS close_notify")
        << EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png, true},
                         0,
                         false,
                         0,
                         {},
                         0,
                         "#",
                         ConnectionEnd::tlsCloseNotify}
        << 10000 << chart();
    // Headers past their bounds end the download at once, not at the deadline.
    const QString tooLarge = u"The chart service's answer has headers of more than 64 KB."_s;
    // Rows that expect this text or the one above compare it exactly, so they also settle which of
    // the two bounds was met first.
    const QString tooMany = u"The chart service's answer has more than 100 headers."_s;
    // The 98 made-up lines plus Content-Type and Content-Length come to exactly 100, the largest
    // number that is let through.
    QTest::newRow("100 headers") << EndpointReply{{}, 0, false, 0, answerWithHeaders(headerLines(98), png)}
                                 << normal << chart(png);
    // One line more than the row above: 99 plus the two fixed headers is 101, the first number
    // that is refused.
    QTest::newRow("101 headers") << EndpointReply{{}, 0, false, 0, answerWithHeaders(headerLines(99), png)}
                                 << 10000 << transportFails(QNetworkReply::ProtocolFailure, tooMany);
    // These lines take up about 2.5 MB and so break both bounds. The 101st header arrives within
    // about the first kilobyte, well short of 64 KB, and so the count is what the error has to
    // name.
    QTest::newRow("200,000 headers")
        << EndpointReply{{}, 0, false, 0, answerWithHeaders(headerLines(200000), png)} << 10000
        << transportFails(QNetworkReply::ProtocolFailure, tooMany);
    QTest::newRow("a header of 10 MB")
        << EndpointReply{{},
                         0,
                         false,
                         0,
                         answerWithHeaders("X-Big: " + QByteArray(10 * 1024 * 1024, 'b') + "\r\n", png)}
        << 10000 << transportFails(QNetworkReply::ProtocolFailure, tooLarge);
    // No line end ever comes, so the bound has to apply to a line still being collected. A check
    // made only on finished lines would keep gathering bytes without naming the size.
    QTest::newRow("a status line of 10 MB")
        << EndpointReply{{}, 0, false, 0, "HTTP/1.1 200 " + QByteArray(10 * 1024 * 1024, 'k')} << 10000
        << transportFails(QNetworkReply::ProtocolFailure, tooLarge);
    // Framings that can be read two ways, or not at all, are refused rather than guessed at.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    // A complete chunked body: one chunk with the whole PNG, then the closing chunk of size 0 with
    // no trailers. It is valid by itself, so the rows that use it fail because of what they put
    // before it.
    const QByteArray chunkedPng = QByteArray::number(png.size(), 16) + "\r\n" + png + "\r\n0\r\n\r\n";
    // The Content-Length given is the true length of the chunked bytes, so either reading would
    // find a complete body. The refusal comes from the two headers standing together, not from a
    // mismatch.
    QTest::newRow("both Transfer-Encoding and Content-Length")
        << EndpointReply{{},
                         0,
                         false,
                         0,
                         head + "Transfer-Encoding: chunked\r\nContent-Length: " +
                             QByteArray::number(chunkedPng.size()) + "\r\n\r\n" + chunkedPng}
        << 10000 << transportFails(QNetworkReply::ProtocolFailure);
    // The body is good gzip, but as a transfer coding it says nothing about where the message
    // ends, unlike the Content-Encoding of the gzip row above.
    QTest::newRow("a transfer coding other than chunked")
        << EndpointReply{{}, 0, false, 0, head + "Transfer-Encoding: gzip\r\n\r\n" + gzipped(png)} << 10000
        << transportFails(QNetworkReply::ProtocolFailure);
    // A chunk size is bare hexadecimal digits. Number parsers such as strtol with base 16 accept a
    // 0x prefix, so the digits have to be checked apart from the conversion.
    QTest::newRow("a chunk size written as 0x…")
        << EndpointReply{{}, 0, false, 0, head + "Transfer-Encoding: chunked\r\n\r\n0x" + chunkedPng} << 10000
        << transportFails(QNetworkReply::ProtocolFailure);
    // An empty value must not pass for a missing header: that would turn the answer into one whose
    // body runs until the connection closes.
    QTest::newRow("an empty Content-Length")
        << EndpointReply{{}, 0, false, 0, head + "Content-Length:\r\n\r\n" + png} << 10000
        << transportFails(QNetworkReply::ProtocolFailure);
    // A gzip stream ends in eight bytes, a checksum and a length. Taking off six leaves the
    // compressed data whole and the ending incomplete, so the cut is found only by a decoder that
    // insists on reaching the end of the stream.
    const QByteArray cutGzip = gzipped(png).chopped(6);
    QTest::newRow("gzip body cut short")
        << reply(200, {{"Content-Type", "image/png"}, {"Content-Encoding", "gzip"}}, cutGzip) << 10000
        << transportFails(QNetworkReply::UnknownContentError);
    // The gzip format allows several members in a row, and their contents belong together. A
    // decoder that stopped at the end of the first member would return half of the PNG.
    QTest::newRow("gzip in two members")
        << reply(200, {{"Content-Type", "image/png"}, {"Content-Encoding", "gzip"}},
                 gzipped(half) + gzipped(png.mid(half.size())))
        << normal << chart(png);
    // The NUL is added as a QByteArray of its own because a plain literal would end at it on
    // conversion. The error is expected to show a space in its place, so the rest of the type
    // stays readable.
    QTest::newRow("a NUL in the content type")
        << EndpointReply{{},
                         0,
                         false,
                         0,
                         "HTTP/1.1 200 OK\r\nContent-Type: text/ht" + QByteArray(1, '\0') +
                             "ml\r\nContent-Length: 1\r\n\r\nx"}
        << normal << failsWith(ChartError::notAnImage(u"text/ht ml"_s));
    // Each interim answer is 27 bytes and harmless alone. The loop stops once their sum has passed
    // the header bound, which shows that the bound covers all the heads of one download together
    // and does not start again with each.
    QByteArray interim;
    while (interim.size() <= HttpsGet::maxHeaderBytes)
        interim += "HTTP/1.1 102 Processing\r\n\r\n";
    QTest::newRow("interim answers past the header bound")
        << EndpointReply{{}, 0, false, 0, interim + answerWithHeaders({}, png)} << 10000
        << transportFails(QNetworkReply::ProtocolFailure, tooLarge);
    // A number followed by other characters is refused whole. Reading the leading 4 and dropping
    // the x would leave the download waiting for four bytes.
    QTest::newRow("unreadable Content-Length")
        << EndpointReply{{},
                         0,
                         false,
                         0,
                         "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 4x\r\n\r\n"}
        << 10000 << transportFails(QNetworkReply::ProtocolFailure);
}

// Runs one row from start to end: an endpoint of its own, the environment that leads to it, one
// fetch, then the number of requests and the kind of ending. Nothing carries over between rows,
// since the endpoint, the manager and the environment are all local.
void TestChartService::answers()
{
    QFETCH(EndpointReply, reply);
    QFETCH(int, timeoutMs);
    QFETCH(Expected, expected);

    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply(reply);
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    // A manager keeps connections open for reuse. A new one for each row means that its download
    // makes its own connection and handshake.
    QNetworkAccessManager manager;
    const ChartService service(&manager, timeoutMs);

    const auto outcome = settle(service.fetchChart(u"Minneapolis"_s));
    // Checked first, since a download that never ended has neither a value nor an error, and the
    // checks below would then give a misleading message.
    QVERIFY(outcome.finished);
    // Qt sends the GET again when the connection closes unanswered (three times over, on its own); the
    // download lets one resend through at most.
    if (reply.drop)
        QVERIFY2(endpoint->requests().size() <= 2, qPrintable(endpoint->requests().join(u", ")));
    else
        QCOMPARE(endpoint->requests().size(), 1);

    switch (expected.kind) {
    case Expected::Kind::chart:
        QVERIFY2(outcome.value, outcome.errorAs<TransportError>()
                                    ? qPrintable(outcome.errorAs<TransportError>()->description())
                                    : "the download failed");
        // Falls back on the body the endpoint was told to send, which holds for rows whose body is
        // neither encoded nor written out by hand.
        QCOMPARE(outcome.value->data, expected.body.value_or(reply.answer.body));
        break;
    case Expected::Kind::chartError: {
        const auto error = outcome.errorAs<ChartError>();
        QVERIFY2(error, "no ChartError");
        QCOMPARE(*error, *expected.chartError);
        // Equality covers the kind of error and its details; the text is compared as well because
        // it is what a user gets to read.
        QCOMPARE(error->description(), expected.chartError->description());
        break;
    }
    case Expected::Kind::transport: {
        const auto error = outcome.errorAs<TransportError>();
        QVERIFY2(error, "no TransportError");
        // Written as a QVERIFY2 and not a QCOMPARE so that a wrong code is reported with the
        // error's own text.
        QVERIFY2(error->code() == expected.transport, qPrintable(error->description()));
        QVERIFY(!error->description().isEmpty());
        if (expected.text)
            QCOMPARE(error->description(), *expected.text);
        // A failure of the network must not look like a stop that was asked for, so the two have
        // to stay apart for the caller.
        QVERIFY(!outcome.errorAs<Cancelled>());
        break;
    }
    }
}

// The id holds characters that mean something in an address. Left as they are, the & would start a
// new parameter and the # would cut off the rest as a fragment, t included. The expected text
// therefore has %26 for &, %20 for the space and %23 for #.
void TestChartService::requestFormsTheAddressOfItsSlot()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}});
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    QNetworkAccessManager manager;
    const ChartService service(&manager);

    // Taken before the fetch so that it is the lower end of the range that the time slot in the
    // address is checked against.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto outcome = settle(service.fetchChart(u"A&B #1"_s));
    QVERIFY(outcome.value);
    const QDateTime fetchedAt = outcome.value->fetchedAt;

    QCOMPARE(endpoint->requests().size(), 1);
    const QString request = endpoint->requests().first();
    QVERIFY2(request.startsWith(u"GET /csk/getcsk.php?id=A%26B%20%231&t="_s), qPrintable(request));
    const qint64 slot = QUrlQuery(request.section(u'?', 1)).queryItemValue(u"t"_s).toLongLong();
    // The address was formed at a moment between `before` and the arrival, which came last.
    QVERIFY(fetchedAt >= before);
    // A range and not an equality, because the slot can change between the two moments. The check
    // relies on the value of cacheBustValue not going down as time passes.
    QVERIFY(slot >= Starvault::cacheBustValue(before));
    QVERIFY(slot <= Starvault::cacheBustValue(fetchedAt));
    QCOMPARE(fetchedAt.timeSpec(), Qt::UTC);
}

void TestChartService::everyFetchReachesTheServer()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    // An answer that invites caching must still not be reused.
    endpoint->setReply(
        {HttpAnswer{200,
                    {{"Content-Type", "image/png"}, {"Cache-Control", "public, max-age=86400"}},
                    pngBytes(QSize(4, 2))}});
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    // Uses the thread's shared manager instead of a local one, so that a cache set on that manager
    // would come into play. Both fetches ask for the same id, and the endpoint has to see two
    // requests.
    const ChartService service(Network::sharedAccessManager());
    QVERIFY(settle(service.fetchChart(u"K"_s)).value);
    QVERIFY(settle(service.fetchChart(u"K"_s)).value);
    QCOMPARE(endpoint->requests().size(), 2);
}

void TestChartService::untrustedCertificateFailsUntilTrusted()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}});
    // The host is set for the whole test and the certificate in the inner scopes, so the trust can
    // change between two fetches to the same address.
    const ScopedEnvironment host{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()}};
    QNetworkAccessManager manager;
    const ChartService service(&manager);

    {
        // Having no value differs from an empty one: std::nullopt takes the variable out of the
        // environment while this scope lasts, so a value set outside the test cannot make the
        // certificate trusted.
        const ScopedEnvironment untrusted{{"NIGHTCAST_EXTRA_CA", std::nullopt}};
        const auto outcome = settle(service.fetchChart(u"K"_s));
        const auto error = outcome.errorAs<TransportError>();
        QVERIFY2(error, "an untrusted certificate was accepted");
        QCOMPARE(error->code(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY2(error->description().contains(u"SSL"_s, Qt::CaseInsensitive),
                 qPrintable(error->description()));
    }
    // At once, on the same manager: Qt keeps a connection's TLS settings for as long as it keeps the
    // connection, the failed one included, and a new certificate is chosen while the program runs.
    {
        const ScopedEnvironment trusted{{"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
        const auto outcome = settle(service.fetchChart(u"K"_s));
        QVERIFY2(outcome.value, outcome.exception ? "still refused" : "did not finish");
    }
}

void TestChartService::plainHttpOnTheHttpsPortIsNamed()
{
    // A plain HTTP server answers the TLS greeting it cannot read with a plain HTTP error.
    QTcpServer server;
    // Port 0 lets the system pick a free one; serverPort() gives the number for the address
    // further down.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Answers without reading the greeting. The stated length of 12 is "Bad request" and
            // its line end. The disconnectFromHost below closes the socket only after these bytes
            // have been written out.
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
                          "Connection: close\r\n\r\nBad request\n");
            socket->disconnectFromHost();
        }
    });
    const QString hostAndPort = u"127.0.0.1:%1"_s.arg(server.serverPort());
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", hostAndPort.toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    QNetworkAccessManager manager;
    const auto outcome = settle(ChartService(&manager).fetchChart(u"K"_s));
    const auto error = outcome.errorAs<TransportError>();
    QVERIFY2(error, "no TransportError");
    QCOMPARE(error->code(), QNetworkReply::SslHandshakeFailedError);
    // The text names the host and port, so that someone who entered the address of a plain HTTP
    // server can tell which setting is meant.
    QCOMPARE(error->description(), u"The chart service did not answer over HTTPS (%1)."_s.arg(hostAndPort));
}

void TestChartService::extraCertificateFileMustHoldOneCertificate_data()
{
    QTest::addColumn<QByteArray>("contents");

    QFile pem(testCertificate().certificatePath);
    QVERIFY(pem.open(QIODevice::ReadOnly));
    const QByteArray certificate = pem.readAll();
    // Empty contents stand for a file that is not there at all: the test below writes a file only
    // when it has something to put in it.
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a certificate") << QByteArray("hello\n");
    // PEM files can hold several certificates one after the other, so doubling the text gives a
    // file that is readable but holds two.
    QTest::newRow("two certificates") << certificate + certificate;
}

// The fetch itself shows whether the file was used, since the endpoint's certificate is trusted
// through nothing else. In the row with two certificates the right one is in the file, and still
// the handshake has to fail: such a file is refused as a whole. No reply is set because no request
// should get that far.
void TestChartService::extraCertificateFileMustHoldOneCertificate()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"extra.pem"_s);
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", path.toUtf8()}};
    QNetworkAccessManager manager;
    const auto outcome = settle(ChartService(&manager).fetchChart(u"K"_s));
    const auto error = outcome.errorAs<TransportError>();
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::SslHandshakeFailedError);
}

void TestChartService::certificateChosenInSettingsIsTrusted()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}});
    // The variable is taken out here because it wins over the setting, as the end of this test
    // shows; with it in place the setting would have no effect.
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", std::nullopt}};
    const auto choose = [](const QString& path) {
        const auto store = AppGroup::defaults();
        store->setValue(SettingsKeys::extraCertificatePath, path);
    };
    // Runs on each way out, including the early return of a failed QVERIFY. Without it the chosen
    // path would stay in the settings and reach tests that run later.
    const auto cleanup = qScopeGuard([&] { choose(QString()); });
    // As each program does at start.
    Network::followChosenCertificate();
    QNetworkAccessManager manager;

    choose(testCertificate().certificatePath);
    QVERIFY2(settle(ChartService(&manager).fetchChart(u"K"_s)).value,
             "the chosen certificate was not trusted");

    // The variable still wins, so a wrong one set for the process is not papered over by the setting.
    manager.clearConnectionCache();
    // Covers the value set above until the end of the function, and goes first because locals are
    // destroyed in reverse order. The connection cache was cleared just before, since a connection
    // kept from the fetch that worked would need no new handshake and would hide the change.
    const ScopedEnvironment wrong{{"NIGHTCAST_EXTRA_CA", "/nonexistent/extra.pem"}};
    const auto error = settle(ChartService(&manager).fetchChart(u"K"_s)).errorAs<TransportError>();
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::SslHandshakeFailedError);
}

void TestChartService::aTransferInFlightOutlivesANewTrust()
{
    // A download still waiting for its answer when another one starts under a new trust ends as usual.
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply(
        {.answer = HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}, .delayMs = 1500});
    const ScopedEnvironment host{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()}};
    QNetworkAccessManager manager;
    const ChartService service(&manager);
    // An optional, so that one setting can be ended and another begun in the middle of the
    // function while the first download is still waiting.
    std::optional<ScopedEnvironment> trust;
    // The list type is written out because emplace() is a template and cannot deduce a type from a
    // bare braced list.
    trust.emplace(std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
    auto first = service.fetchChart(u"A"_s);
    // Waits until the endpoint has the first request, which means its handshake is done under the
    // old trust. Changing the variable sooner would test a handshake under the wrong trust instead
    // of a transfer in flight.
    QTRY_COMPARE(endpoint->requests().size(), 1);
    trust.reset();
    trust.emplace(std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
        {"NIGHTCAST_EXTRA_CA", std::nullopt}});
    auto second = service.fetchChart(u"B"_s);
    const auto outcome = settle(std::move(first));
    QVERIFY2(outcome.value, outcome.exception ? "it failed" : "it did not finish");
    // The second download has to fail, or the test would prove nothing: it shows that the new
    // trust really was in force while the first one still got its chart.
    QVERIFY(settle(std::move(second)).errorAs<TransportError>());
}

void TestChartService::placeholderHostAsksForASettingInstead()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    // The .invalid ending is reserved and never names a real host. The fetch has to recognise it
    // and answer with noService, which leads the user to the settings, and not with a failed name
    // lookup.
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", "chart-service.invalid"}};
    QNetworkAccessManager manager;
    const auto outcome = settle(ChartService(&manager).fetchChart(u"K"_s));
    QVERIFY(outcome.finished);
    const auto error = outcome.errorAs<ChartError>();
    QVERIFY2(error, "no ChartError");
    QCOMPARE(*error, ChartError::noService());
    QVERIFY(endpoint->requests().isEmpty());
}

void TestChartService::stopDuringTheTransferCancels()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}, 60000});
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    QNetworkAccessManager manager;
    const ChartService service(&manager);

    std::stop_source stop;
    // The signal comes once the request has reached the endpoint, so the stop falls in the wait
    // for an answer that is 60000 ms away. The fetch gets 10000 ms to end, so a stop without
    // effect shows as a download that did not finish.
    connect(endpoint.get(), &HttpsEndpoint::requestSeen, this, [&stop] { stop.request_stop(); });
    const auto outcome = settle(service.fetchChart(u"K"_s, stop.get_token()), 10000);
    QVERIFY2(outcome.finished, "the stop did not end the transfer");
    QVERIFY(outcome.errorAs<Cancelled>());
    // A stop aborts the transfer underneath, but that must not surface as a network error: callers
    // would report a failure that the user asked for.
    QVERIFY(!outcome.errorAs<TransportError>());
}

void TestChartService::stopBeforeTheTransferSendsNothing()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    QNetworkAccessManager manager;
    std::stop_source stop;
    // Asked for before the coroutine is even created. The token has to be looked at before
    // anything is sent, since the endpoint must have seen no request afterwards.
    stop.request_stop();
    const auto outcome = settle(ChartService(&manager).fetchChart(u"K"_s, stop.get_token()));
    QVERIFY(outcome.errorAs<Cancelled>());
    QVERIFY(endpoint->requests().isEmpty());
}

// Whoever ends the manager (a closing widget host) ends its transfers; the download waiting for one is told,
// instead of staying suspended with what it holds.
void TestChartService::managerGoingDuringTheTransferEndsIt()
{
    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({HttpAnswer{200, {{"Content-Type", "image/png"}}, pngBytes(QSize(4, 2))}, 60000});
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    // Held by pointer so that it can be destroyed while the download is running. The service has
    // only a plain pointer to it and does not keep it alive.
    auto manager = std::make_unique<QNetworkAccessManager>();
    const ChartService service(manager.get());
    // Destroys the manager once the request is on its way and the answer is still far off. The
    // empty stop token passed below cannot ask for a stop, so the manager's end is the one thing
    // that can finish the download early.
    connect(endpoint.get(), &HttpsEndpoint::requestSeen, this, [&manager] { manager.reset(); });
    const auto outcome = settle(service.fetchChart(u"K"_s, {}), 10000);
    QVERIFY2(outcome.finished, "the download still waits for a transfer that is gone");
    const auto error = outcome.errorAs<TransportError>();
    QVERIFY(error);
    QCOMPARE(error->description(), u"The transfer was closed."_s);
}

// The zlib stream Qt accepts as a "deflate" body: qCompress's output without its length prefix.
static QByteArray deflated(const QByteArray& bytes)
{
    return qCompress(bytes, 9).mid(4);
}

void TestChartService::bodyLimit_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<Expected>("expected");

    const QByteArray image = "image/png";
    // The declared length of 2000 already breaks the limit of 1000. The error carries the limit
    // and not the size of the body, as its text says how much is allowed.
    QTest::newRow("declared length over the limit")
        << HttpAnswer{200, {{"Content-Type", image}}, QByteArray(2000, 'x')} << qint64(1000)
        << failsWith(ChartError::tooLarge(1000));
    // The limit itself is still allowed: 1000 bytes pass with a limit of 1000.
    QTest::newRow("exactly the limit")
        << HttpAnswer{200, {{"Content-Type", image}}, QByteArray(1000, 'x')} << qint64(1000) << chart();
    // The limit counts decoded bytes. The 5000 zeros shrink to far less than 1000 bytes on the
    // wire, so neither the declared length nor the received bytes give the size away.
    QTest::newRow("small on the wire, over the limit decoded")
        << HttpAnswer{200,
                      {{"Content-Type", image}, {"Content-Encoding", "deflate"}},
                      deflated(QByteArray(5000, '\0'))}
        << qint64(1000) << failsWith(ChartError::tooLarge(1000));
    // Status, then type, then size.
    QTest::newRow("page declared over the limit")
        << HttpAnswer{200, {{"Content-Type", "text/html"}}, QByteArray(2000, 'x')} << qint64(1000)
        << failsWith(ChartError::notAnImage(u"text/html"_s));
    QTest::newRow("untyped body declared over the limit")
        << HttpAnswer{200, {}, QByteArray(2000, 'x')} << qint64(1000)
        << failsWith(ChartError::notAnImage(std::nullopt));
    // The excess shows only while decoding, and still the type is what gets reported: a page must
    // not be called a chart that is too large.
    QTest::newRow("page past the limit decoded")
        << HttpAnswer{200,
                      {{"Content-Type", "text/html"}, {"Content-Encoding", "deflate"}},
                      deflated(QByteArray(5000, '\0'))}
        << qint64(1000) << failsWith(ChartError::notAnImage(u"text/html"_s));
    // Has no type and is over the limit as well, but the status comes first and is the reason
    // given.
    QTest::newRow("error status with a large body") << HttpAnswer{503, {}, QByteArray(5000, 'x')}
                                                    << qint64(1000) << failsWith(ChartError::badStatus(503));
    // Qt's own check stops a body that expands this far before the limit is reached.
    QTest::newRow("deflate bomb") << HttpAnswer{200,
                                                {{"Content-Type", image}, {"Content-Encoding", "deflate"}},
                                                deflated(QByteArray(12 * 1024 * 1024, '\0'))}
                                  << ChartService::defaultMaxBodyBytes
                                  << transportFails(QNetworkReply::UnknownContentError);
}

// Goes through the same steps as answers(), with the size limit passed to the service in place of
// the row's time-out. The charts expected here are sent unencoded, so the answer's own body is
// what to compare with.
void TestChartService::bodyLimit()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(qint64, limit);
    QFETCH(Expected, expected);

    const auto endpoint = startEndpoint();
    QVERIFY(endpoint);
    endpoint->setReply({answer});
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", endpoint->hostAndPort().toUtf8()},
                                        {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}};
    QNetworkAccessManager manager;
    const auto outcome =
        settle(ChartService(&manager, ChartService::defaultTimeoutMs, limit).fetchChart(u"K"_s));
    QVERIFY(outcome.finished);
    switch (expected.kind) {
    case Expected::Kind::chart:
        QVERIFY2(outcome.value, "the download failed");
        QCOMPARE(outcome.value->data, answer.body);
        break;
    case Expected::Kind::chartError: {
        const auto error = outcome.errorAs<ChartError>();
        QVERIFY2(error, "no ChartError");
        QCOMPARE(*error, *expected.chartError);
        break;
    }
    case Expected::Kind::transport: {
        const auto error = outcome.errorAs<TransportError>();
        QVERIFY2(error, "no TransportError");
        QCOMPARE(error->code(), expected.transport);
        // Qt's text names no reason here; ours must.
        QVERIFY2(!error->description().endsWith(u':'), qPrintable(error->description()));
        QVERIFY2(error->description().startsWith(u"Decompression failed: "_s),
                 qPrintable(error->description()));
        break;
    }
    }
}

// Works as gzipped() does, but the negative window bits make zlib write bare deflate data with
// neither header nor checksum, which some servers send under the name "deflate".
static QByteArray rawDeflated(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size())) + 32), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The answer's bytes alone, whole and in small pieces alike: what a server can send that the transfer
// itself never shows (it reads whatever pieces TLS hands it).
void TestChartService::answerReader_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("endsByClose");
    QTest::addColumn<HttpAnswerReader::Result>("result");
    QTest::addColumn<HttpFailure>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    using Result = HttpAnswerReader::Result;
    const QByteArray body = "0123456789abcdef";
    // Puts the given lines before a correct Content-Length. A row that passes a Content-Length of
    // its own therefore sends two of them, its own first.
    const auto sized = [](const QByteArray& lines, const QByteArray& bytes) {
        return "HTTP/1.1 200 OK\r\n" + lines + "Content-Length: " + QByteArray::number(bytes.size()) +
               "\r\n\r\n" + bytes;
    };
    const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

    QTest::newRow("status line without a reason")
        << "HTTP/1.1 200\r\nContent-Length: 16\r\n\r\n" + body << false << Result::answered
        << HttpFailure::none << 200 << body;
    QTest::newRow("bare LF line ends") << "HTTP/1.1 200 OK\nContent-Length: 16\n\n" + body << false
                                       << Result::answered << HttpFailure::none << 200 << body;
    QTest::newRow("close-delimited") << "HTTP/1.0 200 OK\r\n\r\n" + body << true << Result::answered
                                     << HttpFailure::none << 200 << body;
    // Thirteen of the sixteen bytes arrive before the end. The status stays readable, but the body
    // comes back empty, so a cut answer cannot be mistaken for a short one.
    QTest::newRow("closed before the length")
        << sized({}, body).chopped(3) << true << Result::failed << HttpFailure::closed << 200 << QByteArray();
    // Bytes that are no HTTP still count as an answer, one without a status, which the test writes
    // as -1. The error text for status -1 has its own row further down.
    QTest::newRow("no HTTP at all") << QByteArray("SSH-2.0-x\r\n\r\n") << true << Result::answered
                                    << HttpFailure::none << -1 << QByteArray();
    // Has neither a length nor a close, so the result must be settled by the head alone. Waiting
    // for a body would leave the reader unfinished.
    QTest::newRow("redirect") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\n\r\n") << false
                              << Result::redirect << HttpFailure::none << 302 << QByteArray();
    // Eighteen nines fit into 64 bits, so this is a valid length that is simply over the limit.
    // The reader says so from the head, before a byte of the body.
    QTest::newRow("Content-Length of eighteen nines")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\n") << false
        << Result::tooLarge << HttpFailure::none << 200 << QByteArray();
    // Twenty nines are more than 64 bits can hold, so there is no number to compare with the
    // limit. It counts as bad framing and must not wrap round to a smaller length.
    QTest::newRow("Content-Length past 64 bits")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n") << false
        << Result::failed << HttpFailure::badFraming << 200 << QByteArray();
    // The lengths are 17 and 16. Choosing either would be a guess about where the body ends. The
    // next row repeats 16, which leaves no doubt and is accepted.
    QTest::newRow("differing Content-Lengths")
        << sized("Content-Length: 17\r\n", body) << false << Result::failed << HttpFailure::badFraming << 200
        << QByteArray();
    QTest::newRow("equal Content-Lengths") << sized("Content-Length: 16\r\n", body) << false
                                           << Result::answered << HttpFailure::none << 200 << body;
    // Hexadecimal 10 is 16, the length of the body. The value decides and not the number of
    // digits, though there are more here than a 64-bit number needs.
    QTest::newRow("chunk size with leading zeros")
        << chunkedHead + "00000000000000000010\r\n" + body + "\r\n0\r\n\r\n"
        << false << Result::answered << HttpFailure::none << 200 << body;
    // This size needs 65 bits. It has to be refused, since losing the top bit would still leave a
    // number that looks usable.
    QTest::newRow("chunk size past 64 bits")
        << chunkedHead + "1ffffffffffffffff\r\n" + body << false << Result::failed << HttpFailure::badFraming
        << 200 << QByteArray();
    // The extension is no part of the body, so the body limit does not catch it. The line that
    // holds a chunk size needs a bound of its own.
    QTest::newRow("chunk extension of 2 MB")
        << chunkedHead + "10;x=" + QByteArray(2 * 1024 * 1024, 'e') + "\r\n" + body + "\r\n0\r\n\r\n"
        << false << Result::failed << HttpFailure::badFraming << 200 << QByteArray();
    // The trailer line never ends and, with its name, is longer than the header bound. The sixteen
    // bytes of the body had arrived whole, yet the answer fails and gives none of them out.
    QTest::newRow("trailers past the header bound")
        << chunkedHead + "10\r\n" + body + "\r\n0\r\nX-T: " + QByteArray(HttpsGet::maxHeaderBytes, 't')
        << false << Result::failed << HttpFailure::headersTooLarge << 200 << QByteArray();
    // Compressed bodies: zlib-wrapped and raw deflate, gzip with bytes after its end.
    const QByteArray run(300 * 1024, 'r');
    // The decoded 300 KB stay below the 1 MB that the test allows the reader, so the size limit
    // plays no part here.
    QTest::newRow("deflate, zlib-wrapped") << sized("Content-Encoding: deflate\r\n", deflated(run)) << false
                                           << Result::answered << HttpFailure::none << 200 << run;
    QTest::newRow("deflate, raw") << sized("Content-Encoding: deflate\r\n", rawDeflated(run)) << true
                                  << Result::answered << HttpFailure::none << 200 << run;
    // The first gzip member is complete, so what follows is dropped and the body stands. The
    // explicit length of 7 keeps the three leading NULs, at which the literal would otherwise end.
    QTest::newRow("gzip, then bytes that start no member")
        << sized("Content-Encoding: gzip\r\n", gzipped(body) + QByteArray("\0\0\0junk", 7)) << false
        << Result::answered << HttpFailure::none << 200 << body;
    // The letter x is also the usual first byte of a zlib stream. The body has its full declared
    // length but breaks off inside the compressed data, so the failure lies in the decoding and
    // not in the framing.
    QTest::newRow("deflate of one byte") << sized("Content-Encoding: deflate\r\n", "x") << false
                                         << Result::failed << HttpFailure::undecodable << 200 << QByteArray();
}

void TestChartService::answerReader()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, endsByClose);
    QFETCH(HttpAnswerReader::Result, result);
    QFETCH(HttpFailure, failure);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // Each stream goes in once as a whole and once in pieces of seven bytes, with the same results
    // expected. Small pieces split status lines, line ends, chunk sizes and compressed data at odd
    // places, which shows whether the reader keeps its state between calls.
    for (const qsizetype piece : {stream.size(), qsizetype(7)}) {
        HttpAnswerReader reader(1024 * 1024);
        // Feeding stops as soon as the reader is done, which for the oversized rows is well before
        // the stream runs out.
        for (qsizetype at = 0; at < stream.size() && !reader.isDone(); at += piece)
            reader.read(stream.mid(at, piece));
        // Some rows are already done when this is called, such as the raw deflate one with its
        // Content-Length. The end of the stream must then leave the result as it is.
        if (endsByClose)
            reader.endOfStream();
        QCOMPARE(reader.result(), result);
        QCOMPARE(reader.failure(), failure);
        QCOMPARE(reader.status().value_or(-1), status);
        QCOMPARE(reader.body(), body);
        if (result == HttpAnswerReader::Result::redirect)
            QCOMPARE(reader.location(), QByteArray("/elsewhere"));
    }
}

void TestChartService::errorDescriptions_data()
{
    QTest::addColumn<ChartError>("error");
    QTest::addColumn<QString>("description");

    QTest::newRow("404") << ChartError::badStatus(404)
                         << u"The Nightcast Chart server answered with status 404."_s;
    QTest::newRow("not HTTP") << ChartError::badStatus(-1)
                              << u"The Nightcast Chart server answered with status -1."_s;
    QTest::newRow("with a type") << ChartError::notAnImage(u"text/html; charset=utf-8"_s)
                                 << u"The server did not return an image (text/html; charset=utf-8)."_s;
    QTest::newRow("without a type") << ChartError::notAnImage(std::nullopt)
                                    << u"The server did not return an image (no content type)."_s;
    // A type that is present but empty leaves the brackets empty, while a missing one is put into
    // words in the row above.
    QTest::newRow("empty type") << ChartError::notAnImage(u""_s)
                                << u"The server did not return an image ()."_s;
    // The text gives the limit in MB, so a new default for the body size needs a new text here.
    QTest::newRow("too large") << ChartError::tooLarge(ChartService::defaultMaxBodyBytes)
                               << u"The chart is too large (more than 16 MB)."_s;
    QTest::newRow("no service") << ChartError::noService()
                                << u"No chart service is set. Choose one in Settings (Ctrl+,)."_s;
}

void TestChartService::errorDescriptions()
{
    QFETCH(ChartError, error);
    QFETCH(QString, description);
    QCOMPARE(error.description(), description);
    // The same text has to come through what(), in UTF-8, for code that catches the error as a
    // plain std::exception.
    QCOMPARE(QString::fromUtf8(error.what()), description);
}

void TestChartService::errorEquality()
{
    QVERIFY(ChartError::badStatus(500) == ChartError::badStatus(500));
    QVERIFY(ChartError::badStatus(500) != ChartError::badStatus(502));
    QVERIFY(ChartError::notAnImage(u"text/html"_s) != ChartError::notAnImage(u"text/plain"_s));
    QVERIFY(ChartError::notAnImage(u"text/html"_s) == ChartError::notAnImage(u"text/html"_s));
    // An empty type and no type are different answers, just as their texts differ, so the
    // comparison must not treat the two as one.
    QVERIFY(ChartError::notAnImage(u""_s) != ChartError::notAnImage(std::nullopt));
    // Neither side holds much of a detail here, a zero and a missing type, so it is the kind of
    // error that has to set them apart.
    QVERIFY(ChartError::badStatus(0) != ChartError::notAnImage(std::nullopt));
}

// A QNetworkAccessManager can be used only from the thread it belongs to. So repeated calls on one
// thread must return one object, and another thread must get another.
void TestChartService::sharedManagerIsPerThread()
{
    QNetworkAccessManager* here = Network::sharedAccessManager();
    QCOMPARE(Network::sharedAccessManager(), here);
    QCOMPARE(here->thread(), QThread::currentThread());

    QNetworkAccessManager* there = nullptr;
    bool ownThread = false;
    QThread* otherThread = QThread::create([&there, &ownThread] {
        there = Network::sharedAccessManager();
        // Looked at inside the thread, while its manager is sure to exist. After the thread has
        // ended the test compares only the address and does not touch the object.
        ownThread = there->thread() == QThread::currentThread() && there == Network::sharedAccessManager();
    });
    otherThread->start();
    // Besides ending the thread, the wait orders its writes to the two captured locals before the
    // reads below, so they need no lock.
    QVERIFY(otherThread->wait(10000));
    // QThread::create() leaves the thread object to its caller, and it may be deleted only once
    // the thread has finished.
    delete otherThread;
    QVERIFY(there);
    QVERIFY(there != here);
    QVERIFY(ownThread);
}

// Runs the tests under a QCoreApplication, which gives the event loop that sockets and timers need
// without a display. The .moc include after it is needed because the Q_OBJECT class is defined in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestChartService)
#include "tst_chartservice.moc"
