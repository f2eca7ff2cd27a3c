/*
 * Runs the widget program as a child process without a display and checks what its caller gets:
 * exit code, both output streams, the written image and the requests the local chart server
 * logged. One server serves all tests and takes its faults from a file that setFaults rewrites
 * between runs. Parent and child share settings and chart store, so a test can plant a site or a
 * chart, call run and judge the result. The expected exit codes are 0 for success, 1 for a failed
 * download, file or display, and 2 for a bad command line.
 */
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/NightcastTestSupport.h"
#include "tests/support/StoredCharts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// What a child left behind. The exit code stays -1 when it crashed or did not finish in time,
// which matches none of the expected codes 0, 1 and 2, so such a run fails the comparison.
struct Run
{
    int exitCode = -1;
    QByteArray standardError;
    QByteArray standardOutput;
};

} // namespace

// The real nightcast-widget binary against the local chart server: what scripts and status bars see.
class TestWidgetSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void exitCodesAndImageSizes_data();
    void exitCodesAndImageSizes();
    void badArgumentsWriteNothing_data();
    void badArgumentsWriteNothing();
    void followsTheDefaultSiteOfTheSharedStore();
    void unwritableFileIsAnError();
    void offlineShowsTheStoredChartAndSaysSo();
    void storeEntryThatIsNoFileIsPassedOver_data();
    void storeEntryThatIsNoFileIsPassedOver();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void withoutDisplayInTheUsersLanguage_data();
    void withoutDisplayInTheUsersLanguage();

private:
    // `language`, when given, is the user's LANGUAGE.
    Run run(const QStringList& arguments, const QString& language = {});
    // Replaces the whole fault table, not single entries.
    void setFaults(const QByteArray& json);
    QString output() const { return m_dir.filePath(u"snapshot.png"_s); }

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the server is gone before the folder with
    // its faults file is removed.
    ChartServerProcess m_server;
    // Faults by site key. A site not listed here, such as Minneapolis or NotInCatalog, gets a
    // proper chart. Tests that install another table put this one back, because the rows of
    // exitCodesAndImageSizes count on it.
    const QByteArray m_faults = R"({
        "Missing": {"status": 404},
        "Page": {"contentType": "text/html; charset=utf-8", "body": "not-an-image"},
        "Huge": {"body": "huge"},
        "Cut": {"body": "truncated"},
        "Oversized": {"body": "oversized"},
        "Thin": {"body": "thin"}
    })";
};

void TestWidgetSnapshot::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Written before the server starts, so that the file it is pointed to exists.
    setFaults(m_faults);
    QVERIFY2(m_server.start({u"--tls"_s, u"--faults"_s, m_dir.filePath(u"faults.json"_s)}),
             qPrintable(m_server.errorText()));
}

void TestWidgetSnapshot::init()
{
    // With the old image gone, a file found after a run was written by that run.
    QFile::remove(output());
    // Forgets a site chosen by an earlier test, so that a run without --site falls back to
    // Minneapolis. The chart store is not emptied here; a test that needs it empty does so itself.
    AppGroup::defaults()->clear();
}

void TestWidgetSnapshot::setFaults(const QByteArray& json)
{
    // The file is closed, and so flushed, when this function returns, before the caller starts the
    // next child.
    QFile file(m_dir.filePath(u"faults.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
}

// Starts the program, waits for its end and collects its output. The child inherits the
// environment of this process, with the server's address and certificate added and the display
// variables taken out.
Run TestWidgetSnapshot::run(const QStringList& arguments, const QString& language)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"NIGHTCAST_CHART_HOST"_s, m_server.hostAndPort());
    environment.insert(u"NIGHTCAST_EXTRA_CA"_s, m_server.certificatePath());
    // As a script would run it: no display at all.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // Without a language the inherited LANGUAGE stays as it is.
    if (!language.isEmpty())
        environment.insert(u"LANGUAGE"_s, language);
    process.setProcessEnvironment(environment);
    NightcastTest::startChild(process, QString::fromUtf8(NIGHTCAST_WIDGET_EXECUTABLE), arguments);
    // On a timeout the default Run goes back with exit code -1, and the destructor of QProcess
    // kills the child that is still running.
    if (!process.waitForFinished(60000))
        return {};
    // After a crash exitCode() means nothing, hence -1 in its place.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError(), process.readAllStandardOutput()};
}

void TestWidgetSnapshot::exitCodesAndImageSizes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QString>("requestedKey");
    QTest::addColumn<QString>("complaint");

    // Images are drawn at two pixels per point: 400x150 gives 800 x 300, and the default 1528 x
    // 764 stands for 764 x 382 points.
    QTest::newRow("default site, extra-large size")
        << QStringList{} << 0 << QSize(1528, 764) << u"Minneapolis"_s << QString();
    QTest::newRow("site, no key, own size")
        << QStringList{u"--site"_s, u"Minneapolis"_s, u"--no-key"_s, u"--size"_s, u"400x150"_s} << 0
        << QSize(800, 300) << u"Minneapolis"_s << QString();
    QTest::newRow("a key the catalog does not know still downloads")
        << QStringList{u"--site"_s, u"NotInCatalog"_s} << 0 << QSize(1528, 764) << u"NotInCatalog"_s
        << QString();
    // A failed download still writes an image, the error view in the requested size (300x200 gives
    // 600 x 400); only the exit code and the complaint tell a script that it is no chart.
    QTest::newRow("404: the error view")
        << QStringList{u"--site"_s, u"Missing"_s, u"--size"_s, u"300x200"_s} << 1 << QSize(600, 400)
        << u"Missing"_s << u"Missing: The Nightcast Chart server answered with status 404."_s;
    QTest::newRow("html page") << QStringList{u"--site"_s, u"Page"_s} << 1 << QSize(1528, 764) << u"Page"_s
                               << u"The server did not return an image (text/html; charset=utf-8)."_s;
    QTest::newRow("declares 50000 x 50000 pixels")
        << QStringList{u"--site"_s, u"Huge"_s} << 1 << QSize(1528, 764) << u"Huge"_s
        << u"The chart could not be read."_s;
    QTest::newRow("truncated PNG") << QStringList{u"--site"_s, u"Cut"_s} << 1 << QSize(1528, 764) << u"Cut"_s
                                   << u"The chart could not be read."_s;
    // Past the composer's budget at scale 2: drawn at scale 1, chart and error view alike.
    QTest::newRow("largest size at scale 1") << QStringList{u"--size"_s, u"4096x4096"_s} << 0
                                             << QSize(4096, 4096) << u"Minneapolis"_s << QString();
    QTest::newRow("largest size, the error view at scale 1")
        << QStringList{u"--site"_s, u"Missing"_s, u"--size"_s, u"4096x4096"_s} << 1 << QSize(4096, 4096)
        << u"Missing"_s << u"Missing: The Nightcast Chart server answered with status 404."_s;
    // A few hundred bytes that its key alone made half a gigabyte.
    QTest::newRow("150000 x 1 pixels")
        << QStringList{u"--site"_s, u"Thin"_s} << 1 << QSize(1528, 764) << u"Thin"_s
        << u"The downloaded image is 150000 x 1 pixels, which is not a chart"_s;
    // Read to its end, this body would take the snapshot past a gigabyte of memory.
    QTest::newRow("body past the limit") << QStringList{u"--site"_s, u"Oversized"_s} << 1 << QSize(1528, 764)
                                         << u"Oversized"_s << u"The chart is too large (more than 16 MB)."_s;
}

void TestWidgetSnapshot::exitCodesAndImageSizes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QSize, pixels);
    QFETCH(QString, requestedKey);
    QFETCH(QString, complaint);

    const QString path = u"/csk/getcsk.php?id=%1&t="_s.arg(requestedKey);
    // The server and its log live through all tests, and several rows ask for Minneapolis, so only
    // the difference counts.
    const int before = m_server.requestCount(path);
    // Each row downloads: nothing an earlier row stored in this slot stands in for it.
    ChartStore().removeAll();
    const Run result = run(QStringList{u"--snapshot"_s, output()} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    // The server's log arrives on its own time; the request was made before the process ended.
    QTRY_COMPARE(m_server.requestCount(path), before + 1);
    // Nothing else: no warnings of the display-less platform among the lines scripts read.
    if (complaint.isEmpty())
        QVERIFY2(result.standardError.isEmpty(), result.standardError.constData());
    else
        QVERIFY2(result.standardError.contains(complaint.toUtf8()), result.standardError.constData());

    // A file that is missing or cannot be read gives a null image of size 0 x 0, so the size check
    // also proves that an image was written.
    const QImage image(output());
    QCOMPARE(image.size(), pixels);
    // Black corners in every state: the chart is fitted to the width with black bands, the error view
    // is drawn on black.
    QCOMPARE(image.pixelColor(0, 0).toRgb(), QColor(Qt::black));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1).toRgb(), QColor(Qt::black));
    if (exitCode == 0) {
        // A chart in the middle: something of the chart's colours, not only black and grey text.
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 3).toRgb();
        QVERIFY(middle != QColor(Qt::black));
    }
}

// Each row must be refused on its arguments alone, before a download or a file.
void TestWidgetSnapshot::badArgumentsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("size without a height") << QStringList{u"--snapshot"_s, output(), u"--size"_s, u"640"_s};
    QTest::newRow("size zero") << QStringList{u"--snapshot"_s, output(), u"--size"_s, u"0x0"_s};
    QTest::newRow("unknown option") << QStringList{u"--snapshot"_s, output(), u"--colour"_s};
    QTest::newRow("unknown option without a snapshot") << QStringList{u"--verbose"_s};
    QTest::newRow("snapshot without a file") << QStringList{u"--snapshot"_s};
}

void TestWidgetSnapshot::badArgumentsWriteNothing()
{
    QFETCH(QStringList, arguments);
    // The whole log, not one path: a refused command line must not cause a request for any site.
    const int before = m_server.requestLog().size();
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!QFile::exists(output()));
    QCOMPARE(m_server.requestLog().size(), before);
    QVERIFY(result.standardError.startsWith("nightcast-widget: "));
    // The reason on one line, for a script's log, then where to look.
    const QList<QByteArray> lines = result.standardError.split('\n');
    // Two lines, each ended by a newline, split into three pieces, the last one empty.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), "Try 'nightcast-widget --help'.");
    QCOMPARE(lines.at(2), QByteArray());
}

void TestWidgetSnapshot::followsTheDefaultSiteOfTheSharedStore()
{
    // The key is taken from the catalog rather than written out here; the size check guards the
    // first() calls below.
    const auto berlin = Catalog::bundled().search(u"Berlin Germany"_s, 1);
    QCOMPARE(berlin.size(), 1);
    setSharedSiteKey(*AppGroup::defaults(), berlin.first().site.key);
    // The widget runs while this process waits, before its event loop would write the value.
    AppGroup::defaults()->sync();
    const QString path = u"/csk/getcsk.php?id=%1&t="_s.arg(berlin.first().site.key);
    // The command line names no site, so a request under this key can only come from the shared
    // settings.
    const int before = m_server.requestCount(path);
    QCOMPARE(run({u"--snapshot"_s, output()}).exitCode, 0);
    QTRY_COMPARE(m_server.requestCount(path), before + 1);
}

// The parent folders do not exist and the program is not expected to create them. The code is 1
// and not 2, since the command line itself was in order.
void TestWidgetSnapshot::unwritableFileIsAnError()
{
    const Run result = run({u"--snapshot"_s, m_dir.filePath(u"no/such/folder/x.png"_s)});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.standardError.contains("Could not write"), result.standardError.constData());
}

void TestWidgetSnapshot::offlineShowsTheStoredChartAndSaysSo()
{
    // Stored has no entry in the usual fault table, so this run succeeds and leaves its chart in
    // the store for the second one.
    QCOMPARE(run({u"--snapshot"_s, output(), u"--site"_s, u"Stored"_s}).exitCode, 0);
    const QImage fresh(output());
    // Removed so that the image loaded further down can only come from the offline run.
    QFile::remove(output());
    // A chart stored in the current slot could stand in for a download; moved to the slot before,
    // it leaves the second run to ask the server and meet the 503.
    QVERIFY(NightcastTest::storeInTheSlotBefore(u"Stored"_s));

    setFaults(R"({"Stored": {"status": 503}})");
    const Run offline = run({u"--snapshot"_s, output(), u"--site"_s, u"Stored"_s});
    // Put back before the first check: a failing QCOMPARE returns from the function at once and
    // would leave the 503 table to the tests that follow.
    setFaults(m_faults);
    // The stored chart is drawn, with its age, but the script learns that the download failed.
    QCOMPARE(offline.exitCode, 1);
    QVERIFY2(offline.standardError.contains("Stored: The Nightcast Chart server answered with status 503."),
             offline.standardError.constData());
    const QImage image(output());
    QCOMPARE(image.size(), fresh.size());
    // The same colour at this point speaks for the same chart, while the images as a whole must
    // differ because the age is drawn on the stored one.
    const QPoint middle(image.width() / 2, image.height() / 3);
    QCOMPARE(image.pixelColor(middle), fresh.pixelColor(middle));
    QVERIFY(image != fresh);
}

void TestWidgetSnapshot::storeEntryThatIsNoFileIsPassedOver_data()
{
    QTest::addColumn<bool>("fifo"); // else a link to /dev/zero
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to /dev/zero") << false;
}

// Plants an entry under the file name the store would use for the site. Opening a FIFO for reading
// blocks until a writer comes, and none does; /dev/zero can be read without end. A child caught by
// either would run into the timeout of run and come back with -1 instead of 1.
void TestWidgetSnapshot::storeEntryThatIsNoFileIsPassedOver()
{
    QFETCH(bool, fifo);
    // The same store the child reads: the test's private cache folder.
    const QString folder = ChartStore::defaultDirectory();
    // The store's own naming makes the child look at exactly this entry.
    const QString entry = QDir(folder).filePath(ChartStore::fileName(u"Planted"_s));
    QVERIFY(QDir().mkpath(folder));
    if (fifo)
        QCOMPARE(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(u"/dev/zero"_s, entry));
    // Runs on early returns too. An entry left behind would make mkfifo or the link of the next
    // row fail, since the name would be taken. Removing the link does not touch /dev/zero.
    const auto cleanup = qScopeGuard([&entry] { QFile::remove(entry); });

    setFaults(R"({"Planted": {"status": 503}})");
    const Run offline = run({u"--snapshot"_s, output(), u"--site"_s, u"Planted"_s});
    // Restored ahead of the checks, which may leave the function early.
    setFaults(m_faults);
    // Neither waited on nor read without end: the snapshot ends with the download's failure.
    QCOMPARE(offline.exitCode, 1);
    QVERIFY2(offline.standardError.contains("Planted: The Nightcast Chart server answered with status 503."),
             offline.standardError.constData());
}

void TestWidgetSnapshot::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("mentions");

    QTest::newRow("help") << u"--help"_s
                          << QStringList{u"Usage: nightcast-widget [options]\n"_s,
                                         u"--version"_s,
                                         u"NIGHTCAST_CHART_HOST"_s,
                                         u"NIGHTCAST_EXTRA_CA"_s,
                                         u"XDG_CONFIG_HOME"_s,
                                         u"QT_QPA_PLATFORM"_s};
    // Only the major version is fixed, so the row holds for each 1.x release.
    QTest::newRow("version") << u"--version"_s << QStringList{u"nightcast-widget (Nightcast Monitor 1."_s};
    QTest::newRow("version, short") << u"-v"_s << QStringList{u"nightcast-widget (Nightcast Monitor 1."_s};
}

void TestWidgetSnapshot::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QStringList, mentions);
    const Run result = run({option});
    QCOMPARE(result.exitCode, 0);
    // What was asked for belongs on standard output; standard error stays empty.
    QVERIFY2(result.standardError.isEmpty(), result.standardError.constData());
    const QString text = QString::fromUtf8(result.standardOutput);
    for (const QString& mention : mentions)
        QVERIFY2(text.contains(mention), qPrintable(text));
    // The program as it is called, not the path it was started by.
    QVERIFY2(!text.contains(QString::fromUtf8(NIGHTCAST_WIDGET_EXECUTABLE)), qPrintable(text));
}

void TestWidgetSnapshot::withoutDisplayInTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");

    // The host needs a display: said as a command-line program says it, not through the toolkit's abort.
    QTest::newRow("host") << QStringList() << QString() << 1 << QByteArray()
                          << QByteArray("nightcast-widget: cannot open a display\n");
    QTest::newRow("host, Spanish") << QStringList() << u"es"_s << 1 << QByteArray()
                                   << QByteArray("nightcast-widget: no se puede abrir una pantalla\n");
    QTest::newRow("help, Spanish") << QStringList{u"--help"_s} << u"es"_s << 0
                                   << QByteArray("Uso: nightcast-widget [opciones]\n") << QByteArray();
    // Qt's own parser messages come from Qt's translations, ours from the product's.
    QTest::newRow("unknown option, Spanish")
        << QStringList{u"--bogus"_s} << u"es"_s << 2 << QByteArray()
        << QByteArray("nightcast-widget: Opción desconocida «bogus».\nPrueba «nightcast-widget --help».\n");
    // x.png is a relative path, but the size is refused before a file is written.
    QTest::newRow("bad size, Spanish")
        << QStringList{u"--snapshot"_s, u"x.png"_s, u"--size"_s, u"0x0"_s} << u"es"_s << 2 << QByteArray()
        << QByteArray("nightcast-widget: Tamaño incorrecto «0x0»: se esperaba WxH (ancho x alto), cada uno "
                      "de 1 a 4096.\nPrueba «nightcast-widget --help».\n");
}

void TestWidgetSnapshot::withoutDisplayInTheUsersLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(int, exitCode);
    // This local hides the member function output() for the rest of the test.
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);
    const Run result = run(arguments, language);
    QCOMPARE(result.exitCode, exitCode);
    // Only the beginning of standard output is compared, so the help row fixes the usage line and
    // not the list of options. Standard error is compared whole, which also rules out extra
    // warnings from the toolkit.
    QVERIFY2(result.standardOutput.startsWith(output), result.standardOutput.constData());
    QCOMPARE(result.standardError, errorOutput);
}

// The test needs no display for itself: QImage and QColor work without a GUI application, and the
// program under test runs in its own process.
QTEST_GUILESS_MAIN(TestWidgetSnapshot)
#include "tst_widgetsnapshot.moc"
