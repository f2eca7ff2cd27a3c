/*
 * Checks the update check from its result to the alert and the address opened from it. The first
 * test turns ready-made results into alert words without showing a dialog. The others call
 * runUpdateCheck(), which starts a fetch, shows an alert and counts as running until that alert is
 * answered; ModalAnswerer presses a button by its object name and UrlRecorder collects the opened
 * addresses. Fetches come from lambdas in some tests and from a local server in the last two,
 * which point the check at it through environment variables.
 */
#include "OwlcrestLib/OwlcrestUI/updates/UpdateCheckAlert.h"
#include "ShellTestHelpers.h"
#include "VersionFileServer.h"

#include <QApplication>
#include <QCoroSignal>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace OwlcrestCore;
using namespace NightcastTest;
using OwlcrestSite::App;
using OwlcrestUI::UpdateCheckAlertContent;

// Lets the result type serve as a test data column. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(OwlcrestCore::UpdateCheckResult)

namespace {

const QString appName = u"Nightcast Monitor"_s;
// The page the alert leads to when a version file offers no download address that is accepted. The
// fragment is part of the comparison.
const QUrl ownDownloadPage(
    u"https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/index.html#download"_s);

// Holds a fetch's answer back until the test opens it.
class Gate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // A signal is not remembered: it wakes a fetch that is already waiting, and an emission before
    // the wait is lost.
    void opened();
};

} // namespace

class TestUpdateCheckAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The two tests with a local server set these variables and leave them set. Clearing them
        // before each test keeps a later one from being sent to a server that is gone.
        qunsetenv("OWLCREST_PRODUCT_HOST");
        qunsetenv("NIGHTCAST_EXTRA_CA");
    }

    void alertWords_data()
    {
        QTest::addColumn<UpdateCheckResult>("result");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<QUrl>("download");

        // A version and build print as "1.4 (20)". The results below are put together by hand, so
        // no comparison of the two versions takes place in this test.
        const VersionNumber installed{u"1.4"_s, 20};
        const VersionNumber online{u"1.5"_s, 2};
        const auto upToDate = UpdateCheckResult::upToDate(installed);
        const auto available = UpdateCheckResult::updateAvailable(installed, online, ownDownloadPage);
        const auto network = UpdateCheckResult::failed(UpdateCheckFailure::network());
        const auto unreadable = UpdateCheckResult::failed(UpdateCheckFailure::unreadable());
        const auto http = UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(404));

        // The empty string in the secondary column stands for an alert with one button, and the
        // empty QUrl for one without a download.
        QTest::newRow("up to date, en")
            << upToDate << u"en"_s << u"Nightcast Monitor is up to date"_s
            << u"You have the newest version, 1.4 (20)."_s << u"OK"_s << QString() << QUrl();
        QTest::newRow("up to date, es")
            << upToDate << u"es"_s << u"Nightcast Monitor está al día"_s
            << u"Tienes la versión más reciente, 1.4 (20)."_s << u"Aceptar"_s << QString() << QUrl();
        QTest::newRow("available, en")
            << available << u"en"_s << u"A new version of Nightcast Monitor is available"_s
            << u"You have version 1.4 (20). Version 1.5 (2) is ready to download."_s << u"Download"_s
            << u"Later"_s << ownDownloadPage;
        QTest::newRow("available, es")
            << available << u"es"_s << u"Hay una nueva versión de Nightcast Monitor"_s
            << u"Tienes la versión 1.4 (20). La versión 1.5 (2) ya se puede descargar."_s << u"Descargar"_s
            << u"Más tarde"_s << ownDownloadPage;
        QTest::newRow("network, en")
            << network << u"en"_s << u"Could not check for updates"_s
            << u"The product site could not be reached. Check your connection to the internet "
               "and try again."_s
            << u"OK"_s << QString() << QUrl();
        QTest::newRow("network, es")
            << network << u"es"_s << u"No se pudo buscar actualizaciones"_s
            << u"No se pudo conectar con el sitio del producto. Comprueba tu conexión a "
               "internet y vuelve a intentarlo."_s
            << u"Aceptar"_s << QString() << QUrl();
        QTest::newRow("unreadable, en")
            << unreadable << u"en"_s << u"Could not check for updates"_s
            << u"The version information could not be read."_s << u"OK"_s << QString() << QUrl();
        QTest::newRow("unreadable, es")
            << unreadable << u"es"_s << u"No se pudo buscar actualizaciones"_s
            << u"No se pudo leer la información de la versión."_s << u"Aceptar"_s << QString() << QUrl();
        // The status code appears in the message as plain digits, in both languages.
        QTest::newRow("http 404, en")
            << http << u"en"_s << u"Could not check for updates"_s
            << u"The product site answered with the error 404."_s << u"OK"_s << QString() << QUrl();
        QTest::newRow("http 404, es")
            << http << u"es"_s << u"No se pudo buscar actualizaciones"_s
            << u"El sitio del producto respondió con el error 404."_s << u"Aceptar"_s << QString() << QUrl();
    }
    void alertWords()
    {
        QFETCH(UpdateCheckResult, result);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        QFETCH(QUrl, download);
        // Builds the words alone, so each row runs without opening a dialog.
        const auto content = UpdateCheckAlertContent::forResult(result, appName, QLocale(language));
        QCOMPARE(content.title, title);
        QCOMPARE(content.message, message);
        QCOMPARE(content.primaryButton, primary);
        // value_or() treats a missing button and one with an empty title alike; the has_value()
        // check after it tells them apart. The download address is checked in the same two steps.
        QCOMPARE(content.secondaryButton.value_or(QString()), secondary);
        QCOMPARE(content.secondaryButton.has_value(), !secondary.isEmpty());
        QCOMPARE(content.downloadURL.value_or(QUrl()), download);
        QCOMPARE(content.downloadURL.has_value(), !download.isEmpty());
    }

    void secondRequestWhileOneRunsDoesNothing()
    {
        Gate gate;
        int calls = 0;
        // The coroutine refers to gate and calls on this stack frame, and its captures live in the
        // lambda object, not in the coroutine. The test therefore waits for each check to end
        // before it returns.
        const Fetch fetch = [&](const QUrl&) -> QCoro::Task<FetchResponse> {
            ++calls;
            co_await qCoro(&gate, &Gate::opened);
            // The same version and build as the installed ones, so the check ends in the alert
            // with the single OK button.
            co_return FetchResponse{"version: 1.4\nbuild: 20\n", 200};
        };
        ModalAnswerer answerer(u"updateCheckPrimaryButton"_s);
        const VersionNumber installed{u"1.4"_s, 20};

        // Returns while the fetch is still waiting at the gate. The fetch has begun by then, as
        // the count of 1 below shows, so opening the gate right after a call is not too early.
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, std::nullopt, installed, fetch);
        QVERIFY(OwlcrestUI::isCheckingForUpdates());
        // Has to be ignored: no second fetch starts while the first one is held back.
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, std::nullopt, installed, fetch);
        QCOMPARE(calls, 1);

        emit gate.opened();
        // The check counts as running until the alert has been answered, so the answer can be
        // compared without another wait.
        QTRY_VERIFY(!OwlcrestUI::isCheckingForUpdates());
        QCOMPARE(answerer.answered, 1);
        QCOMPARE(answerer.text, u"Nightcast Monitor is up to date"_s);
        QCOMPARE(answerer.buttons, QStringList{u"OK"_s});
        // Still 1 after the alert: the second request was dropped, not kept for later.
        QCOMPARE(calls, 1);

        // Once the alert is gone, the item works again.
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, std::nullopt, installed, fetch);
        emit gate.opened();
        QTRY_COMPARE(answerer.answered, 2);
        QTRY_VERIFY(!OwlcrestUI::isCheckingForUpdates());
        QCOMPARE(calls, 2);
    }

    void downloadButtonOpensTheAddress_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QUrl>>("opened");
        const QByteArray own =
            "https://product-site.invalid/larkspur/owlcrest/nightcast_monitor/nightcast-2.0.tar.gz";
        // The address from the file is on the product site and uses https, so the browser gets
        // exactly that address.
        QTest::newRow("own download, Download")
            << QByteArray("version: 2.0\nbuild: 1\ndownload: " + own + "\n") << u"updateCheckPrimaryButton"_s
            << QList<QUrl>{QUrl(QString::fromLatin1(own))};
        // Same file, other button: Later opens nothing.
        QTest::newRow("own download, Later") << QByteArray("version: 2.0\nbuild: 1\ndownload: " + own + "\n")
                                             << u"updateCheckSecondaryButton"_s << QList<QUrl>{};
        // An address on another host is not opened. The user still gets somewhere useful, since
        // the alert falls back to the product's own download page.
        QTest::newRow("foreign download, Download")
            << QByteArray(
                   "version: 2.0\nbuild: 1\ndownload: https://elsewhere.invalid/larkspur/owlcrest/x.tar.gz\n")
            << u"updateCheckPrimaryButton"_s << QList<QUrl>{ownDownloadPage};
        // The right host is not enough: over plain http the address is replaced by the download
        // page as well.
        QTest::newRow("plain http download, Download")
            << QByteArray("version: 2.0\nbuild: 1\ndownload: "
                          "http://product-site.invalid/larkspur/owlcrest/x.tar.gz\n")
            << u"updateCheckPrimaryButton"_s << QList<QUrl>{ownDownloadPage};
        // The OK button has the same object name as Download, so this row shows that pressing the
        // primary button opens nothing when the installed 1.0 (1) is already the newest.
        QTest::newRow("up to date, OK") << QByteArray("version: 1.0\nbuild: 1\ndownload: " + own + "\n")
                                        << u"updateCheckPrimaryButton"_s << QList<QUrl>{};
    }
    void downloadButtonOpensTheAddress()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, button);
        QFETCH(QList<QUrl>, opened);
        UrlRecorder browser;
        ModalAnswerer answerer(button);
        // Captures the file by value and ignores the requested address, so every check gets the
        // row's text with status 200 at once.
        const Fetch fetch = [file](const QUrl&) -> QCoro::Task<FetchResponse> {
            co_return FetchResponse{file, 200};
        };
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, std::nullopt, VersionNumber{u"1.0"_s, 1},
                                   fetch);
        QTRY_VERIFY(!OwlcrestUI::isCheckingForUpdates());
        QCOMPARE(answerer.answered, 1);
        QCOMPARE(browser.opened, opened);
    }

    // The menu's own path: the installed version as built, the real network fetch, a local site.
    void menuActionAgainstALocalSite()
    {
        VersionFileServer server;
        // The server starts first, because its address and certificate path are read from it
        // below, and both variables must be set before the check begins.
        QVERIFY(server.start(true));
        // A version of 999.0 is far above what a real build carries, so the result does not depend
        // on the version this test was built with.
        server.respond(200, "version: 999.0\nbuild: 1\n");
        qputenv("OWLCREST_PRODUCT_HOST", server.hostAndPort().toUtf8());
        qputenv("NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8());
        UrlRecorder browser;
        ModalAnswerer answerer(u"updateCheckPrimaryButton"_s);

        // Leaves out the installed version and the fetch, so the defaults of runUpdateCheck() are
        // used.
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, QLocale(u"en"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!OwlcrestUI::isCheckingForUpdates(), 15000);
        QCOMPARE(answerer.answered, 1);
        // Both kinds of build are valid here. With a version, one request reaches the server and
        // Download opens one address; without one, the check fails before it sends anything.
        if (VersionNumber::installed()) {
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(answerer.text, u"A new version of Nightcast Monitor is available"_s);
            QCOMPARE(browser.opened.size(), 1);
            // The version file has no download line, so the address comes from the check itself.
            // It is tested for belonging to the product site, not against a fixed text.
            QVERIFY(OwlcrestSite::isProductSiteURL(browser.opened.first()));
        } else {
            // A build without a build number cannot read its own version: no request is made.
            QCOMPARE(server.requests().size(), 0);
            QCOMPARE(answerer.informativeText, u"The version information could not be read."_s);
            QVERIFY(browser.opened.isEmpty());
        }
    }

    void installedVersionGivenAgainstALocalSite()
    {
        VersionFileServer server;
        QVERIFY(server.start(true));
        server.respond(200, "version: 2.0\nbuild: 1\n");
        qputenv("OWLCREST_PRODUCT_HOST", server.hostAndPort().toUtf8());
        qputenv("NIGHTCAST_EXTRA_CA", server.certificatePath().toUtf8());
        UrlRecorder browser;
        ModalAnswerer answerer(u"updateCheckPrimaryButton"_s);

        // The installed build 300 is higher than the online build 1, but 2.0 is above 1.9: the
        // version number decides before the build does.
        OwlcrestUI::runUpdateCheck(appName, App::nightcastMonitor, QLocale(u"es"_s),
                                   VersionNumber{u"1.9"_s, 300}, UpdateCheck::fetchOverTheNetwork);
        QTRY_VERIFY_WITH_TIMEOUT(!OwlcrestUI::isCheckingForUpdates(), 15000);
        QCOMPARE(answerer.text, u"Hay una nueva versión de Nightcast Monitor"_s);
        // Sorted so that the comparison does not depend on the order in which the buttons were
        // found.
        answerer.buttons.sort();
        QCOMPARE(answerer.buttons, (QStringList{u"Descargar"_s, u"Más tarde"_s}));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(browser.opened.size(), 1);
        // Path and fragment are compared on their own, which leaves the host out: with no download
        // line in the file, the address must be the download section of the product page.
        QCOMPARE(browser.opened.first().path(), u"/larkspur/owlcrest/nightcast_monitor/index.html"_s);
        QCOMPARE(browser.opened.first().fragment(), u"download"_s);
    }
};

QTEST_MAIN(TestUpdateCheckAlert)
#include "tst_updatecheckalert.moc"
