/*
 * Tests how a published version file is fetched, parsed and weighed against the installed version,
 * and when update checks are allowed. The table-driven slots hand bytes or versions straight to
 * parse and evaluate. The check slots first put an in-memory fetch under the same path, so the
 * mapping of statuses and errors to results is seen without a network. Later slots run the real
 * fetch against servers on this machine, reached through environment variables. Those variables
 * are shared by the whole process and are cleared before each test, so a slot has to set its own
 * before its first fetch.
 */
#include "OwlcrestLib/OwlcrestCore/DistributionChannel.h"
#include "OwlcrestLib/OwlcrestCore/UpdateCheck.h"
#include "VersionFileServer.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/NightcastTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace OwlcrestCore;
using namespace NightcastTest;
using OwlcrestSite::App;

// Test table cells are stored by meta type, and the tables below use the result type as a column.
Q_DECLARE_METATYPE(OwlcrestCore::UpdateCheckResult)

namespace QTest {
// QCOMPARE prints both sides through this when they differ and frees the text with delete[], hence
// qstrdup: a pointer into the temporary string would be dead on return.
template<> char* toString(const OwlcrestCore::UpdateCheckResult& result)
{
    if (const auto* r = std::get_if<UpdateCheckResult::UpToDate>(&result.value))
        return qstrdup(qPrintable(u"upToDate("_s + r->installed.display() + u')'));
    if (const auto* r = std::get_if<UpdateCheckResult::UpdateAvailable>(&result.value))
        return qstrdup(qPrintable(u"updateAvailable("_s + r->installed.display() + u", "_s +
                                  r->online.display() + u", "_s + r->download.toString() + u')'));
    // Whatever is neither of the two above must hold Failed. std::get throws for any other
    // alternative, so a new kind of outcome needs its own branch before this line.
    const auto& failure = std::get<UpdateCheckResult::Failed>(result.value).failure;
    // The kind is printed as its enum number, so a failed compare is read with the order of the
    // enumerators at hand.
    return qstrdup(qPrintable(u"failed(kind "_s + QString::number(int(failure.kind)) + u", status "_s +
                              QString::number(failure.status) + u')'));
}
} // namespace QTest

namespace {

// The fetch's error text, or none when it answered. Waiting on a task that throws would never end, so
// the error is caught inside a coroutine of its own.
QCoro::Task<std::optional<QString>> fetchError(QUrl url)
{
    // The URL is a parameter by value, so the coroutine's frame owns a copy that lasts while the
    // fetch is suspended.
    try {
        co_await UpdateCheck::fetchOverTheNetwork(url);
    } catch (const FetchError& error) {
        // The text is copied while the exception is still alive, since what() points into it.
        co_return QString::fromStdString(error.what());
    }
    co_return std::nullopt;
}

// Where an offered update leads when the version file gives no download of its own.
const QString downloadPage =
    u"https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/index.html#download"_s;

// A fetch that answers from memory, counting its calls.
struct FakeFetch
{
    // In the initialisers the names in parentheses are the parameters, so the body is moved out of
    // the argument and not out of the member.
    FakeFetch(int status, QByteArray body, bool fails = false)
        : status(status)
        , body(std::move(body))
        , fails(fails)
    {}

    int status;
    QByteArray body;
    bool fails;
    // Tells a check that asked once from one that never asked, which the result alone can't show.
    int calls = 0;
    QUrl lastUrl;

    // The returned fetch keeps a pointer to this object, so the FakeFetch must stay in place until
    // the check has ended. The tests hold it on the stack across waitFor.
    Fetch function()
    {
        return [this](const QUrl& url) -> QCoro::Task<FetchResponse> {
            ++calls;
            lastUrl = url;
            // The call and its URL are recorded before this, so a failing fetch counts as one call
            // too. Thrown inside a coroutine, the error is kept in the task and comes out where
            // the caller awaits it.
            if (fails)
                throw FetchError("Connection refused");
            co_return FetchResponse{body, status};
        };
    }
};

} // namespace

// A slot named with _data fills the table for the slot of the same name without it, which then
// runs once for each row.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each table row. The network slots never restore what they set, and
    // a failed check leaves its slot early, so clearing here keeps one slot's server and
    // certificate out of the next. FLATPAK_ID may also come from the surroundings the tests are
    // run in.
    void init()
    {
        qunsetenv("OWLCREST_PRODUCT_HOST");
        qunsetenv("NIGHTCAST_EXTRA_CA");
        qunsetenv("FLATPAK_ID");
    }

    // Rows that must not parse carry placeholders in the last three columns, which parse() does
    // not look at. In readable rows an empty download means that none is expected.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("download");

        const QByteArray ownDownload =
            "https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/app.tar.gz";
        QTest::newRow("plain") << QByteArray("version: 1.4.2\nbuild: 57\n") << true << u"1.4.2"_s << 57ll
                               << QString();
        QTest::newRow("with own download")
            << QByteArray("version: 2.0\nbuild: 3\ndownload: " + ownDownload + "\n") << true << u"2.0"_s
            << 3ll << QString::fromLatin1(ownDownload);
        QTest::newRow("comment naming a version first")
            << QByteArray("# version: 9.9\nversion: 1.0\nbuild: 1\n") << true << u"1.0"_s << 1ll << QString();
        QTest::newRow("first version line wins")
            << QByteArray("version: 1.5\nversion: 9.0\nbuild: 2\n") << true << u"1.5"_s << 2ll << QString();
        // Keys match whatever their case and with blanks before the colon, so "Build : 7" gives
        // build 7.
        QTest::newRow("Build with a capital and a space")
            << QByteArray("version: 1.0\nBuild : 7\n") << true << u"1.0"_s << 7ll << QString();
        QTest::newRow("keys in any case, values keep theirs")
            << QByteArray("VERSION: 1.0\nbUiLd: 4\n") << true << u"1.0"_s << 4ll << QString();
        QTest::newRow("blanks and tabs trimmed")
            << QByteArray("  \tversion :\t 3.1 \t\n\tbuild:8  \n") << true << u"3.1"_s << 8ll << QString();
        // After the CRLF and the lone CR come vertical tab, form feed and the UTF-8 forms of
        // U+0085, U+2028 and U+2029. The lone CR decides the row: if it did not end the line, the
        // build value would run on into "notes" and be no number.
        QTest::newRow("every kind of line break") << QByteArray("version: 1.0\r\nbuild: 5\rnotes: a\x0b"
                                                                "x: y\x0c"
                                                                "z: w\xc2\x85"
                                                                "p: q\xe2\x80\xa8"
                                                                "r: s\xe2\x80\xa9")
                                                  << true << u"1.0"_s << 5ll << QString();
        QTest::newRow("lines without colon skipped")
            << QByteArray("hello\nversion: 1.0\nbuild: 1\n") << true << u"1.0"_s << 1ll << QString();
        QTest::newRow("plus sign on build")
            << QByteArray("version: 1.0\nbuild: +6\n") << true << u"1.0"_s << 6ll << QString();
        // A refused download costs only itself. Version and build stay readable and the download
        // is left out, so that evaluate falls back to the download page. This row changes the
        // scheme, the next one the host.
        QTest::newRow("plain http download dropped")
            << QByteArray(
                   "version: 2.0\nbuild: 1\ndownload: http://product-site.invalid/larkspur/owlcrest/x\n")
            << true << u"2.0"_s << 1ll << QString();
        QTest::newRow("foreign download dropped")
            << QByteArray("version: 2.0\nbuild: 1\ndownload: https://elsewhere.invalid/larkspur/owlcrest/x\n")
            << true << u"2.0"_s << 1ll << QString();
        // The bracket opens an IPv6 address that is never closed, so the text is no valid URL.
        QTest::newRow("download that is no URL dropped")
            << QByteArray("version: 2.0\nbuild: 1\ndownload: https://[bad\n") << true << u"2.0"_s << 1ll
            << QString();
        // The build must be a whole number without a minus sign. Unlike a bad download, a bad
        // build makes the whole file unreadable, as this row and the next two show.
        QTest::newRow("build -3") << QByteArray("version: 1.0\nbuild: -3\n") << false << QString() << 0ll
                                  << QString();
        QTest::newRow("build 3.1") << QByteArray("version: 1.0\nbuild: 3.1\n") << false << QString() << 0ll
                                   << QString();
        QTest::newRow("build empty") << QByteArray("version: 1.0\nbuild:\n") << false << QString() << 0ll
                                     << QString();
        QTest::newRow("no build") << QByteArray("version: 1.0\n") << false << QString() << 0ll << QString();
        QTest::newRow("no version") << QByteArray("build: 1\n") << false << QString() << 0ll << QString();
        QTest::newRow("unusable version")
            << QByteArray("version: 1.0b\nbuild: 1\n") << false << QString() << 0ll << QString();
        // The first version line decides even when its value is unusable: x is not passed over in
        // favour of the 1.0 below it.
        QTest::newRow("first version unusable, second ignored")
            << QByteArray("version: x\nversion: 1.0\nbuild: 1\n") << false << QString() << 0ll << QString();
        // The byte 0xff never occurs in UTF-8. It stands in a line whose key means nothing here,
        // yet the whole file is refused and not just that line.
        QTest::newRow("not UTF-8") << QByteArray("version: 1.0\nbuild: 1\nnote: \xff\xfe\n") << false
                                   << QString() << 0ll << QString();
        QTest::newRow("empty") << QByteArray() << false << QString() << 0ll << QString();

        // The padding only lengthens the last line, so both files say the same and size alone
        // decides. The head is 23 bytes long: 4073 more make 4096, which is read, and 4074 make
        // 4097, which is refused.
        const QByteArray head = "version: 1.0\nbuild: 1\n#";
        QTest::newRow("4096 bytes read")
            << (head + QByteArray(4096 - head.size(), 'x')) << true << u"1.0"_s << 1ll << QString();
        QTest::newRow("4097 bytes refused")
            << (head + QByteArray(4097 - head.size(), 'x')) << false << QString() << 0ll << QString();
    }
    // For a file that must not parse, the row ends before the empty optional is dereferenced.
    // Whether there is a download is compared before its text, so a missing one fails a check
    // instead of being read.
    void parse()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        QFETCH(QString, version);
        QFETCH(qint64, build);
        QFETCH(QString, download);
        const auto published = UpdateCheck::parse(data);
        QCOMPARE(published.has_value(), readable);
        if (!readable)
            return;
        QCOMPARE(published->number, (VersionNumber{version, build}));
        QCOMPARE(published->download.has_value(), !download.isEmpty());
        if (published->download)
            QCOMPARE(published->download->toString(), download);
    }

    void evaluate_data()
    {
        QTest::addColumn<VersionNumber>("installed");
        QTest::addColumn<PublishedVersion>("published");
        QTest::addColumn<UpdateCheckResult>("expected");
        const VersionNumber v14{u"1.4"_s, 20};
        const QUrl own(u"https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/new.tar.gz"_s);
        // 1.4.0 and 1.4 count as the same version, so the build decides, and 21 beats 20. With no
        // download in the file the result leads to the download page.
        QTest::newRow("newer build, no download")
            << v14 << PublishedVersion{{u"1.4.0"_s, 21}, std::nullopt}
            << UpdateCheckResult::updateAvailable(v14, {u"1.4.0"_s, 21}, QUrl(downloadPage));
        // 2.0 wins although its build 1 is below 20, since the build matters only between equal
        // versions. The file's own download takes the place of the page.
        QTest::newRow("newer with download") << v14 << PublishedVersion{{u"2.0"_s, 1}, own}
                                             << UpdateCheckResult::updateAvailable(v14, {u"2.0"_s, 1}, own);
        // The parts compare as numbers, so 10 is above 9, where a text compare would put 1.9 last.
        // The published build 99 against 5 must not tip the result.
        QTest::newRow("1.10 against 1.9")
            << VersionNumber{u"1.10"_s, 5} << PublishedVersion{{u"1.9"_s, 99}, {}}
            << UpdateCheckResult::upToDate({u"1.10"_s, 5});
        QTest::newRow("equal") << v14 << PublishedVersion{v14, {}} << UpdateCheckResult::upToDate(v14);
        // An older version is no offer, even with a higher build and a usable download.
        QTest::newRow("older") << v14 << PublishedVersion{{u"1.3"_s, 90}, own}
                               << UpdateCheckResult::upToDate(v14);
    }
    void evaluate()
    {
        QFETCH(VersionNumber, installed);
        QFETCH(PublishedVersion, published);
        QFETCH(UpdateCheckResult, expected);
        QCOMPARE(UpdateCheck::evaluate(installed, published, App::nightcastMonitor), expected);
    }

    void checkWithFakeFetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UpdateCheckResult>("expected");
        // The expected results carry this version, and checkWithFakeFetch builds the same 1.4 with
        // build 20 for itself, so the two have to change together.
        const VersionNumber installed{u"1.4"_s, 20};
        QTest::newRow("200 newer") << 200 << QByteArray("version: 1.5\nbuild: 1\n") << false
                                   << UpdateCheckResult::updateAvailable(installed, {u"1.5"_s, 1},
                                                                         QUrl(downloadPage));
        QTest::newRow("200 same") << 200 << QByteArray("version: 1.4\nbuild: 20\n") << false
                                  << UpdateCheckResult::upToDate(installed);
        QTest::newRow("200 unreadable") << 200 << QByteArray("nothing here") << false
                                        << UpdateCheckResult::failed(UpdateCheckFailure::unreadable());
        // The body would offer 9.0 if it were read, so this row shows that the status is judged
        // before the body.
        QTest::newRow("404") << 404 << QByteArray("version: 9.0\nbuild: 1\n") << false
                             << UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(404));
        // Only 200 counts as an answer. Other codes from the success range are reported as a
        // failure with their status.
        QTest::newRow("204 is not 200")
            << 204 << QByteArray() << false << UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(204));
        QTest::newRow("500") << 500 << QByteArray() << false
                             << UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(500));
        // Status 0 means that no HTTP status was received, so it ends as a network failure like a
        // thrown error, and not as an HTTP failure with the number 0.
        QTest::newRow("status 0") << 0 << QByteArray("version: 9.0\nbuild: 1\n") << false
                                  << UpdateCheckResult::failed(UpdateCheckFailure::network());
        QTest::newRow("fetch throws")
            << 200 << QByteArray() << true << UpdateCheckResult::failed(UpdateCheckFailure::network());
    }
    void checkWithFakeFetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(UpdateCheckResult, expected);
        FakeFetch fake{status, body, fails};
        const auto result = QCoro::waitFor(
            UpdateCheck::check(App::nightcastMonitor, VersionNumber{u"1.4"_s, 20}, fake.function()));
        QCOMPARE(result, expected);
        // Holds for the failing rows as well: a 500 or a thrown error is not followed by a second
        // try.
        QCOMPARE(fake.calls, 1);
        QCOMPARE(fake.lastUrl, OwlcrestSite::versionFile(App::nightcastMonitor));
    }

    // The fake would give a readable file, so a check that asked first and looked at the installed
    // version later would still show up in the call count.
    void unreadableInstalledVersionMakesNoRequest()
    {
        FakeFetch fake{200, "version: 1.0\nbuild: 1\n"};
        const auto result = QCoro::waitFor(UpdateCheck::check(App::penumbrix, std::nullopt, fake.function()));
        QCOMPARE(result, UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
        QCOMPARE(fake.calls, 0);
    }

    // Through the real network stack, against a local HTTPS stand-in trusted through NIGHTCAST_EXTRA_CA.
    void fetchOverTheNetworkSendsTheHeaders()
    {
        VersionFileServer server;
        QVERIFY(server.start(true));
        server.respond(200, "version: 1.0\nbuild: 2\n");
        // The host leads the fetch to this server and the certificate lets its TLS handshake
        // succeed. Both must be in place before the URL is built and fetched.
        qputenv("OWLCREST_PRODUCT_HOST", server.hostAndPort().toUtf8());
        qputenv("NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8());

        const auto response =
            QCoro::waitFor(UpdateCheck::fetchOverTheNetwork(OwlcrestSite::versionFile(App::penumbrix)));
        QCOMPARE(response.status, 200);
        QCOMPARE(response.data, QByteArray("version: 1.0\nbuild: 2\n"));
        // A failed QCOMPARE leaves the slot, so first() below is never called on an empty list.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, u"/larkspur/owlcrest/penumbrix/version.txt"_s);
        QCOMPARE(server.requests().first().userAgent, QByteArray("Owlcrest update check"));
        QCOMPARE(server.requests().first().acceptLanguage, QByteArray("en"));

        // An HTTP error is no exception to the fetch: it returns the 404 as a normal response, and
        // check turns it into a failure afterwards.
        server.respond(404, "gone");
        const auto missing =
            QCoro::waitFor(UpdateCheck::fetchOverTheNetwork(OwlcrestSite::versionFile(App::penumbrix)));
        QCOMPARE(missing.status, 404);

        const auto result = QCoro::waitFor(
            UpdateCheck::check(App::penumbrix, VersionNumber{u"1.0"_s, 1}, UpdateCheck::fetchOverTheNetwork));
        QCOMPARE(result, UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(404)));
    }

    // However much the site sends, no more than one byte past the limit is kept, and the file is too long.
    void oversizedBodyIsCutAndUnreadable()
    {
        VersionFileServer server;
        QVERIFY(server.start(true));
        // The file starts with a valid version and build, so nothing but its length can make it
        // unreadable.
        server.respond(200, "version: 9.0\nbuild: 1\n" + QByteArray(8 * 1024 * 1024, '#'));
        qputenv("OWLCREST_PRODUCT_HOST", server.hostAndPort().toUtf8());
        qputenv("NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8());

        const auto response = QCoro::waitFor(
            UpdateCheck::fetchOverTheNetwork(OwlcrestSite::versionFile(App::nightcastMonitor)));
        QCOMPARE(response.status, 200);
        // The extra byte carries the verdict. Cut at the limit itself, the rest would look like a
        // file of allowed length and 9.0 would be offered.
        QCOMPARE(response.data.size(), UpdateCheck::maximumFileSize + 1);
        const auto result = QCoro::waitFor(UpdateCheck::check(
            App::nightcastMonitor, VersionNumber{u"1.0"_s, 1}, UpdateCheck::fetchOverTheNetwork));
        QCOMPARE(result, UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
    }

    // A site that sends on and on is left after the limit: the transfer stops, not only the keeping.
    void endlessBodyEndsTheTransfer()
    {
        HttpsEndpoint endpoint;
        QVERIFY(endpoint.start());
        EndpointReply answer;
        // Without a Content-Length the client can't tell from the headers how much will come, so
        // it has to stop by counting what it has read.
        answer.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"
                     "version: 9.0\nbuild: 1\n";
        // Far more than socket buffers can swallow: the check at the end allows 32 MiB, a
        // sixteenth of this, so a client that reads on is clearly told apart.
        answer.streamBytes = 512ll * 1024 * 1024;
        endpoint.setReply(answer);
        qputenv("OWLCREST_PRODUCT_HOST", endpoint.hostAndPort().toUtf8());
        qputenv("NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8());

        const auto response = QCoro::waitFor(
            UpdateCheck::fetchOverTheNetwork(OwlcrestSite::versionFile(App::nightcastMonitor)));
        QCOMPARE(response.status, 200);
        QCOMPARE(response.data.size(), UpdateCheck::maximumFileSize + 1);
        // What the sockets' buffers hold on both sides, far below the half gigabyte on offer.
        QVERIFY2(endpoint.bytesStreamed() < 32 * 1024 * 1024,
                 qPrintable(QString::number(endpoint.bytesStreamed())));
    }

    // Qt speaks HTTP/2 to a server that offers it. The stream must end once the check has read past the
    // limit, not run on while the rest of the body is still coming.
    void endlessHttp2BodyEndsTheStream()
    {
        QProcess server;
        startChild(server, u"node"_s,
                   {QStringLiteral(NIGHTCAST_TEST_SOURCE_DIR "/endless_h2_server.js"),
                    testCertificate().certificatePath, testCertificate().keyPath,
                    QString::number(512ll * 1024 * 1024)});
        QVERIFY2(server.waitForStarted(10000), qPrintable(server.errorString()));
        QByteArray out;
        // Output may arrive in pieces, so it is gathered up to the first newline. A child that
        // exits or stays silent for ten seconds ends the loop as well.
        while (!out.contains('\n') && server.waitForReadyRead(10000))
            out += server.readAllStandardOutput();
        // Without a full line indexOf gives -1, left() an empty array and toInt 0, so the check
        // below fails and shows what the child did print.
        const int port = out.left(out.indexOf('\n')).trimmed().toInt();
        QVERIFY2(port > 0, out.constData());
        // With the port line gone, the next newline in the buffer can only belong to the report on
        // the closed stream.
        out.remove(0, out.indexOf('\n') + 1);
        qputenv("OWLCREST_PRODUCT_HOST", "127.0.0.1:" + QByteArray::number(port));
        qputenv("NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8());

        const auto response = QCoro::waitFor(
            UpdateCheck::fetchOverTheNetwork(OwlcrestSite::versionFile(App::nightcastMonitor)));
        QCOMPARE(response.status, 200);
        QCOMPARE(response.data.size(), UpdateCheck::maximumFileSize + 1);
        // The expression is evaluated anew on each try, so each try appends what has arrived
        // since, and the waiting in between lets the process deliver more.
        QTRY_VERIFY_WITH_TIMEOUT((out += server.readAllStandardOutput()).contains('\n'), 20000);
        const QList<QByteArray> closed = out.trimmed().split(' ');
        // Checked before the words are read, as indexing past the end of a QList is not allowed.
        QCOMPARE(closed.size(), 3);
        QCOMPARE(closed[0], QByteArray("closed"));
        // The stream's buffers on both sides hold a few hundred kilobytes at most.
        QVERIFY2(closed[2].toLongLong() < 4 * 1024 * 1024, out.constData());
        // A failed check above returns before this line, and then the QProcess destructor kills
        // the child.
        stopChild(&server);
    }

    // The certificate variable stays unset here, so the handshake fails. The empty request list
    // shows that the client gave up before it sent any HTTP, and check reports the thrown error as
    // a network failure.
    void untrustedCertificateIsANetworkFailure()
    {
        VersionFileServer server;
        QVERIFY(server.start(true));
        server.respond(200, "version: 9.0\nbuild: 1\n");
        qputenv("OWLCREST_PRODUCT_HOST", server.hostAndPort().toUtf8());

        const auto error = QCoro::waitFor(fetchError(OwlcrestSite::versionFile(App::nightcastMonitor)));
        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QVERIFY(server.requests().isEmpty());

        const auto result = QCoro::waitFor(UpdateCheck::check(
            App::nightcastMonitor, VersionNumber{u"1.0"_s, 1}, UpdateCheck::fetchOverTheNetwork));
        QCOMPARE(result, UpdateCheckResult::failed(UpdateCheckFailure::network()));
    }

    void nothingListeningIsANetworkFailure()
    {
        // The probe's scope ends before the check, so the port was free a moment ago and nobody
        // listens on it now. A fixed number could belong to some other program.
        quint16 freePort = 0;
        {
            VersionFileServer probe;
            QVERIFY(probe.start(false));
            freePort = probe.port();
        }
        qputenv("OWLCREST_PRODUCT_HOST", QByteArray("127.0.0.1:") + QByteArray::number(freePort));
        const auto result = QCoro::waitFor(UpdateCheck::check(
            App::nightcastMonitor, VersionNumber{u"1.0"_s, 1}, UpdateCheck::fetchOverTheNetwork));
        QCOMPARE(result, UpdateCheckResult::failed(UpdateCheckFailure::network()));
    }

    // Of the four combinations one allows checks: the app agrees and there is no receipt. A
    // receipt overrules an app that agrees.
    void distributionChannel()
    {
        QVERIFY(DistributionChannel::allowsUpdateChecks({.appAllows = true, .hasReceipt = false}));
        QVERIFY(!DistributionChannel::allowsUpdateChecks({.appAllows = true, .hasReceipt = true}));
        QVERIFY(!DistributionChannel::allowsUpdateChecks({.appAllows = false, .hasReceipt = false}));
        QVERIFY(!DistributionChannel::allowsUpdateChecks({.appAllows = false, .hasReceipt = true}));

        // init has removed FLATPAK_ID, so this is the build's own answer, which EXPECTED_PACKAGED
        // fixes at compile time. Setting the variable next must give true for either kind of
        // build.
        QCOMPARE(DistributionChannel::hasAppStoreReceipt(), bool(EXPECTED_PACKAGED));
        qputenv("FLATPAK_ID", "org.example.Nightcast");
        QVERIFY(DistributionChannel::hasAppStoreReceipt());
        qputenv("FLATPAK_ID", "");
        QCOMPARE(DistributionChannel::hasAppStoreReceipt(), bool(EXPECTED_PACKAGED));
    }
};

// Creates a QCoreApplication, whose event loop the network code needs, without asking for a
// display. The moc file is included because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
