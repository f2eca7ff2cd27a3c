/*
 * Checks that product slugs, page addresses and the test for addresses of the product site agree
 * with one another. Functions whose names end in _data fill a table, and the function of the same
 * name without that ending then runs once for each row. Addresses made by the builder functions
 * are also handed to isProductSiteURL(), so building and checking cannot drift apart unnoticed.
 * The state shared between tests is the environment variable OWLCREST_PRODUCT_HOST, which replaces
 * the host and is therefore cleared around each run.
 */
#include "OwlcrestLib/OwlcrestCore/OwlcrestSite.h"

#include <QTest>

using namespace Qt::StringLiterals;
using OwlcrestSite::App;

class TestOwlcrestSite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a host set in the shell
    // that starts the test cannot change the expected addresses.
    void init() { qunsetenv("OWLCREST_PRODUCT_HOST"); }
    // Runs even when a check has failed and left the test function early, so a host set by one row
    // does not reach the next.
    void cleanup() { qunsetenv("OWLCREST_PRODUCT_HOST"); }

    void rawValues_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<std::optional<App>>("app");
        QTest::newRow("nightcast monitor") << u"nightcast_monitor"_s << std::optional(App::nightcastMonitor);
        QTest::newRow("penumbrix") << u"penumbrix"_s << std::optional(App::penumbrix);
        QTest::newRow("astrolabix") << u"astrolabix"_s << std::optional(App::astrolabix);
        // Slugs match exactly: neither a different case nor a surrounding blank is forgiven, and
        // the lookup answers with an empty optional.
        QTest::newRow("capital first letter") << u"Nightcast_monitor"_s << std::optional<App>();
        QTest::newRow("blank around") << u" penumbrix"_s << std::optional<App>();
        QTest::newRow("empty") << QString() << std::optional<App>();
    }
    void rawValues()
    {
        QFETCH(QString, slug);
        QFETCH(std::optional<App>, app);
        QCOMPARE(OwlcrestSite::appFromRawValue(slug), app);
        // A known slug must also survive the way back; without an app there is nothing to convert.
        if (app)
            QCOMPARE(OwlcrestSite::rawValue(*app), slug);
    }

    void allCasesInOrder()
    {
        // The size comes first because a failed QCOMPARE leaves the function, which keeps the
        // indexes below in range.
        QCOMPARE(OwlcrestSite::allCases.size(), 3u);
        QCOMPARE(OwlcrestSite::allCases[0], App::nightcastMonitor);
        QCOMPARE(OwlcrestSite::allCases[1], App::penumbrix);
        QCOMPARE(OwlcrestSite::allCases[2], App::astrolabix);
    }

    void addresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("group") << OwlcrestSite::group() << u"/larkspur/owlcrest/index.html"_s << QString();
        QTest::newRow("homepage penumbrix") << OwlcrestSite::homepage(App::penumbrix)
                                            << u"/larkspur/owlcrest/penumbrix/index.html"_s << QString();
        // The slug is the fragment here, not a folder as in the home page address.
        QTest::newRow("privacy nightcast") << OwlcrestSite::privacyPolicy(App::nightcastMonitor)
                                           << u"/larkspur/owlcrest/privacy.html"_s << u"nightcast_monitor"_s;
        QTest::newRow("download astrolabix")
            << OwlcrestSite::downloadPage(App::astrolabix) << u"/larkspur/owlcrest/astrolabix/index.html"_s
            << u"download"_s;
        QTest::newRow("version file nightcast")
            << OwlcrestSite::versionFile(App::nightcastMonitor)
            << u"/larkspur/owlcrest/nightcast_monitor/version.txt"_s << QString();
    }
    void addresses()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QFETCH(QString, fragment);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(url.host(), u"product-site.invalid"_s);
        QCOMPARE(url.path(), path);
        QCOMPARE(url.fragment(), fragment);
        // Whatever the builders produce must be accepted by the checker, fragment or not.
        QVERIFY(OwlcrestSite::isProductSiteURL(url));
    }

    void isProductSiteURL_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("expected");
        // The closing slash is part of the base: a row below expects the same address without it
        // to be refused.
        const QString base = u"https://product-site.invalid/larkspur/owlcrest/"_s;
        QTest::newRow("own download page")
            << OwlcrestSite::downloadPage(App::nightcastMonitor).toString() << true;
        QTest::newRow("base itself") << base << true;
        // 443 is the default port of https, so writing it out names the same site.
        QTest::newRow("explicit default port")
            << u"https://product-site.invalid:443/larkspur/owlcrest/x.dmg"_s << true;
        QTest::newRow("http") << u"http://product-site.invalid/larkspur/owlcrest/x/index.html"_s << false;
        QTest::newRow("no scheme") << u"//product-site.invalid/larkspur/owlcrest/x"_s << false;
        QTest::newRow("relative path") << u"/larkspur/owlcrest/x"_s << false;
        QTest::newRow("other host") << u"https://elsewhere.invalid/larkspur/owlcrest/x/index.html"_s << false;
        // This host begins with the right name, so comparing only the start of the text would
        // wrongly accept it.
        QTest::newRow("host as a suffix")
            << u"https://product-site.invalid.example/larkspur/owlcrest/x"_s << false;
        QTest::newRow("other port") << u"https://product-site.invalid:8443/larkspur/owlcrest/x/index.html"_s
                                    << false;
        QTest::newRow("under larkspur only")
            << u"https://product-site.invalid/larkspur/other/index.html"_s << false;
        QTest::newRow("base without slash") << u"https://product-site.invalid/larkspur/owlcrest"_s << false;
        // Resolving the two dots gives /larkspur/other/index.html, which lies outside the base
        // although the raw text starts with it.
        QTest::newRow("climbing out")
            << u"https://product-site.invalid/larkspur/owlcrest/../other/index.html"_s << false;
        // %2E is an encoded dot, so this is the same climb as in the row above and must be refused
        // too.
        QTest::newRow("encoded climb")
            << u"https://product-site.invalid/larkspur/owlcrest/%2E%2E/other/index.html"_s << false;
        // Host names do not depend on case, unlike the slugs.
        QTest::newRow("host in capitals") << u"https://PRODUCT-SITE.invalid/larkspur/owlcrest/x"_s << true;
    }
    void isProductSiteURL()
    {
        QFETCH(QString, url);
        QFETCH(bool, expected);
        QCOMPARE(OwlcrestSite::isProductSiteURL(QUrl(url)), expected);
    }

    // The environment names the host (and port) of a local stand-in, read at each call.
    void environmentOverridesHost_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expectedHost");
        QTest::addColumn<QString>("versionFile");
        // host() keeps the port in its answer, so the setting comes back whole and goes into the
        // address unchanged.
        QTest::newRow("host and port") << u"127.0.0.1:8443"_s << u"127.0.0.1:8443"_s
                                       << u"https://127.0.0.1:8443/larkspur/owlcrest/penumbrix/version.txt"_s;
        QTest::newRow("host alone") << u"site.test"_s << u"site.test"_s
                                    << u"https://site.test/larkspur/owlcrest/penumbrix/version.txt"_s;
        // A setting with a slash is dropped as a whole; its site.test part is not kept, and the
        // default host applies.
        QTest::newRow("path is not a host")
            << u"site.test/evil"_s << u"product-site.invalid"_s
            << u"https://product-site.invalid/larkspur/owlcrest/penumbrix/version.txt"_s;
        QTest::newRow("empty") << QString() << u"product-site.invalid"_s
                               << u"https://product-site.invalid/larkspur/owlcrest/penumbrix/version.txt"_s;
    }
    void environmentOverridesHost()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expectedHost);
        QFETCH(QString, versionFile);
        // Has to precede the calls below, since they take the host from the environment as they
        // run.
        qputenv("OWLCREST_PRODUCT_HOST", setting.toUtf8());
        QCOMPARE(OwlcrestSite::host(), expectedHost);
        QCOMPARE(OwlcrestSite::versionFile(App::penumbrix).toString(), versionFile);
        QVERIFY(OwlcrestSite::isProductSiteURL(OwlcrestSite::versionFile(App::penumbrix)));
    }

    // Once the setting names port 8443, both another port and a missing one, which for https means
    // 443, fall outside the site.
    void portMustMatchTheSetting()
    {
        qputenv("OWLCREST_PRODUCT_HOST", "127.0.0.1:8443");
        QVERIFY(OwlcrestSite::isProductSiteURL(QUrl(u"https://127.0.0.1:8443/larkspur/owlcrest/a"_s)));
        QVERIFY(!OwlcrestSite::isProductSiteURL(QUrl(u"https://127.0.0.1:9443/larkspur/owlcrest/a"_s)));
        QVERIFY(!OwlcrestSite::isProductSiteURL(QUrl(u"https://127.0.0.1/larkspur/owlcrest/a"_s)));
    }
};

// The tests need no window, so a QCoreApplication is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOwlcrestSite)
#include "tst_owlcrestsite.moc"
