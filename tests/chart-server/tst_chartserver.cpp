/*
 * Tests a chart server over HTTPS on the loopback address, along with the drawing and
 * fault-parsing functions behind it. One server, started in initTestCase, serves nearly all the
 * tests; they reach it through get, which turns a reply into a plain Answer. Faults are switched
 * on by writing a JSON file that the server reads, and init deletes that file before each test so
 * that none leaks into the next. Served charts are compared byte for byte with chartPng called
 * directly, which works because a key and slot always give the same picture.
 */
#include "NightcastKit/key/Legend.h"
#include "NightcastSupport/Trust.h"
#include "tests/support/NightcastTestSupport.h"
#include "tools/chart-server/ChartServer.h"
#include "tools/chart-server/FaultTable.h"
#include "tools/chart-server/ForecastChart.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastChartServer;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// What a request came to. Status 0 means that no HTTP response arrived, and a missing contentType
// means that the header was absent, which differs from an empty one.
struct Answer
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    std::optional<QByteArray> contentType;
    QByteArray body;
};

// Gives a null image when the bytes cannot be read. QImageReader opens the buffer itself, so no
// open call is needed.
QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace

// Qt Test keeps column values in its meta-type system, so these types are declared before the data
// slots use them as columns.
Q_DECLARE_METATYPE(NightcastChartServer::Fault)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestChartServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before every test function, and again before each data row.
    void init();

    void sameKeyAndSlotGiveTheSameBytes();
    void blocksCarryTheKeysColours();
    void chartOverTheNetwork();
    void chartSizeIsAnOption();
    void chartRequests_data();
    void chartRequests();
    void faultModes_data();
    void faultModes();
    void faultsFileIsReadAgainWhenItChanges();
    void parseFaults_data();
    void parseFaults();
    void detailsPage();
    void versionFile_data();
    void versionFile();
    void everyRequestIsLogged();

private:
    Answer get(const QString& target, int timeoutMs = 20000, ChartServer* server = nullptr);
    void writeFaults(const QByteArray& json);

    // Members are destroyed in reverse order: the network manager goes first, then the server, and
    // the directory with the faults file last, so the file's folder outlasts the server that reads
    // it.
    QTemporaryDir m_dir;
    QString m_faultsPath;
    std::unique_ptr<ChartServer> m_server;
    quint16 m_port = 0;
    QNetworkAccessManager m_manager;
};

void TestChartServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_faultsPath = m_dir.filePath(u"faults.json"_s);
    ChartServer::Options options;
    options.faultsPath = m_faultsPath;
    options.versionText = "version: 2.3.4\nbuild: 77\n";
    m_server = std::make_unique<ChartServer>(options);
    // The certificate has to be in place before listen. Port 0 lets the system pick a free port,
    // so parallel runs do not collide, and listen returns the port chosen, or 0 on failure.
    m_server->sslSetup(testCertificate().certificate, testCertificate().key);
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    QVERIFY(m_port != 0);
    // Names the test certificate as an extra authority for the client side, where get applies
    // trust to each request. It is set before the first request goes out.
    qputenv("NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8());
}

void TestChartServer::init()
{
    // The result is ignored, because the file is often not there. Without a file the server serves
    // plain charts.
    QFile::remove(m_faultsPath);
}

void TestChartServer::writeFaults(const QByteArray& json)
{
    // QSaveFile writes to a temporary file and renames it on commit, so the server sees either the
    // old contents or the new, never a partly written file.
    QSaveFile file(m_faultsPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    QVERIFY(file.commit());
}

Answer TestChartServer::get(const QString& target, int timeoutMs, ChartServer* server)
{
    // A test with its own server passes it in, and that server's first port is used; otherwise the
    // shared one answers.
    const quint16 port = server ? server->serverPorts().first() : m_port;
    QNetworkRequest request(QUrl(u"https://127.0.0.1:"_s + QString::number(port) + target));
    request.setTransferTimeout(timeoutMs);
    NightcastSupport::Trust::applyTrust(request);
    QNetworkReply* reply = m_manager.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Waiting runs the event loop that the network needs. The 30 seconds exceed the default
    // transfer time-out of 20, so a stalled request normally ends with its own
    // OperationCanceledError and not with the fallback below.
    if (!finished.wait(30000))
        return Answer{QNetworkReply::UnknownNetworkError, 0, std::nullopt, {}};
    // The status attribute is unset when the connection fails before a response, and toInt then
    // gives 0.
    Answer answer{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->hasRawHeader("Content-Type") ? std::optional(reply->rawHeader("Content-Type"))
                                                      : std::nullopt,
                  reply->readAll()};
    // Deletion is deferred to the event loop, as Qt asks for replies, and the answer has already
    // copied what it needs.
    reply->deleteLater();
    return answer;
}

void TestChartServer::sameKeyAndSlotGiveTheSameBytes()
{
    // Repeating the call must give equal bytes, while a change of slot or of key alone must change
    // them. Comparing only equal calls would let a constant picture pass.
    const QByteArray first = chartPng(u"Minneapolis"_s, 971540);
    QCOMPARE(chartPng(u"Minneapolis"_s, 971540), first);
    QVERIFY(chartPng(u"Minneapolis"_s, 971541) != first);
    QVERIFY(chartPng(u"Bryce_Canyon"_s, 971540) != first);
    // A slot counts half hours since the Unix epoch: 971540 times 1800 seconds is 10:00 UTC on 1
    // June 2025, and 971541 is 10:30. Both forecasts start at 10:00, although their charts differ.
    QCOMPARE(makeForecast(u"Minneapolis"_s, 971540), makeForecast(u"Minneapolis"_s, 971540));
    // The forecast starts at the hour that holds the slot: 10:30 belongs to 10:00.
    QCOMPARE(makeForecast(u"K"_s, 971541).start, QDateTime(QDate(2025, 6, 1), QTime(10, 0), Qt::UTC));
}

void TestChartServer::blocksCarryTheKeysColours()
{
    const Forecast forecast = makeForecast(u"Minneapolis"_s, 971540);
    const QImage chart = drawChart(u"Minneapolis"_s, forecast, defaultChartSize);
    const QList<NightcastKit::LegendSection> sections =
        NightcastKit::Legend::sections(NightcastKit::Units::metric);
    // Rows of the forecast and sections of the legend are matched by index, so equal counts are
    // required before the loop uses one index for both.
    QCOMPARE(forecast.levels.size(), sections.size());
    QSet<int> levelsSeen;
    for (int row = 0; row < sections.size(); ++row) {
        QCOMPARE(forecast.levels[row].size(), forecastHours);
        for (int hour = 0; hour < forecastHours; ++hour) {
            const int level = forecast.levels[row][hour];
            // The level is an index into this row's swatches, so it is checked before it is used
            // below.
            QVERIFY(level >= 0 && level < sections[row].swatches.size());
            const auto rgb = sections[row].swatches[level].rgb();
            const QColor expected = QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
            const QRect block = blockRect(defaultChartSize, row, hour);
            QVERIFY(chart.rect().contains(block));
            // The centre of the block is sampled, away from its edges, where a border or a
            // neighbouring block could change the colour.
            QCOMPARE(chart.pixelColor(block.center()).rgb(), expected.rgb());
            // Packs row and level into one number, so row 2 with level 3 becomes 203; pairs stay
            // distinct while levels are below 100. If every row kept to one level, the set would
            // hold exactly one entry per row, so a larger set proves that at least one row
            // changes.
            levelsSeen.insert(row * 100 + level);
        }
    }
    // A forecast that changes: each row uses more than one colour somewhere over the hours.
    QVERIFY(levelsSeen.size() > sections.size());
}

void TestChartServer::chartOverTheNetwork()
{
    const Answer first = get(u"/csk/getcsk.php?id=Minneapolis&t=971540"_s);
    QCOMPARE(first.error, QNetworkReply::NoError);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.contentType, std::optional<QByteArray>("image/png"));
    QCOMPARE(decode(first.body).size(), defaultChartSize);
    // The network must add nothing: the body equals the bytes drawn directly for the same key and
    // slot, and a second request returns them again.
    QCOMPARE(first.body, chartPng(u"Minneapolis"_s, 971540));
    QCOMPARE(get(u"/csk/getcsk.php?id=Minneapolis&t=971540"_s).body, first.body);
}

void TestChartServer::chartSizeIsAnOption()
{
    ChartServer::Options options;
    options.chartSize = QSize(800, 200);
    // Needs a server of its own, since the size is given at construction and the shared one uses
    // the default. It is local to the test and is passed to get, which finds its port.
    ChartServer server(options);
    server.sslSetup(testCertificate().certificate, testCertificate().key);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const Answer answer = get(u"/csk/getcsk.php?id=K&t=1"_s, 20000, &server);
    QCOMPARE(decode(answer.body).size(), QSize(800, 200));
}

void TestChartServer::chartRequests_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");

    QTest::newRow("without t, the current slot") << u"/csk/getcsk.php?id=K"_s << 200;
    QTest::newRow("t not a number") << u"/csk/getcsk.php?id=K&t=soon"_s << 400;
    QTest::newRow("no id") << u"/csk/getcsk.php?t=5"_s << 400;
    // Decodes to the key "A&B #1". Unencoded, the ampersand would end the id and the hash would
    // start a fragment, so this row shows that escapes are decoded after the query is split.
    QTest::newRow("encoded key") << u"/csk/getcsk.php?id=A%26B%20%231&t=5"_s << 200;
    QTest::newRow("unknown path") << u"/csk/other.php?id=K"_s << 404;
}

void TestChartServer::chartRequests()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QCOMPARE(get(target).status, status);
}

void TestChartServer::faultModes_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<std::optional<QByteArray>>("contentType");
    QTest::addColumn<QString>("body"); // "chart", "empty", "half", "unreadable", "huge", "oversized"

    // The values to expect when a fault leaves them alone: a fault that sets only the status still
    // sends a chart labelled image/png.
    const auto png = std::optional<QByteArray>("image/png");
    const auto ok = QNetworkReply::NoError;
    QTest::newRow("status") << QByteArray(R"({"status": 503})") << 20000
                            << QNetworkReply::ServiceUnavailableError << 503 << png << u"chart"_s;
    QTest::newRow("content type") << QByteArray(R"({"contentType": "text/html; charset=utf-8"})") << 20000
                                  << ok << 200 << std::optional<QByteArray>("text/html; charset=utf-8")
                                  << u"chart"_s;
    QTest::newRow("no content type") << QByteArray(R"({"contentType": null})") << 20000 << ok << 200
                                     << std::optional<QByteArray>() << u"chart"_s;
    QTest::newRow("empty body") << QByteArray(R"({"body": "empty"})") << 20000 << ok << 200 << png
                                << u"empty"_s;
    QTest::newRow("not an image") << QByteArray(R"({"body": "not-an-image"})") << 20000 << ok << 200 << png
                                  << u"unreadable"_s;
    QTest::newRow("truncated") << QByteArray(R"({"body": "truncated"})") << 20000 << ok << 200 << png
                               << u"half"_s;
    QTest::newRow("huge") << QByteArray(R"({"body": "huge"})") << 20000 << ok << 200 << png << u"huge"_s;
    QTest::newRow("oversized") << QByteArray(R"({"body": "oversized"})") << 20000 << ok << 200 << png
                               << u"oversized"_s;
    // Members act together: the empty body, the missing header and the status all have to show in
    // one answer.
    QTest::newRow("combined") << QByteArray(R"({"status": 204, "body": "empty", "contentType": null})")
                              << 20000 << ok << 204 << std::optional<QByteArray>() << u"empty"_s;
    // The server would wait 30 seconds but the client gives up after 100 milliseconds, so the
    // error is the client's own cancellation and no status or header ever arrives.
    QTest::newRow("delay outlasts a short time-out")
        << QByteArray(R"({"delayMs": 30000})") << 100 << QNetworkReply::OperationCanceledError << 0
        << std::optional<QByteArray>() << u"empty"_s;
    QTest::newRow("dropped connection")
        << QByteArray(R"({"drop": true})") << 20000 << QNetworkReply::RemoteHostClosedError << 0
        << std::optional<QByteArray>() << u"empty"_s;
}

void TestChartServer::faultModes()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, timeoutMs);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(int, status);
    QFETCH(std::optional<QByteArray>, contentType);
    QFETCH(QString, body);

    // Wraps the row's fault under the key that is requested. The second entry would answer 500, so
    // picking the wrong key's fault would be noticed.
    writeFaults("{\"Faulty\": " + fault + ", \"Other\": {\"status\": 500}}");
    const Answer answer = get(u"/csk/getcsk.php?id=Faulty&t=9"_s, timeoutMs);
    QCOMPARE(answer.error, error);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, contentType);
    // Drawn locally as the reference. The "half" case expects exactly the first half of these
    // bytes, rounded down: 1001 bytes would give 500.
    const QByteArray chart = chartPng(u"Faulty"_s, 9);
    if (body == u"chart"_s)
        QCOMPARE(answer.body, chart);
    else if (body == u"empty"_s)
        QVERIFY(answer.body.isEmpty());
    else if (body == u"half"_s)
        QCOMPARE(answer.body, chart.left(chart.size() / 2));
    else if (body == u"unreadable"_s)
        QVERIFY(!answer.body.isEmpty() && decode(answer.body).isNull());
    else if (body == u"huge"_s) {
        QBuffer buffer;
        buffer.setData(answer.body);
        QImageReader reader(&buffer);
        // The size is read from the image header without decoding pixels. It claims 50000 by
        // 50000, or 2.5 billion pixels, from a body small enough to send.
        QCOMPARE(reader.size(), QSize(50000, 50000));
        QVERIFY(reader.read().isNull()); // refused by the reader's allocation limit
    } else if (body == u"oversized"_s) {
        // The body begins with the whole chart and is extended to the fixed length, so the picture
        // itself is intact and only the size is unusual.
        QCOMPARE(answer.body.size(), NightcastChartServer::oversizedBytes);
        QVERIFY(answer.body.startsWith(chart));
    }

    // A key without a fault is served normally.
    const Answer normal = get(u"/csk/getcsk.php?id=Fine&t=9"_s);
    QCOMPARE(normal.status, 200);
    QCOMPARE(normal.body, chartPng(u"Fine"_s, 9));
}

void TestChartServer::faultsFileIsReadAgainWhenItChanges()
{
    QCOMPARE(get(u"/csk/getcsk.php?id=K&t=1"_s).status, 200);
    // There was no file at the first request, so the server has to notice one that appears while
    // it runs.
    writeFaults(R"({"K": {"status": 404}})");
    QCOMPARE(get(u"/csk/getcsk.php?id=K&t=1"_s).status, 404);
    // 404 and 410 have the same length, and the two writes follow closely, so neither the size nor
    // a coarse time stamp would be enough to tell the files apart.
    writeFaults(R"({"K": {"status": 410}})"); // same size, written at once
    QCOMPARE(get(u"/csk/getcsk.php?id=K&t=1"_s).status, 410);

    // The spy starts here so that it records only messages from the broken table onwards. Loading
    // happens with the request, so the refusal is looked for after get.
    QSignalSpy logged(m_server.get(), &ChartServer::requestLogged);
    // The file is replaced whole, but its JSON stops in the middle. The answer stays 410, which
    // can come only from the table read before.
    writeFaults(R"({"K": {"status": )"); // half written: the last good table stays
    QCOMPARE(get(u"/csk/getcsk.php?id=K&t=1"_s).status, 410);
    QVERIFY(std::any_of(logged.cbegin(), logged.cend(), [](const QList<QVariant>& arguments) {
        return arguments.first().toString().startsWith(u"faults file refused"_s);
    }));

    // Removing the file differs from breaking it: the faults are dropped and the chart is served
    // with 200 again.
    QVERIFY(QFile::remove(m_faultsPath));
    QCOMPARE(get(u"/csk/getcsk.php?id=K&t=1"_s).status, 200);
}

void TestChartServer::parseFaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Fault>("fault"); // of key "K", when valid

    Fault everything;
    everything.status = 502;
    everything.contentType = std::optional<QByteArray>("text/plain");
    everything.body = Fault::Body::truncated;
    everything.delayMs = 250;
    everything.drop = true;
    // A null content type is a setting of its own. As faultModes shows, it removes the header,
    // while leaving the member out keeps image/png.
    Fault noType;
    noType.contentType = std::optional<QByteArray>();
    Fault closeNotify;
    closeNotify.end = NightcastChartServer::ConnectionEnd::tlsCloseNotify;
    Fault tcpClose;
    tcpClose.end = NightcastChartServer::ConnectionEnd::tcpClose;

    QTest::newRow("every member")
        << QByteArray(
               R"({"K": {"status": 502, "contentType": "text/plain", "body": "truncated", "delayMs": 250, "drop": true}})")
        << true << everything;
    QTest::newRow("null content type") << QByteArray(R"({"K": {"contentType": null}})") << true << noType;
    // An empty object is valid and equals a default Fault, so every member is optional.
    QTest::newRow("empty fault") << QByteArray(R"({"K": {}})") << true << Fault();
    QTest::newRow("ended by a close_notify")
        << QByteArray(R"({"K": {"end": "close-notify"}})") << true << closeNotify;
    QTest::newRow("ended by a TCP close") << QByteArray(R"({"K": {"end": "close"}})") << true << tcpClose;
    QTest::newRow("unknown end") << QByteArray(R"({"K": {"end": "fin"}})") << false << Fault();
    // An unknown member makes the whole table invalid, so a misspelt name is reported instead of
    // being silently ignored.
    QTest::newRow("unknown member") << QByteArray(R"({"K": {"stauts": 404}})") << false << Fault();
    QTest::newRow("status out of range") << QByteArray(R"({"K": {"status": 99}})") << false << Fault();
    // Types are strict: a number written as text is refused, and so is 1 in place of true for drop
    // further down.
    QTest::newRow("status as text") << QByteArray(R"({"K": {"status": "404"}})") << false << Fault();
    QTest::newRow("unknown body") << QByteArray(R"({"K": {"body": "garbled"}})") << false << Fault();
    QTest::newRow("negative delay") << QByteArray(R"({"K": {"delayMs": -5}})") << false << Fault();
    QTest::newRow("drop not a boolean") << QByteArray(R"({"K": {"drop": 1}})") << false << Fault();
    QTest::newRow("fault not an object") << QByteArray(R"({"K": 404})") << false << Fault();
    QTest::newRow("not an object") << QByteArray("[]") << false << Fault();
    QTest::newRow("not JSON") << QByteArray("{") << false << Fault();
}

void TestChartServer::parseFaults()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QFETCH(Fault, fault);
    // The namespace is needed, because inside the class the plain name finds this test slot and
    // not the function under test. The result holds either the table or a message, and the message
    // must not be empty.
    const auto parsed = NightcastChartServer::parseFaults(json);
    QCOMPARE(std::holds_alternative<Faults>(parsed), valid);
    if (valid)
        QCOMPARE(std::get<Faults>(parsed).value(u"K"_s), fault);
    else
        QVERIFY(!std::get<QString>(parsed).isEmpty());
}

void TestChartServer::detailsPage()
{
    // The key is the part of the last path segment before "key.html", so "Minneapoliskey.html"
    // gives "Minneapolis". The t value is carried into the chart's address on the page.
    const Answer page = get(u"/c/Minneapoliskey.html?t=971540"_s);
    QCOMPARE(page.status, 200);
    QCOMPARE(page.contentType, std::optional<QByteArray>("text/html; charset=utf-8"));
    QVERIFY(page.body.contains("<h1>" + siteName(u"Minneapolis"_s).toUtf8() + "</h1>"));
    // The ampersand between the parameters is written as &amp; because the address stands inside
    // an HTML attribute.
    QVERIFY(page.body.contains(R"(src="/csk/getcsk.php?id=Minneapolis&amp;t=971540")"));

    // A key is text, never markup.
    const Answer hostile = get(u"/c/%3Cscript%3Ekey.html?t=1"_s);
    QCOMPARE(hostile.status, 200);
    QVERIFY(!hostile.body.contains("<script>"));
    QVERIFY(hostile.body.contains("&lt;script&gt;"));

    // Nothing precedes "key.html" here, so the key is empty and there is no page. The next path
    // lacks the "key" ending, and a page without it is not found either.
    QCOMPARE(get(u"/c/key.html?t=1"_s).status, 404);
    QCOMPARE(get(u"/c/Minneapolis.html?t=1"_s).status, 404);
}

void TestChartServer::versionFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    // Exactly one segment is accepted between "owlcrest" and the file name, whatever it says: the
    // first two rows differ only in that segment, and both get the same text. Two segments or none
    // give 404.
    QTest::newRow("an application's file") << u"/larkspur/owlcrest/nightcast-monitor/version.txt"_s << 200;
    QTest::newRow("another slug") << u"/larkspur/owlcrest/other/version.txt"_s << 200;
    QTest::newRow("nested") << u"/larkspur/owlcrest/a/b/version.txt"_s << 404;
    QTest::newRow("no slug") << u"/larkspur/owlcrest/version.txt"_s << 404;
}

void TestChartServer::versionFile()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    const Answer answer = get(target);
    QCOMPARE(answer.status, status);
    // The body is compared only on success, and must be the versionText given in initTestCase,
    // unchanged.
    if (status == 200)
        QCOMPARE(answer.body, QByteArray("version: 2.3.4\nbuild: 77\n"));
}

void TestChartServer::everyRequestIsLogged()
{
    // One served, one unknown and one dropped request follow, so that each way of ending a request
    // leaves its line in the log.
    writeFaults(R"({"Gone": {"drop": true}})");
    QSignalSpy logged(m_server.get(), &ChartServer::requestLogged);
    get(u"/csk/getcsk.php?id=K&t=3"_s);
    get(u"/nothing?x=1"_s);
    get(u"/csk/getcsk.php?id=Gone&t=3"_s);
    // A log line is a time, the method, the target and the outcome, separated by spaces. Taking
    // the fields from index 1 on cuts off the time, which differs on each run, and leaves text
    // such as "GET /nothing?x=1 404".
    QStringList lines;
    for (const QList<QVariant>& arguments : std::as_const(logged))
        lines.append(arguments.first().toString().section(u' ', 1));
    // Qt sends a GET again after a dropped connection, so the last line may repeat.
    QVERIFY(lines.size() >= 3);
    // Only the first three lines are compared, in the order the requests were sent. This also pins
    // down that the log shows the target with its query as it was requested.
    QCOMPARE(lines.mid(0, 3), (QStringList{u"GET /csk/getcsk.php?id=K&t=3 200"_s, u"GET /nothing?x=1 404"_s,
                                           u"GET /csk/getcsk.php?id=Gone&t=3 dropped"_s}));
    // Field 0, cut off above, must parse as an ISO date with milliseconds; fromString gives an
    // invalid date for anything else.
    const QDateTime loggedAt =
        QDateTime::fromString(logged.first().first().toString().section(u' ', 0, 0), Qt::ISODateWithMs);
    QVERIFY(loggedAt.isValid());
}

QTEST_MAIN(TestChartServer)
#include "tst_chartserver.moc"
