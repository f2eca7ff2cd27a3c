/*
 * Starts the nightcast-monitor executable as a separate process and judges it from outside, by its
 * exit code, its output and the window records it leaves in the settings store. A table of command
 * lines is run without a display, and each must end by itself with the right message in the right
 * language. The other tests run several processes against a local chart server and count the
 * recorded windows, to see which process opened one. Those two share one socket path and one
 * store, so what the first leaves behind has to be cleared by the second.
 */
#include "Nightcast_Monitor/application/SingleInstance.h"
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

// The nightcast-monitor binary as a desktop file, a terminal or a script starts it.
class TestMonitorProcess : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls the function with the _data suffix first, then runs the test once for each row
    // it made.
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();
    void secondLaunchOpensAWindowInTheFirst();
    // Slots run in the order they are declared. This one comes last and clears the socket and the
    // records that the one before it leaves.
    void launchThatCannotReachTheFirstDoesNotStart();

private:
    static std::unique_ptr<QProcess> start(const QProcessEnvironment& environment,
                                           const QStringList& arguments = {});
};

// Returns without waiting, so callers follow with waitForStarted or waitForFinished. The caller
// owns the process, and destroying a running QProcess kills it: a check that fails and returns
// early leaves no instance running.
std::unique_ptr<QProcess> TestMonitorProcess::start(const QProcessEnvironment& environment,
                                                    const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // The arguments go over as a list, with no shell between, so they need no quoting.
    process->start(QString::fromUtf8(NIGHTCAST_MONITOR_EXECUTABLE), arguments);
    return process;
}

void TestMonitorProcess::commandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Empty means that the process keeps the LANGUAGE of the test run.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("exitCode");
    // Matched against the start of standard output, so the help rows give just the usage line and
    // not the whole list of options.
    QTest::addColumn<QByteArray>("output");
    // Matched as a whole, down to the last line break, so an extra warning on standard error fails
    // the row.
    QTest::addColumn<QByteArray>("errorOutput");

    // Ends each message about a wrong command line. Those rows expect exit code 2; a display that
    // cannot be opened gives 1, and help gives 0.
    const QByteArray tryHelp = "Try 'nightcast-monitor --help'.\n";
    const QString english;
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << english << 2 << QByteArray()
                                    << "nightcast-monitor: Unknown option 'bogus'.\n" + tryHelp;
    // Qt's own option and its value have to be taken out before the check: otherwise "platform" or
    // "xcb" would be named here and not "bogus".
    QTest::newRow("unknown option after one of Qt's")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--bogus"_s} << english << 2 << QByteArray()
        << "nightcast-monitor: Unknown option 'bogus'.\n" + tryHelp;
    QTest::newRow("stray argument") << QStringList{u"chart.png"_s} << english << 2 << QByteArray()
                                    << "nightcast-monitor: Unexpected argument 'chart.png'.\n" + tryHelp;
    // The key is looked up in the shipped catalog and the own sites before any display is asked for.
    QTest::newRow("unknown site")
        << QStringList{u"--site"_s, u"Atlantis"_s} << english << 2 << QByteArray()
        << "nightcast-monitor: No site has the key 'Atlantis': it is neither in the catalog nor one of your "
           "own sites.\n" +
               tryHelp;
    // The key is known, so the launch gets past the site check and fails at the display, with 1
    // and not 2. This row also covers the form with an equals sign and a key in lower case.
    QTest::newRow("no display, a site asked for")
        << QStringList{u"--site=minneapolis"_s} << english << 1 << QByteArray()
        << QByteArray("nightcast-monitor: cannot open a display\n");
    QTest::newRow("help") << QStringList{u"--help"_s} << english << 0
                          << QByteArray("Usage: nightcast-monitor [options]\n") << QByteArray();
    // Starting for real needs a display: said as a command-line program says it, not through the
    // toolkit's abort.
    QTest::newRow("no display") << QStringList() << english << 1 << QByteArray()
                                << QByteArray("nightcast-monitor: cannot open a display\n");
    QTest::newRow("no display, an Overview asked for")
        << QStringList{u"--overview"_s} << english << 1 << QByteArray()
        << QByteArray("nightcast-monitor: cannot open a display\n");
    // The command line speaks the user's language as the windows do.
    const QString spanish = u"es"_s;
    // The Spanish counterpart of tryHelp. Its quotation marks are not ASCII, so the rows compare
    // the encoded bytes as well as the wording.
    const QByteArray pruebe = "Prueba «nightcast-monitor --help».\n";
    QTest::newRow("no display, Spanish") << QStringList() << spanish << 1 << QByteArray()
                                         << QByteArray("nightcast-monitor: no se puede abrir una pantalla\n");
    QTest::newRow("help, Spanish") << QStringList{u"--help"_s} << spanish << 0
                                   << QByteArray("Uso: nightcast-monitor [opciones]\n") << QByteArray();
    QTest::newRow("stray argument, Spanish")
        << QStringList{u"chart.png"_s} << spanish << 2 << QByteArray()
        << "nightcast-monitor: Argumento inesperado «chart.png».\n" + pruebe;
    QTest::newRow("unknown site, Spanish")
        << QStringList{u"--site"_s, u"Atlantis"_s} << spanish << 2 << QByteArray()
        << "nightcast-monitor: Ningún lugar tiene la clave «Atlantis»: no está en el catálogo ni entre tus "
           "lugares propios.\n" +
               pruebe;
    QTest::newRow("unknown option, Spanish") << QStringList{u"--bogus"_s} << spanish << 2 << QByteArray()
                                             << "nightcast-monitor: Opción desconocida «bogus».\n" + pruebe;
}

void TestMonitorProcess::commandLineNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go too: a test run often sets it to a platform such as offscreen,
    // with which an application starts without a display.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    if (!language.isEmpty())
        environment.insert(u"LANGUAGE"_s, language);
    const auto process = start(environment, arguments);
    QVERIFY(process->waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit. An abort in
    // the toolkit shows up here as a crash.
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), exitCode);
    QVERIFY(process->readAllStandardOutput().startsWith(output));
    QCOMPARE(process->readAllStandardError(), errorOutput);
}

// The recorded chart windows trace the sequence: 1 after the first launch, 2 after the second,
// still 2 after the overview, 3 after the site. The third process restores those 3, and one more
// hand-over makes 4. The counts hold only if the store has no windows recorded at the start.
void TestMonitorProcess::secondLaunchOpensAWindowInTheFirst()
{
    // Declared before the processes, so it is destroyed after them and serves charts as long as
    // they run.
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"NIGHTCAST_CHART_HOST"_s, server.hostAndPort());
    environment.insert(u"NIGHTCAST_EXTRA_CA"_s, server.certificatePath());

    // The record both processes would write: the application's own store.
    const auto recordedWindows = [] {
        // Opened anew on each call, so that the count takes in what another process has written
        // since.
        const QSettings store(u"larkspur"_s, u"NightcastMonitor"_s);
        return WindowRestoration::load(store).size();
    };
    const auto first = start(environment);
    QVERIFY(first->waitForStarted());
    // Both are needed before the second launch: the socket, or the second would find no one to
    // hand over to, and the record, or the count would not start from 1.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(SingleInstance::socketPath(u"nightcast-monitor"_s)).exists() &&
                                 recordedWindows() == 1,
                             30000);

    const auto second = start(environment);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The second launch has ended by now, and the first must still be there to open the window.
    QCOMPARE(first->state(), QProcess::Running);
    // Waited for, because the first process opens and records the window on its own time,
    // independently of the second one's exit.
    QTRY_COMPARE_WITH_TIMEOUT(recordedWindows(), 2, 30000);

    // The launcher's New Overview Window action: handed over in the same way, an Overview opens.
    const auto recordedOverviews = [] {
        const QSettings store(u"larkspur"_s, u"NightcastMonitor"_s);
        return WindowRestoration::loadOverviews(store).size();
    };
    QCOMPARE(recordedOverviews(), 0);
    const auto overview = start(environment, {u"--overview"_s});
    QVERIFY(overview->waitForFinished(30000));
    QCOMPARE(overview->exitStatus(), QProcess::NormalExit);
    QCOMPARE(overview->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(recordedOverviews(), 1, 30000);
    // Overviews are recorded apart from chart windows, so this count must not move.
    QCOMPARE(recordedWindows(), 2);

    // A site by its key: the new window shows that site, whatever the default site is.
    const auto recordedSites = [] {
        const QSettings store(u"larkspur"_s, u"NightcastMonitor"_s);
        QStringList keys;
        for (const RestorableWindow& window : WindowRestoration::load(store))
            keys.append(window.state.windowSiteKey);
        return keys;
    };
    // Makes sure that neither open window shows the site already; the count of 1 below can then
    // come only from the new one.
    QVERIFY(!recordedSites().contains(u"Minneapolis"_s));
    // Asked for in lower case, recorded as "Minneapolis": the key is matched without regard to
    // case and kept in its own spelling.
    const auto site = start(environment, {u"--site"_s, u"minneapolis"_s});
    QVERIFY(site->waitForFinished(30000));
    QCOMPARE(site->exitStatus(), QProcess::NormalExit);
    QCOMPARE(site->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(recordedWindows(), 3, 30000);
    QCOMPARE(recordedSites().count(u"Minneapolis"_s), 1);

    // Killed, the first leaves its socket behind. A third launch finds no one there, starts for itself
    // with the three recorded windows, and takes later launches in turn.
    first->kill();
    QVERIFY(first->waitForFinished(30000));
    QVERIFY(QFileInfo::exists(SingleInstance::socketPath(u"nightcast-monitor"_s)));
    const auto third = start(environment);
    QVERIFY(third->waitForStarted());
    // Plays a further launch from within the test, so that the hand-over can be repeated until the
    // third process listens.
    const SingleInstance launch(u"nightcast-monitor"_s);
    // Each successful hand-over opens a window: asked until the first is taken, and not again after it.
    QVERIFY(QTest::qWaitFor([&launch] { return launch.handOver(SingleInstance::Request::openWindow, 1000); },
                            30000));
    // Three restored and one handed over. A third process that began with an empty record would
    // not get to four this way.
    QTRY_COMPARE_WITH_TIMEOUT(recordedWindows(), 4, 30000);
    QCOMPARE(third->state(), QProcess::Running);
    third->kill();
    QVERIFY(third->waitForFinished(30000));
}

void TestMonitorProcess::launchThatCannotReachTheFirstDoesNotStart()
{
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"NIGHTCAST_CHART_HOST"_s, server.hostAndPort());
    environment.insert(u"NIGHTCAST_EXTRA_CA"_s, server.certificatePath());
    // Something that is no socket where the socket belongs: no launch can hand over to another.
    const QString socket = SingleInstance::socketPath(u"nightcast-monitor"_s);
    // (The launches before this test left their socket behind.)
    QFile::remove(socket);
    // A directory at the path cannot be connected to or listened on as a socket.
    QVERIFY(QDir().mkpath(socket));
    // Runs however the test ends, failed checks included, and after the processes declared below
    // it are gone. A directory left behind would block the next run.
    const auto cleanup = qScopeGuard([&socket] { QDir(socket).removeRecursively(); });
    const auto recordedWindows = [] {
        const QSettings store(u"larkspur"_s, u"NightcastMonitor"_s);
        return WindowRestoration::load(store).size();
    };
    // The test before leaves its windows recorded, and the first process would restore them all.
    // The temporary object writes the change out when it is destroyed, before any process starts.
    QSettings(u"larkspur"_s, u"NightcastMonitor"_s).clear();

    const auto first = start(environment);
    QVERIFY(first->waitForStarted());
    // The first launch starts in spite of the blocked path; one window is what an empty record
    // gives.
    QTRY_COMPARE_WITH_TIMEOUT(recordedWindows(), 1, 30000);
    // The second would restore the same record beside the first: it says why it does not start instead.
    const auto second = start(environment);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    const QByteArray said = second->readAllStandardError();
    // Only part of the message is looked for, and the whole of it is printed on failure.
    QVERIFY2(said.contains("Nightcast Monitor is running already"), said.constData());
    QCOMPARE(first->state(), QProcess::Running);
    // The second process has ended, so there is nothing to wait for: it must have left the record
    // as it was.
    QCOMPARE(recordedWindows(), 1);
    first->kill();
    QVERIFY(first->waitForFinished(30000));
}

// No GUI application is made here: the test only starts processes and reads files. The processes
// that open windows take their display from the environment.
QTEST_GUILESS_MAIN(TestMonitorProcess)
#include "tst_monitorprocess.moc"
