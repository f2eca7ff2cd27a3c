/*
 * Exercises the service part of the settings window: the chart host, the extra certificate and the
 * login entry of the desktop widget. Most tests prepare the store or the disk, build a Fixture
 * that finds the controls by object name, act on them, then compare what was saved with the
 * message shown. Two tests go further and let a ChartWindow download from a TLS server process, to
 * prove that a choice reaches the network code. The store and the login entry outlast a test, so
 * init() removes both, and tests that depend on the environment variables set them for their own
 * scope.
 */
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/chart/Starvault.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/application/Autostart.h"
#include "Nightcast_Monitor/application/ElidedPathLabel.h"
#include "Nightcast_Monitor/application/ServiceSettingsSection.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "tests/support/NightcastTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// A missing key gives an invalid QVariant, which the tests use to tell nothing stored from an
// empty text.
QVariant stored(QAnyStringView key)
{
    return AppGroup::defaults()->value(key);
}

// An invalid value removes the key, so a data row can ask for an empty store with QVariant().
// Callers use this before they build the Fixture, so that the window starts from the value.
void store(QAnyStringView key, const QVariant& value)
{
    const auto settings = AppGroup::defaults();
    if (value.isValid())
        settings->setValue(key, value);
    else
        settings->remove(key);
}

// The settings window as the user sees it, with the section's controls found by name.
struct Fixture
{
    // Has to come first: the pointers below are initialised in declaration order by searching this
    // view. A name that is not found leaves a null pointer. The callback is empty, so a request to
    // open a window does nothing here.
    SettingsView view{[](WindowId) {}};
    ServiceSettingsSection* section = view.findChild<ServiceSettingsSection*>(u"serviceSettingsSection"_s);
    QLineEdit* host = view.findChild<QLineEdit*>(u"chartServiceField"_s);
    QLabel* hostMessage = view.findChild<QLabel*>(u"chartServiceMessage"_s);
    QLabel* certificateMessage = view.findChild<QLabel*>(u"extraCertificateMessage"_s);
    QLabel* widgetsMessage = view.findChild<QLabel*>(u"widgetsAtLoginMessage"_s);
    QPushButton* chooseCertificate = view.findChild<QPushButton*>(u"extraCertificateButton"_s);
    QPushButton* clearCertificate = view.findChild<QPushButton*>(u"extraCertificateClearButton"_s);
    ElidedPathLabel* certificate = view.findChild<ElidedPathLabel*>(u"extraCertificateLabel"_s);
    QCheckBox* atLogin = view.findChild<QCheckBox*>(u"widgetsAtLoginCheckBox"_s);

    Fixture()
    {
        view.show();
        // A widget gets the keyboard focus only while its window is the active one, and type()
        // sets the focus.
        view.activateWindow();
    }

    // Replaces the text with key events, as an edit by the user, and commits it with Return;
    // callers look at the store straight after. With an empty text only the deletion and Return
    // remain, which is how an empty entry is made.
    void type(const QString& text)
    {
        host->setFocus();
        host->selectAll();
        QTest::keyClick(host, Qt::Key_Backspace);
        QTest::keyClicks(host, text);
        QTest::keyClick(host, Qt::Key_Return);
    }
};

// Gives an empty path if the file cannot be opened. The file is closed when this function returns,
// so its contents are written out before the caller uses the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(contents);
    return path;
}

} // namespace

class TestServiceSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void chartServiceEntries_data();
    void chartServiceEntries();
    void noteSaysWhetherTheEnvironmentDecides_data();
    void noteSaysWhetherTheEnvironmentDecides();
    void certificateChosenThroughTheDialog();
    void certificateFiles_data();
    void certificateFiles();
    void widgetsAtLoginWritesAndRemovesTheEntry();
    void widgetsAtLoginRefusedWhenTheFolderCannotBeMade();
    void execLineQuotesWhatDesktopFilesNeed_data();
    void execLineQuotesWhatDesktopFilesNeed();
    void unwritableStoreSavesNothing();
    void windowAsksForAServiceUntilOneIsChosen();
    void aNewCertificateTakesEffectAtOnce();
    void messagesShowUnderTheirField();
    void aLongCertificatePathIsCutInItsMiddle();
};

// The login entry is a file of its own, so clearing the store would leave it behind and the next
// window would start with its box ticked.
void TestServiceSettings::init()
{
    AppGroup::defaults()->clear();
    QFile::remove(Autostart::entryPath());
}

// A row holds the store before, the text typed, the store after and part of the expected message.
// An invalid QVariant means no key, and an empty message means that the entry is accepted.
void TestServiceSettings::chartServiceEntries_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<QString>("message");

    QTest::newRow("host and port") << QVariant() << u"charts.example.org:8443"_s
                                   << QVariant(u"charts.example.org:8443"_s) << QString();
    // Outer spaces go and capitals are lowered before the host is stored.
    QTest::newRow("normalised") << QVariant() << u" Charts.Example.ORG "_s
                                << QVariant(u"charts.example.org"_s) << QString();
    // A path and a query are more than a host and port, so the whole text is refused; it is not
    // cut down to its host part.
    QTest::newRow("malformed keeps the old choice")
        << QVariant(u"old.example.test"_s) << u"evil.test/path?x=1"_s << QVariant(u"old.example.test"_s)
        << u"“evil.test/path?x=1” is not a chart service address"_s;
    // 99999 is above 65535, the highest port number. With no earlier choice, a refusal must leave
    // the key absent.
    QTest::newRow("bad port saves nothing")
        << QVariant() << u"charts.example.org:99999"_s << QVariant() << u"from 1 to 65535"_s;
    // An empty entry removes the key. Storing an empty text would still count as a choice in the
    // checks below.
    QTest::newRow("empty returns to the build's host")
        << QVariant(u"old.example.test"_s) << QString() << QVariant() << QString();
}

void TestServiceSettings::chartServiceEntries()
{
    QFETCH(QVariant, before);
    QFETCH(QString, typed);
    QFETCH(QVariant, after);
    QFETCH(QString, message);

    store(SettingsKeys::chartServiceHost, before);
    Fixture ui;
    QVERIFY(ui.section && ui.host && ui.hostMessage);
    // An invalid QVariant turns into an empty string, so with nothing stored the field is empty
    // and the build's host shows only as its placeholder.
    QCOMPARE(ui.host->text(), before.toString());
    QCOMPARE(ui.host->placeholderText(), Starvault::builtHost());

    ui.type(typed);
    QCOMPARE(stored(SettingsKeys::chartServiceHost), after);
    if (message.isEmpty()) {
        QVERIFY(ui.hostMessage->isHidden());
        // An accepted entry comes back in its stored form: after " Charts.Example.ORG " the field
        // reads charts.example.org.
        QCOMPARE(ui.host->text(), after.toString());
    } else {
        // A refusal has to say two things: the reason, and that the earlier setting still stands.
        QVERIFY(ui.hostMessage->isVisible());
        QVERIFY2(ui.hostMessage->text().contains(message), qPrintable(ui.hostMessage->text()));
        QVERIFY(ui.hostMessage->text().contains(u"The setting was not changed."_s));
        // The form grew to show the whole message.
        QCOMPARE(ui.view.height(), ui.view.layout()->totalHeightForWidth(SettingsView::formWidth));
    }
    // Every reader of the host, the widget's included, sees the stored choice or the build's host.
    QCOMPARE(Starvault::host(), after.isValid() ? after.toString() : Starvault::builtHost());
}

// An empty optional means that the variable is not set at all. The host and the certificate share
// one note, so either variable alone must bring the session wording.
void TestServiceSettings::noteSaysWhetherTheEnvironmentDecides_data()
{
    QTest::addColumn<std::optional<QByteArray>>("host");
    QTest::addColumn<std::optional<QByteArray>>("certificate");
    QTest::addColumn<QString>("note");

    QTest::newRow("neither set") << std::optional<QByteArray>() << std::optional<QByteArray>()
                                 << u"Leave it empty for the service this build was made for."_s;
    QTest::newRow("host set") << std::optional<QByteArray>("a.test") << std::optional<QByteArray>()
                              << u"is set for this session and is used instead"_s;
    QTest::newRow("certificate set") << std::optional<QByteArray>() << std::optional<QByteArray>("/x.pem")
                                     << u"is set for this session and is used instead"_s;
}

void TestServiceSettings::noteSaysWhetherTheEnvironmentDecides()
{
    QFETCH(std::optional<QByteArray>, host);
    QFETCH(std::optional<QByteArray>, certificate);
    QFETCH(QString, note);
    // Declared before the Fixture, so the variables are in place when the window is built and
    // still hold when it is destroyed.
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", host}, {"NIGHTCAST_EXTRA_CA", certificate}};
    Fixture ui;
    const auto* shown = ui.view.findChild<QLabel*>(u"chartServiceNote"_s);
    QVERIFY(shown);
    QVERIFY2(shown->text().contains(note), qPrintable(shown->text()));
}

// Covers the route through the button and the dialog. certificateFiles() tries the good and bad
// files by calling the section directly.
void TestServiceSettings::certificateChosenThroughTheDialog()
{
    Fixture ui;
    QVERIFY(ui.chooseCertificate && ui.certificate && ui.clearCertificate);
    QCOMPARE(ui.certificate->text(), u"None"_s);
    QVERIFY(!ui.clearCertificate->isEnabled());

    QTest::mouseClick(ui.chooseCertificate, Qt::LeftButton);
    QFileDialog* dialog = nullptr;
    // The dialog may appear after the click has returned. Each try looks it up again and keeps the
    // result, so the pointer used below comes from the try that passed.
    QTRY_VERIFY((dialog = ui.view.findChild<QFileDialog*>(u"extraCertificateDialog"_s)) &&
                dialog->isVisible());
    const QString path = testCertificate().certificatePath;
    // The folder is set first, so that the bare file name on the next line is found in it.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    dialog->selectFile(QFileInfo(path).fileName());
    // The dialog's own Open button, as the user presses it.
    QMetaObject::invokeMethod(dialog, "accept");

    // The store keeps the absolute path with Qt's forward slashes. Only the label turns it into
    // the platform's separators.
    QCOMPARE(stored(SettingsKeys::extraCertificatePath), QVariant(QFileInfo(path).absoluteFilePath()));
    QCOMPARE(ui.certificate->text(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    QVERIFY(ui.clearCertificate->isEnabled());

    // Clearing removes the key itself, and the label goes back to the text it had before a choice
    // was made.
    QTest::mouseClick(ui.clearCertificate, Qt::LeftButton);
    QVERIFY(!stored(SettingsKeys::extraCertificatePath).isValid());
    QCOMPARE(ui.certificate->text(), u"None"_s);
}

// The first column names a file that certificateFiles() prepares. An empty reason means that the
// file is accepted.
void TestServiceSettings::certificateFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");

    QTest::newRow("one certificate") << u"good"_s << QString();
    QTest::newRow("missing file") << u"missing"_s << u"does not exist"_s;
    // A folder does exist, so the user is told that it cannot be read, not that it is missing.
    QTest::newRow("a folder") << u"folder"_s << u"cannot be read"_s;
    QTest::newRow("not a certificate") << u"text"_s << u"exactly one PEM certificate"_s;
    // Two good certificates are refused in the same words as none: the file must hold exactly one.
    QTest::newRow("two certificates") << u"two"_s << u"exactly one PEM certificate"_s;
}

void TestServiceSettings::certificateFiles()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QFile pem(testCertificate().certificatePath);
    QVERIFY(pem.open(QIODevice::ReadOnly));
    // The same bytes serve twice, once alone as the accepted file and once doubled as the file
    // with two certificates.
    const QByteArray certificate = pem.readAll();
    QString path;
    if (fixture == u"good")
        path = writeFile(dir, u"good.pem"_s, certificate);
    else if (fixture == u"missing")
        path = dir.filePath(u"missing.pem"_s);
    else if (fixture == u"folder")
        path = dir.path();
    else if (fixture == u"text")
        path = writeFile(dir, u"text.pem"_s, "hello\n");
    else
        path = writeFile(dir, u"two.pem"_s, certificate + certificate);

    // A choice is already stored, so a refusal that wrongly emptied the setting would show as
    // clearly as one that stored the bad path.
    const QString earlier = testCertificate().certificatePath;
    store(SettingsKeys::extraCertificatePath, earlier);
    Fixture ui;
    // The return value has to agree with the store and the message checked below: true only for
    // the file that was stored.
    const bool applied = ui.section->applyCertificate(path);
    QCOMPARE(applied, reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(stored(SettingsKeys::extraCertificatePath), QVariant(path));
        QVERIFY(ui.certificateMessage->isHidden());
    } else {
        QCOMPARE(stored(SettingsKeys::extraCertificatePath), QVariant(earlier));
        QVERIFY2(ui.certificateMessage->text().contains(reason), qPrintable(ui.certificateMessage->text()));
        // The message names the refused path, not the earlier one that stays in force.
        QVERIFY(ui.certificateMessage->text().contains(QDir::toNativeSeparators(path)));
    }
}

void TestServiceSettings::widgetsAtLoginWritesAndRemovesTheEntry()
{
    // With no autostart folder yet, turning the entry on makes it.
    QDir(QFileInfo(Autostart::entryPath()).absolutePath()).removeRecursively();
    QVERIFY(!QFileInfo::exists(QFileInfo(Autostart::entryPath()).absolutePath()));
    QCOMPARE(QFileInfo(Autostart::entryPath()).fileName(), u"com.larkspur.NightcastMonitor.Widget.desktop"_s);
    {
        // This window is gone before the entry is read, so the second window further down has only
        // the disk to learn from.
        Fixture ui;
        QVERIFY(!ui.atLogin->isChecked());
        QTest::mouseClick(ui.atLogin, Qt::LeftButton);
        QVERIFY(ui.atLogin->isChecked());
        QVERIFY(ui.widgetsMessage->isHidden());
    }
    QFile entry(Autostart::entryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newline in front ties the key to the start of a line; without it, TryExec= would also
    // pass as Exec=.
    QVERIFY2(text.contains(u"\nExec="_s), qPrintable(text));
    QVERIFY(text.contains(u"\nIcon=com.larkspur.NightcastMonitor.Widget\n"_s));
    // Once the package is gone, the desktop finds no program and starts nothing.
    QVERIFY2(text.contains(u"\nTryExec=nightcast-widget\n"_s), qPrintable(text));
    // Named in every shipped language, from the same translations as the installed launcher.
    QVERIFY2(text.contains(u"\nName=Nightcast Chart Widget\nName[es]=Widget de gráficos Nightcast\n"_s),
             qPrintable(text));
    QVERIFY2(text.contains(u"\nComment[es]=Muestra en el escritorio el gráfico de previsión de observación "
                           u"de un lugar\n"_s),
             qPrintable(text));

    // The validator is an outside judge of the whole entry. waitForFinished() also gives false
    // when the program cannot be started, so a missing validator fails the test instead of
    // skipping the check.
    QProcess validate;
    validate.start(QString::fromUtf8(DESKTOP_FILE_VALIDATE), {Autostart::entryPath()});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());

    // A new window shows what is on disk, and turning it off removes the entry.
    Fixture again;
    QVERIFY(again.atLogin->isChecked());
    QTest::mouseClick(again.atLogin, Qt::LeftButton);
    QVERIFY(!again.atLogin->isChecked());
    QVERIFY(!QFileInfo::exists(Autostart::entryPath()));
}

void TestServiceSettings::widgetsAtLoginRefusedWhenTheFolderCannotBeMade()
{
    // A plain file where the folder should be: mkpath fails for any user, root included.
    const QString folder = QFileInfo(Autostart::entryPath()).absolutePath();
    QDir(folder).removeRecursively();
    // Opening a file creates no folders, so the parent has to exist before the blocking file can
    // be made.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    {
        // An empty file is enough to block the path. The block closes it before the window tries
        // to make the folder.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // A failed check returns from the test early, and the guard still runs then. If the file
    // stayed, later tests could not create the autostart folder.
    const auto cleanup = qScopeGuard([&] { QFile::remove(folder); });

    Fixture ui;
    QTest::mouseClick(ui.atLogin, Qt::LeftButton);
    // The box goes back to unticked after the refused click, so it keeps showing what is on disk.
    QVERIFY(!ui.atLogin->isChecked());
    QVERIFY(ui.widgetsMessage->isVisible());
    QVERIFY2(ui.widgetsMessage->text().contains(u"could not be created"_s),
             qPrintable(ui.widgetsMessage->text()));
    QVERIFY(ui.widgetsMessage->text().contains(folder));
    // The failed attempt must leave the user's file in place, not swap it for a folder.
    QVERIFY(QFileInfo(folder).isFile());
}

// The two expected columns are the values after Exec= and TryExec=. They differ because Exec is a
// command line with its own quoting, while TryExec is a plain string.
void TestServiceSettings::execLineQuotesWhatDesktopFilesNeed_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("tryExec");

    // The space is the point of this path: Exec puts it in double quotes so that it stays one
    // argument, and TryExec takes it as it is.
    QTest::newRow("plain path") << u"/opt/night cast/nightcast-widget"_s
                                << uR"("/opt/night cast/nightcast-widget")"_s
                                << u"/opt/night cast/nightcast-widget"_s;
    // In Exec the quote, dollar and backslash first get a backslash for the quoting, then all
    // backslashes are doubled for the entry's string format. So a quote ends with two backslashes
    // before it, and one backslash becomes four. A percent sign would start a field code and is
    // doubled. TryExec has neither quoting nor field codes, so just its backslash is doubled.
    QTest::newRow("quote, dollar, backslash, percent")
        << uR"(/opt/a"b$c\d%e/nightcast-widget)"_s << uR"("/opt/a\\"b\\$c\\\\d%%e/nightcast-widget")"_s
        << uR"(/opt/a"b$c\\d%e/nightcast-widget)"_s;
    // Without a program path both lines fall back to the bare name, which the desktop looks up in
    // PATH.
    QTest::newRow("no program beside the application")
        << QString() << u"nightcast-widget"_s << u"nightcast-widget"_s;
}

void TestServiceSettings::execLineQuotesWhatDesktopFilesNeed()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QFETCH(QString, tryExec);
    QCOMPARE(Autostart::execLine(program, QString()), exec);
    QCOMPARE(Autostart::tryExecLine(program, QString()), tryExec);

    // desktop-file-validate reads the lines back as the desktop would.
    QTemporaryDir dir;
    // The expected texts go into the entry. The comparisons above have already shown that they
    // equal what Autostart produces.
    const QString path = writeFile(dir, u"entry.desktop"_s, Autostart::entryContents(exec, tryExec).toUtf8());
    QProcess validate;
    validate.start(QString::fromUtf8(DESKTOP_FILE_VALIDATE), {path});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
}

void TestServiceSettings::unwritableStoreSavesNothing()
{
    store(SettingsKeys::chartServiceHost, u"old.example.test"_s);
    const QString path = AppGroup::defaults()->fileName();
    // A folder in the file's place: no user can write the store there, root included.
    QVERIFY(QFile::remove(path));
    // One call makes a folder at the store's own path and a child inside it. The child keeps the
    // folder from being empty, so a plain folder removal cannot clear the way.
    QVERIFY(QDir().mkpath(path + u"/blocked"_s));
    // Runs after a failed check too. If the folder stayed, later tests could not write the store.
    const auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });

    Fixture ui;
    // new.example.test is a well-formed host, so the refusal has to come from the save and not
    // from the check of its text.
    QVERIFY(!ui.section->applyChartService(u"new.example.test"_s));
    QVERIFY2(ui.hostMessage->text().contains(u"could not be saved"_s), qPrintable(ui.hostMessage->text()));
    QVERIFY(ui.hostMessage->text().contains(QDir::toNativeSeparators(path)));
    QVERIFY(QFileInfo(path).isDir());
    // The process does not believe in a value that never reached the file.
    QVERIFY(Starvault::host() != u"new.example.test"_s);
}

void TestServiceSettings::windowAsksForAServiceUntilOneIsChosen()
{
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    // Neither variable is set, so the build's placeholder host is in force.
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", std::nullopt},
                                        {"NIGHTCAST_EXTRA_CA", std::nullopt}};
    // Names under .invalid are reserved and do not resolve, so no real service is meant. The test
    // needs such a build: with another host built in, it stops here.
    QVERIFY(Starvault::host().endsWith(u".invalid"_s));

    // As the application does at start.
    NightcastKit::Network::followChosenCertificate();
    ChartWindow window;
    window.show();
    const QString noService = u"No chart service is set. Choose one in Settings (Ctrl+,)."_s;
    // The model and its label are both polled, since the label may change later than the model.
    QTRY_COMPARE(window.model().errorMessage(), std::optional<QString>(noService));
    const auto* shown = window.findChild<QLabel*>(u"chartErrorMessage"_s);
    QVERIFY(shown);
    QTRY_COMPARE(shown->text(), noService);
    // The server is running but has not been chosen, so nothing may have reached it yet.
    QCOMPARE(server.requestCount(u"/csk/"_s), 0);

    // Chosen in Settings, as a user would, then reloaded: the chart comes from the chosen service.
    Fixture ui;
    ui.type(server.hostAndPort());
    // The host alone is not enough. The connection uses TLS, and the server's certificate has to
    // be trusted before the reload or the download fails.
    QVERIFY(ui.section->applyCertificate(server.certificatePath()));
    QVERIFY2(ui.certificateMessage->isHidden(), qPrintable(ui.certificateMessage->text()));
    window.reload();
    QTRY_VERIFY_WITH_TIMEOUT(!window.model().image().isNull(), 20000);
    QCOMPARE(window.model().errorMessage(), std::nullopt);
    // One lookup in all for the fallback site, Minneapolis: neither the time without a service nor
    // the reload may add a second.
    QCOMPARE(server.requestCount(u"/csk/getcsk.php?id=Minneapolis&"_s), 1);
}

void TestServiceSettings::aNewCertificateTakesEffectAtOnce()
{
    // The service chosen first, its certificate only after its downloads failed: the next download, a
    // reload or the failed window's own retry, trusts it, with no restart.
    ChartServerProcess server;
    QVERIFY2(server.start({u"--tls"_s}), qPrintable(server.errorText()));
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", std::nullopt},
                                        {"NIGHTCAST_EXTRA_CA", std::nullopt}};
    NightcastKit::Network::followChosenCertificate();
    // An earlier test downloads the chart of the same site. Both the cache in memory and the
    // stored charts have to go, or an old image could fill the window where this test needs a
    // failure.
    chartCache().clear();
    NightcastKit::ChartStore().removeAll();
    Fixture ui;
    ui.type(server.hostAndPort());
    // The host is in force before the window opens, so its first download goes to this server and
    // lacks nothing but the certificate.
    QCOMPARE(Starvault::host(), server.hostAndPort());

    ChartWindow window;
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.model().errorMessage().has_value(), 20000);
    QVERIFY(window.model().image().isNull());
    window.reload();
    // The first try has already left an error, which could satisfy the second condition by itself.
    // Waiting for the loading to end as well ties the check to the reload.
    QTRY_VERIFY_WITH_TIMEOUT(!window.model().isLoading() && window.model().errorMessage().has_value(), 20000);

    // The certificate is the one thing that changes between the reload that failed and the one
    // that works. The window and the process stay the same.
    QVERIFY(ui.section->applyCertificate(server.certificatePath()));
    window.reload();
    QTRY_VERIFY_WITH_TIMEOUT(!window.model().image().isNull(), 20000);
    QCOMPARE(window.model().errorMessage(), std::nullopt);
    // The failed tries are not counted: a client that rejects the certificate ends the handshake
    // before it sends its request. Only the last reload gets that far.
    QCOMPARE(server.requestCount(u"/csk/getcsk.php?id=Minneapolis&"_s), 1);
}

void TestServiceSettings::messagesShowUnderTheirField()
{
    // In the group of the field they are about, right under it, never under another group.
    Fixture ui;
    auto* serviceGroup = ui.view.findChild<QWidget*>(u"chartServiceSection"_s);
    auto* widgetsGroup = ui.view.findChild<QWidget*>(u"desktopWidgetsSection"_s);
    QVERIFY(serviceGroup && widgetsGroup);
    // Widget positions are relative to the parent, so they are mapped to the view before they are
    // compared. y grows downwards: top(a) >= bottom(b) means that a lies below b.
    const auto top = [&](const QWidget* widget) { return widget->mapTo(&ui.view, QPoint(0, 0)).y(); };
    const auto bottom = [&](const QWidget* widget) { return top(widget) + widget->height(); };

    ui.type(u"evil.test/path"_s);
    QVERIFY(ui.hostMessage->isVisible());
    QCOMPARE(ui.hostMessage->window(), &ui.view);
    QVERIFY(serviceGroup->isAncestorOf(ui.hostMessage));
    QVERIFY(top(ui.hostMessage) >= bottom(ui.host));
    // The certificate button belongs to the next field, so the host's message has to end above it.
    QVERIFY(bottom(ui.hostMessage) <= top(ui.chooseCertificate));
    QCOMPARE(ui.view.height(), ui.view.layout()->totalHeightForWidth(SettingsView::formWidth));

    QTemporaryDir dir;
    // A new message replaces the one before, even though the refused host text has not been
    // corrected.
    QVERIFY(!ui.section->applyCertificate(dir.filePath(u"missing.pem"_s)));
    QVERIFY(ui.hostMessage->isHidden());
    QVERIFY(ui.certificateMessage->isVisible());
    QVERIFY(serviceGroup->isAncestorOf(ui.certificateMessage));
    QVERIFY(top(ui.certificateMessage) >= bottom(ui.chooseCertificate));
    QVERIFY(bottom(ui.certificateMessage) <= top(widgetsGroup));
    QVERIFY(!widgetsGroup->isAncestorOf(ui.certificateMessage));
    QVERIFY(ui.widgetsMessage->isHidden());
    // message() gives the text that is showing now, here the certificate's and no longer the
    // host's.
    QCOMPARE(ui.section->message(), ui.certificateMessage->text());
}

void TestServiceSettings::aLongCertificatePathIsCutInItsMiddle()
{
    // The buttons keep their titles; the path loses its middle, never its ends, and shows whole in its tool
    // tip.
    const QString path =
        u"/home/observer/"_s + QString(u"very-long-folder-name/"_s).repeated(12) + u"chart-service.pem"_s;
    // The folder name has 22 characters and is repeated 12 times; with ends of 15 and 17 that
    // makes 296. The path is stored directly, because applyCertificate() would refuse a file that
    // does not exist.
    store(SettingsKeys::extraCertificatePath, path);
    Fixture ui;
    // Sizes are read once the window is on screen, when the layout has given the row its real
    // widths.
    QVERIFY(QTest::qWaitForWindowExposed(&ui.view));
    QCOMPARE(ui.view.width(), SettingsView::formWidth);
    // A long label can squeeze its neighbours. A width equal to the size hint shows that the
    // button gave nothing up.
    QCOMPARE(ui.chooseCertificate->width(), ui.chooseCertificate->sizeHint().width());
    QCOMPARE(ui.clearCertificate->width(), ui.clearCertificate->sizeHint().width());
    QCOMPARE(ui.certificate->toolTip(), QDir::toNativeSeparators(path));
    const QString shown = ui.certificate->shownText();
    const qsizetype cut = shown.indexOf(u'…');
    // indexOf() gives -1 when there is no ellipsis. The two limits ask for at least one character
    // on each side of it, so neither end may be lost.
    QVERIFY2(cut > 0 && cut < shown.size() - 1, qPrintable(shown));
    // For a text such as "/ho…pem" cut is 3: left(3) is "/ho", which must start the path, and
    // mid(4) is "pem", which must end it.
    QVERIFY2(path.startsWith(shown.left(cut)) && path.endsWith(shown.mid(cut + 1)), qPrintable(shown));
    // Measured with the label's own font, the shortened text must fit inside the frame, or it
    // would be clipped again when drawn.
    QVERIFY(ui.certificate->fontMetrics().horizontalAdvance(shown) <= ui.certificate->contentsRect().width());
    // Nothing of the row is drawn past the clear button.
    QVERIFY(ui.certificate->geometry().right() < ui.clearCertificate->geometry().left());
}

QTEST_MAIN(TestServiceSettings)
#include "tst_servicesettings.moc"
