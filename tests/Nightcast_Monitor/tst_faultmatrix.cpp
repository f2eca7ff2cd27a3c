// The application against the local chart server serving each fault it can: the window shows the exact
// text of the failure, the process carries on, and a reload once the fault is gone shows the chart. And
// against each fault of the chart store on disk: the window shows the chart all the same, nothing outside
// the store changes, and the store holds the site's chart again once the fault is gone.
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Network.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

using FileStatus = struct stat;

enum class StoreFault
{
    linkToOutside,
    linkToNothing,
    fifo,
    linkToDevZero,
    deviceNode,
    fullDisk,
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isRegularFile(const QString& path)
{
    FileStatus status{};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Writes past `bytes` fail as on a full disk (EFBIG), as long as it lives; its signal is ignored.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { lift(); }
    bool isSet() const { return m_set; }
    void lift()
    {
        if (!m_set)
            return;
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
        m_set = false;
    }

private:
    void (*m_handler)(int);
    rlimit m_previous{};
    bool m_set = false;
};

} // namespace

Q_DECLARE_METATYPE(StoreFault)

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void faultIsShownAndReloadRecovers_data();
    void faultIsShownAndReloadRecovers();
    void storeFaultLeavesTheChartShown_data();
    void storeFaultLeavesTheChartShown();
    void lengthlessAnswerShowsTheChart_data();
    void lengthlessAnswerShowsTheChart();

private:
    ChartWindowFixture m_fixture;
};

void TestFaultMatrix::initTestCase()
{
    QString problem;
    QVERIFY2(m_fixture.start(problem), qPrintable(problem));
}

void TestFaultMatrix::init()
{
    m_fixture.reset();
}

void TestFaultMatrix::cleanup()
{
    // A load loop may take a moment to end after its window. Waiting for the count to reach zero
    // keeps one row's loop from running on into the next row.
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
}

void TestFaultMatrix::faultIsShownAndReloadRecovers_data()
{
    QTest::addColumn<QByteArray>("fault"); // the server's fault for the default site; empty: none
    QTest::addColumn<bool>("untrusted");   // the server's certificate is not trusted
    QTest::addColumn<QString>("text");

    const auto status = [](int code) {
        return u"The Nightcast Chart server answered with status %1."_s.arg(code);
    };
    const QString unreadable = u"The downloaded file could not be read as an image."_s;
    QTest::newRow("204: success without a chart")
        << QByteArray(R"({"status": 204, "body": "empty"})") << false << status(204);
    QTest::newRow("301 without a Location") << QByteArray(R"({"status": 301})") << false << status(301);
    QTest::newRow("404") << QByteArray(R"({"status": 404})") << false << status(404);
    QTest::newRow("503") << QByteArray(R"({"status": 503})") << false << status(503);
    QTest::newRow("no content type") << QByteArray(R"({"contentType": null})") << false
                                     << u"The server did not return an image (no content type)."_s;
    // Qt leaves an empty header out of the reply, so it reads as none.
    QTest::newRow("empty content type") << QByteArray(R"({"contentType": ""})") << false
                                        << u"The server did not return an image (no content type)."_s;
    QTest::newRow("wrong content type")
        << QByteArray(R"({"contentType": "text/html; charset=utf-8"})") << false
        << u"The server did not return an image (text/html; charset=utf-8)."_s;
    QTest::newRow("empty body") << QByteArray(R"({"body": "empty"})") << false
                                << u"The server did not return an image (image/png)."_s;
    QTest::newRow("not an image") << QByteArray(R"({"body": "not-an-image"})") << false << unreadable;
    QTest::newRow("truncated image") << QByteArray(R"({"body": "truncated"})") << false << unreadable;
    QTest::newRow("huge declared size") << QByteArray(R"({"body": "huge"})") << false << unreadable;
    QTest::newRow("150000 x 1 pixels")
        << QByteArray(R"({"body": "thin"})") << false
        << u"The downloaded image is 150000 x 1 pixels, which is not a chart: a chart is at most 16 times as "
           u"wide as it is high, or as high as it is wide."_s;
    QTest::newRow("body past 16 MB") << QByteArray(R"({"body": "oversized"})") << false
                                     << u"The chart is too large (more than 16 MB)."_s;
    QTest::newRow("slow beyond the deadline")
        << QByteArray(R"({"delayMs": 25000})") << false << u"The request timed out."_s;
    QTest::newRow("dropped connection") << QByteArray(R"({"drop": true})") << false << u"Connection closed"_s;
    QTest::newRow("untrusted certificate")
        << QByteArray() << true << u"SSL handshake failed: The certificate is self-signed, and untrusted"_s;
}

void TestFaultMatrix::faultIsShownAndReloadRecovers()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, untrusted);
    QFETCH(QString, text);

    // Set before the application starts, so that its very first load meets the fault.
    if (!fault.isEmpty())
        m_fixture.setFaults({{u"Minneapolis"_s, QJsonDocument::fromJson(fault).object()}});
    // Qt keeps a connection's TLS settings as long as the connection.
    NightcastKit::Network::sharedAccessManager()->clearConnectionCache();
    // Held by pointer so that it can be destroyed halfway through the test, before the reload,
    // while the application is still running. For rows with a trusted certificate it is null, and
    // the later reset() does nothing.
    auto environment = untrusted
                           ? std::make_unique<NightcastTest::ScopedEnvironment>(
                                 std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
                                     {"NIGHTCAST_EXTRA_CA", std::nullopt}})
                           : nullptr;

    NightcastMonitorApp app;
    app.start();
    // first() needs a list that is not empty, so start() must have opened the window by the time
    // it returns.
    ChartWindow* window = app.chartWindows().first();
    // The failure's view is built when a failure first needs it; the deadline is 20 s, the other faults
    // show at once.
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QLabel*>(u"chartErrorMessage"_s), 30000);
    // The label may be deleted once a chart replaces the failure. The QPointer then turns null
    // instead of dangling, which is why the last checks accept either a missing label or a hidden
    // one.
    const QPointer<QLabel> message = window->findChild<QLabel*>(u"chartErrorMessage"_s);
    QTRY_COMPARE_WITH_TIMEOUT(message->text(), text, 30000);
    QVERIFY(message->isVisible());
    // The model must hold no image at this point. Otherwise the wait after the reload would
    // succeed at once and prove nothing.
    QVERIFY(window->model().image().isNull());

    // All three steps come before the reload: the server's fault is cleared, the environment is
    // put back, and then the connections are dropped, so that the reload opens a new one under the
    // restored settings.
    m_fixture.setFaults({});
    environment.reset();
    NightcastKit::Network::sharedAccessManager()->clearConnectionCache();
    QAction* reload = ChartWindowFixture::action(window, u"reloadAction"_s);
    QVERIFY(reload);
    reload->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->model().image().isNull(), 10000);
    QVERIFY(!message || !message->isVisible());
    QVERIFY(!window->model().errorMessage().has_value());
}

void TestFaultMatrix::storeFaultLeavesTheChartShown_data()
{
    QTest::addColumn<StoreFault>("fault");
    QTest::newRow("store entry: link to an entry outside") << StoreFault::linkToOutside;
    QTest::newRow("store entry: link to nothing") << StoreFault::linkToNothing;
    QTest::newRow("store entry: FIFO") << StoreFault::fifo;
    QTest::newRow("store entry: link to /dev/zero") << StoreFault::linkToDevZero;
    QTest::newRow("store entry: device node") << StoreFault::deviceNode;
    QTest::newRow("store: full disk") << StoreFault::fullDisk;
}

void TestFaultMatrix::storeFaultLeavesTheChartShown()
{
    QFETCH(StoreFault, fault);
    const QString key = u"Minneapolis"_s;
    const QString entry =
        QDir(NightcastKit::ChartStore::defaultDirectory()).filePath(NightcastKit::ChartStore::fileName(key));
    QVERIFY(QDir().mkpath(NightcastKit::ChartStore::defaultDirectory()));
    // An entry of the site outside the store, which a link would show in its place.
    const QTemporaryDir outside;
    const NightcastKit::ChartImage earlier{pngBytes(QSize(300, 60)),
                                           QDateTime::currentDateTimeUtc().addDays(-1)};
    QVERIFY(NightcastKit::ChartStore(outside.path()).write(key, earlier));
    const QString outsideEntry = QDir(outside.path()).filePath(NightcastKit::ChartStore::fileName(key));
    const QByteArray outsideBytes = readAll(outsideEntry);
    const QString nothing = QDir(outside.path()).filePath(u"nothing"_s);
    switch (fault) {
    case StoreFault::linkToOutside:
        QVERIFY(QFile::link(outsideEntry, entry));
        break;
    case StoreFault::linkToNothing:
        QVERIFY(QFile::link(nothing, entry));
        break;
    case StoreFault::fifo:
        QCOMPARE(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
        break;
    case StoreFault::linkToDevZero:
        QVERIFY(QFile::link(u"/dev/zero"_s, entry));
        break;
    case StoreFault::deviceNode:
        // The same device as /dev/zero, made in the store itself.
        if (mknod(QFile::encodeName(entry).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("Making a device node needs CAP_MKNOD, which this process lacks.");
        break;
    case StoreFault::fullDisk:
        QVERIFY(NightcastKit::ChartStore().write(key, earlier));
        break;
    }
    const QByteArray entryBefore = fault == StoreFault::fullDisk ? readAll(entry) : QByteArray();
    // The chart server's charts are larger than the limit; the application's own small files are not.
    std::optional<FileSizeLimit> full;
    if (fault == StoreFault::fullDisk) {
        full.emplace(4096);
        QVERIFY(full->isSet());
    }

    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    QTRY_VERIFY_WITH_TIMEOUT(!window->model().image().isNull() && !window->model().showsStoredChart(), 30000);
    QVERIFY(!window->model().errorMessage().has_value());
    QCOMPARE(readAll(outsideEntry), outsideBytes);
    QVERIFY(!QFile::exists(nothing));
    // What could not be written leaves the entry that was there.
    if (full)
        QCOMPARE(readAll(entry), entryBefore);

    full.reset();
    QAction* reload = ChartWindowFixture::action(window, u"reloadAction"_s);
    QVERIFY(reload);
    const std::optional<QDateTime> shown = window->model().fetchedAt();
    reload->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window->model().fetchedAt() > shown, 10000);
    // The store holds the site's chart in a file of its own, and nothing outside it changed.
    const auto storedAt = [&key]() -> std::optional<QDateTime> {
        const auto stored = NightcastKit::ChartStore().read(key);
        return stored ? std::optional(stored->chart.fetchedAt) : std::nullopt;
    };
    QTRY_VERIFY(isRegularFile(entry) && storedAt() == window->model().fetchedAt());
    QCOMPARE(readAll(outsideEntry), outsideBytes);
    QVERIFY(!QFile::exists(nothing));
}

void TestFaultMatrix::lengthlessAnswerShowsTheChart_data()
{
    QTest::addColumn<QByteArray>("fault");
    // HTTP/1.0 without Content-Length: the chart is whatever came before the server ended the connection.
    QTest::newRow("no length, ended by a TCP close") << QByteArray(R"({"end": "close"})");
    QTest::newRow("no length, ended by a TLS close_notify") << QByteArray(R"({"end": "close-notify"})");
}

void TestFaultMatrix::lengthlessAnswerShowsTheChart()
{
    QFETCH(QByteArray, fault);
    m_fixture.setFaults({{u"Minneapolis"_s, QJsonDocument::fromJson(fault).object()}});

    NightcastMonitorApp app;
    app.start();
    ChartWindow* window = app.chartWindows().first();
    // Either the chart or a failure; the deadline is 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(!window->model().image().isNull() || window->model().errorMessage().has_value(),
                             30000);
    // QVERIFY2 builds its message even when the check holds: an empty optional must not be read then.
    QVERIFY2(!window->model().errorMessage().has_value(),
             qPrintable(window->model().errorMessage().value_or(QString())));
    QVERIFY(!window->model().showsStoredChart());
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
