/*
 * Runs the widget's chart provider against a local HTTPS server and checks the entries it returns:
 * image, units, names, messages, dates and reload time. Before each test, init clears the settings
 * and the chart store and starts a server that answers with a drawn chart. A test then changes the
 * settings, the store or the reply, asks for an entry and looks at the outcome together with the
 * requests the server received. Download failures are expected as entries with a message, while a
 * stop must end in an error without an entry.
 */
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/network/Cancellation.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/ChartProvider.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"
#include "tests/support/StoredCharts.h"

#include <QBuffer>
#include <QTest>

using namespace NightcastMonitorWidget;
using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;
using NightcastChartServer::HttpAnswer;

// Test rows are stored as QVariants, which need these types to be known as metatypes. The macros
// have to stand outside any namespace.
Q_DECLARE_METATYPE(EndpointReply)
Q_DECLARE_METATYPE(NightcastKit::Units)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A size in logical units. At the pixel ratio of 2 used in these tests, 764 x 382 becomes an image
// of 1528 x 764 pixels.
const QSizeF displaySize(764, 382);
const QSize chartSize(1242, 292);

// A site of a metric country, for the units rows.
QString metricSiteKey()
{
    for (const auto& location : Catalog::bundled().allLocations()) {
        if (location.country.units == Units::metric)
            return location.site.key;
    }
    // The empty key means that no metric site was found; initTestCase checks for it before any
    // test relies on one.
    return {};
}

// The status and content type claim a good image whatever the bytes are, so this also serves for
// replies that fail only when decoded.
EndpointReply pngReply(const QByteArray& png)
{
    return EndpointReply{HttpAnswer{200, {{"Content-Type", "image/png"}}, png}};
}

// Mostly dark blue with a white band at the top, so that where the chart lands can be read off.
QByteArray chartBytes()
{
    QImage image(chartSize, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 140));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    // PNG is lossless, so the drawn colours survive and can be compared exactly after decoding.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// This calls the same composer as the product, so equality shows that the right units, key, size
// and label choice were passed on, not that the drawing itself is right. The bytes must decode,
// because the result is dereferenced without a check.
QImage expectedComposition(const QByteArray& png, Units units, bool showKey,
                           LegendPainter::LabelContrast labels = LegendPainter::LabelContrast::colours)
{
    return *ChartComposer::compose(QImage::fromData(png), units, showKey, displaySize, 2.0,
                                   ChartComposer::Interpolation::high, labels);
}

ChartConfigurationIntent configured(const QString& key, bool showKey = true)
{
    // The key doubles as the name. An entry that shows "Minneapolis, Minnesota" must therefore
    // have taken its name from the catalog and not from this configuration.
    return ChartConfigurationIntent{SiteEntity{key, key}, showKey};
}

} // namespace

class TestChartProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void placeholderNeedsNothing();
    void chartIsComposedAtTheDisplaySize_data();
    void chartIsComposedAtTheDisplaySize();
    void withoutTheKeyTheChartIsCentred();
    void unconfiguredWidgetFollowsTheDefaultSite();
    void siteThatLeftTheCatalogDownloadsByKey();
    void failuresBecomeEntries_data();
    void failuresBecomeEntries();
    void zeroDisplaySizeGivesNoImageAndNoMessage();
    void timelineReloadsOneIntervalLater_data();
    void timelineReloadsOneIntervalLater();
    void snapshotIsTheSameEntry();
    void stopEndsTheRequestWithoutAnEntry();
    void failureFallsBackToTheStoredChart_data();
    void failureFallsBackToTheStoredChart();
    void storedEntryNeedsNoNetwork();

private:
    // Each call builds a new provider, so whatever carries over between two calls in a test does
    // so through the settings, the store or other shared state, not through the provider object.
    ChartProvider provider() const { return ChartProvider(ChartService(Network::sharedAccessManager())); }

    std::unique_ptr<HttpsEndpoint> m_endpoint;
    // Declared after the server and so destroyed before it: the variables that name the server go
    // first.
    std::unique_ptr<ScopedEnvironment> m_environment;
};

void TestChartProvider::initTestCase()
{
    testCertificate();
    // A failure here stops the whole run, since the rows for metric countries would otherwise use
    // an empty key.
    QVERIFY(!metricSiteKey().isEmpty());
}

// The settings and the store outlive a single test, so both are emptied first. A chart left over
// from an earlier test would turn an expected failure entry into a fallback with an image.
void TestChartProvider::init()
{
    AppGroup::defaults()->clear();
    ChartStore().removeAll();
    // A new server each time, so its request list holds this test's requests only.
    m_environment.reset();
    m_endpoint = std::make_unique<HttpsEndpoint>();
    // The server is started before its host and port are read for the environment below.
    QVERIFY(m_endpoint->start());
    m_endpoint->setReply(pngReply(chartBytes()));
    // Chart addresses use https, so the certificate's path is passed along with the host. The list
    // type is spelled out because make_unique cannot deduce it from braces.
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_endpoint->hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", testCertificate().certificatePath.toUtf8()}});
}

void TestChartProvider::placeholderNeedsNothing()
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    // The placeholder is returned directly and not as a task, so there is nothing to wait for.
    const ChartEntry placeholder = provider().placeholder();
    QVERIFY(placeholder.date >= before && placeholder.date <= QDateTime::currentDateTimeUtc());
    // The key is that of the default site, but the name is a general title and not the site's own.
    QCOMPARE(placeholder.siteKey, u"Minneapolis"_s);
    QCOMPARE(placeholder.siteName, u"Nightcast Chart"_s);
    QVERIFY(!placeholder.image);
    QVERIFY(!placeholder.errorMessage);
    QVERIFY(m_endpoint->requests().isEmpty());
}

void TestChartProvider::chartIsComposedAtTheDisplaySize_data()
{
    // An empty optional leaves the preference out of the settings, which is a different case from
    // storing the word automatic.
    QTest::addColumn<std::optional<QString>>("preference");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Units>("units");

    const QString metricKey = metricSiteKey();
    QTest::newRow("automatic, US site: imperial")
        << std::optional<QString>() << u"Minneapolis"_s << Units::imperial;
    QTest::newRow("automatic, metric country's site")
        << std::optional<QString>() << metricKey << Units::metric;
    QTest::newRow("metric preference over a US site")
        << std::optional(u"metric"_s) << u"Minneapolis"_s << Units::metric;
    QTest::newRow("imperial preference over a metric country")
        << std::optional(u"imperial"_s) << metricKey << Units::imperial;
    // The comparison is case-sensitive: "Metric" is not "metric", so the site's country decides,
    // and a US site gives imperial.
    QTest::newRow("unreadable preference reads as automatic")
        << std::optional(u"Metric"_s) << u"Minneapolis"_s << Units::imperial;
}

void TestChartProvider::chartIsComposedAtTheDisplaySize()
{
    QFETCH(std::optional<QString>, preference);
    QFETCH(QString, key);
    QFETCH(Units, units);
    if (preference)
        AppGroup::defaults()->setValue(SettingsKeys::unitsPreference, *preference);

    // The entry's date is taken from the clock during the call, so it is checked against readings
    // taken just before and after it.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto outcome = settle(provider().makeEntry(configured(key), displaySize));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QVERIFY(outcome.value);
    const ChartEntry& entry = *outcome.value;

    QCOMPARE(m_endpoint->requests().size(), 1);
    // The value of t is left open because it changes with the clock.
    QVERIFY(m_endpoint->requests().first().startsWith(u"GET /csk/getcsk.php?id=%1&t="_s.arg(key)));
    QCOMPARE(entry.siteKey, key);
    QCOMPARE(entry.siteName, Catalog::bundled().location(key)->displayName());
    QVERIFY(!entry.errorMessage);
    QVERIFY(entry.date >= before && entry.date <= after);
    QVERIFY(entry.image);
    // The image is 764 x 382 times 2. The pixel ratio of 2 stored in it makes it draw at the
    // logical size again.
    QCOMPARE(entry.image->size(), QSize(1528, 764));
    QCOMPARE(entry.image->devicePixelRatio(), 2.0);
    // Exactly the composer's image for those units, and the other units would have looked different.
    const Units other = units == Units::imperial ? Units::metric : Units::imperial;
    QCOMPARE(*entry.image, expectedComposition(chartBytes(), units, true));
    QVERIFY(*entry.image != expectedComposition(chartBytes(), other, true));
    QCOMPARE(entry.keyUnits, std::optional(units));
    // And for night vision, the key's labels chosen for the reds of its cells.
    QVERIFY(entry.nightImage);
    QCOMPARE(*entry.nightImage,
             expectedComposition(chartBytes(), units, true, LegendPainter::LabelContrast::nightVision));
    QVERIFY(*entry.nightImage != *entry.image);
}

// Without the key there are no labels to adapt, so the entry carries neither units nor a separate
// night image.
void TestChartProvider::withoutTheKeyTheChartIsCentred()
{
    const auto outcome = settle(provider().makeEntry(configured(u"Minneapolis"_s, false), displaySize));
    QVERIFY(outcome.value && outcome.value->image);
    QCOMPARE(outcome.value->keyUnits, std::nullopt);
    QVERIFY(!outcome.value->nightImage);
    // Both sides are converted to one format without alpha, so the comparison and the pixel tests
    // below see plain colours only.
    const QImage image = outcome.value->image->convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image,
             expectedComposition(chartBytes(), Units::imperial, false).convertToFormat(QImage::Format_RGB32));
    // The chart fills the width; equal black bands above and below it, no key in the lower one.
    const int column = image.width() / 2;
    // The black rows are counted inwards from each edge. The height check ends the loop even if
    // the whole image is black.
    int top = 0;
    while (top < image.height() && image.pixel(column, top) == qRgb(0, 0, 0))
        ++top;
    int bottom = 0;
    while (bottom < image.height() && image.pixel(column, image.height() - 1 - bottom) == qRgb(0, 0, 0))
        ++bottom;
    // 292 * 1528 / 1242 is about 359.2, so 359 rows of chart leave 405 black rows. That is an odd
    // number, so the two bands may differ by one.
    const int chartHeight = qRound(292.0 * 1528 / 1242);
    QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(u"%1 above, %2 below"_s.arg(top).arg(bottom)));
    // Two rows of tolerance allow for rounding and for blended rows at the edges of the scaled
    // chart.
    QVERIFY(qAbs(image.height() - top - bottom - chartHeight) <= 2);
    // The white band of 20 rows grows to about 24 when scaled. Two rows below the edge is past any
    // blending and still well inside it.
    QCOMPARE(QColor(image.pixel(column, top + 2)), QColor(255, 255, 255));
}

void TestChartProvider::unconfiguredWidgetFollowsTheDefaultSite()
{
    // One provider is kept for both entries on purpose, to show that it reads the default site
    // anew for each entry and does not remember the first.
    const ChartProvider widget = provider();
    // An empty configuration names no site. As init cleared the settings, the built-in default is
    // used.
    const auto first = settle(widget.makeEntry({}, displaySize));
    QVERIFY(first.value);
    QCOMPARE(first.value->siteKey, u"Minneapolis"_s);
    QCOMPARE(first.value->siteName, u"Minneapolis, Minnesota"_s);

    // The application changes the default site; the same provider's next entry shows it.
    const QString metricKey = metricSiteKey();
    setSharedSiteKey(*AppGroup::defaults(), metricKey);
    const auto second = settle(widget.makeEntry({}, displaySize));
    QVERIFY(second.value && second.value->image);
    QCOMPARE(second.value->siteKey, metricKey);
    QCOMPARE(second.value->siteName, Catalog::bundled().location(metricKey)->displayName());
    // The units follow the new site's country as well, since no preference is stored.
    QCOMPARE(*second.value->image, expectedComposition(chartBytes(), Units::metric, true));

    QCOMPARE(m_endpoint->requests().size(), 2);
    QVERIFY(m_endpoint->requests().at(0).startsWith(u"GET /csk/getcsk.php?id=Minneapolis&t="_s));
    QVERIFY(m_endpoint->requests().at(1).startsWith(u"GET /csk/getcsk.php?id=%1&t="_s.arg(metricKey)));
}

void TestChartProvider::siteThatLeftTheCatalogDownloadsByKey()
{
    // The preference is stored here explicitly, so the units depend on the site's country, and
    // this site has none.
    AppGroup::defaults()->setValue(SettingsKeys::unitsPreference, u"automatic"_s);
    // The configuration still carries the old display name, which the entry is expected to ignore.
    const ChartConfigurationIntent configuration{SiteEntity{u"RetiredSite"_s, u"Retired Site, Old Region"_s},
                                                 true};
    const auto outcome = settle(provider().makeEntry(configuration, displaySize));
    QVERIFY(outcome.value && outcome.value->image);
    QVERIFY(m_endpoint->requests().first().startsWith(u"GET /csk/getcsk.php?id=RetiredSite&t="_s));
    QCOMPARE(outcome.value->siteKey, u"RetiredSite"_s);
    // The key stands in for the name, and units resolve as for no country.
    QCOMPARE(outcome.value->siteName, u"RetiredSite"_s);
    QCOMPARE(*outcome.value->image, expectedComposition(chartBytes(), Units::imperial, true));
}

// The rows follow the stages of a download: the status is judged first, then the content type and
// an empty body, and last the decoding. The message belongs to the first stage that fails.
void TestChartProvider::failuresBecomeEntries_data()
{
    QTest::addColumn<EndpointReply>("reply");
    QTest::addColumn<QString>("message");

    const auto reply = [](int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body) {
        return EndpointReply{HttpAnswer{status, std::move(headers), std::move(body)}};
    };
    QTest::newRow("html page") << reply(200, {{"Content-Type", "text/html; charset=utf-8"}}, "<html></html>")
                               << u"The server did not return an image (text/html; charset=utf-8)."_s;
    // The body is a good PNG, but without a content type it is refused; the bytes are not examined
    // to guess one.
    QTest::newRow("no content type") << reply(200, {}, chartBytes())
                                     << u"The server did not return an image (no content type)."_s;
    // An empty body gets the same message as a wrong type, so the text can name image/png although
    // that type is accepted.
    QTest::newRow("image type, empty body") << reply(200, {{"Content-Type", "image/png"}}, {})
                                            << u"The server did not return an image (image/png)."_s;
    QTest::newRow("404") << reply(404, {{"Content-Type", "text/html"}}, "gone")
                         << u"The Nightcast Chart server answered with status 404."_s;
    // The status wins even when a usable image comes with it.
    QTest::newRow("503 with an image") << reply(503, {{"Content-Type", "image/png"}}, chartBytes())
                                       << u"The Nightcast Chart server answered with status 503."_s;
    QTest::newRow("image type, bytes that are no image")
        << reply(200, {{"Content-Type", "image/png"}}, "\x89PNG but not really")
        << u"The chart could not be read."_s;
    // Sixty bytes keep the PNG signature and header but not the complete pixel data, so the
    // content type passes and the decoding fails.
    QTest::newRow("half a PNG") << reply(200, {{"Content-Type", "image/png"}}, chartBytes().left(60))
                                << u"The chart could not be read."_s;
    // Qt's own text for a transport failure; only that there is one is fixed.
    QTest::newRow("dropped connection") << EndpointReply{{}, 0, true} << QString();
}

void TestChartProvider::failuresBecomeEntries()
{
    QFETCH(EndpointReply, reply);
    QFETCH(QString, message);
    m_endpoint->setReply(reply);
    // Twelve hours differs from the default of 24, so the reload time below shows that the setting
    // was read.
    setSharedRefreshHours(*AppGroup::defaults(), 12);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto outcome = settle(provider().timeline(configured(u"Minneapolis"_s), displaySize));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    // The failure arrives as an ordinary value. Nothing is thrown to the caller.
    QVERIFY(outcome.value);
    QCOMPARE(outcome.value->entries.size(), 1);
    const ChartEntry& entry = outcome.value->entries.first();

    QVERIFY(!entry.image);
    QVERIFY(entry.errorMessage);
    // An empty expected message means that any text will do, as long as there is one.
    if (message.isEmpty())
        QVERIFY(!entry.errorMessage->isEmpty());
    else
        QCOMPARE(*entry.errorMessage, message);
    QCOMPARE(entry.siteKey, u"Minneapolis"_s);
    QCOMPARE(entry.siteName, u"Minneapolis, Minnesota"_s);
    QVERIFY(entry.date >= before && entry.date <= after);
    // A failure is retried after a full interval like a success, not sooner.
    QVERIFY(outcome.value->reloadAfter >= before.addSecs(12 * 3600));
    QVERIFY(outcome.value->reloadAfter <= after.addSecs(12 * 3600));
}

void TestChartProvider::zeroDisplaySizeGivesNoImageAndNoMessage()
{
    // One size is empty on both sides and one on a single side. The last is not zero, but 0.2 at a
    // ratio of 2 is 0.4 of a pixel, too small for an image.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(764, 0), QSizeF(0.2, 0.2)}) {
        const auto outcome = settle(provider().makeEntry(configured(u"Minneapolis"_s), size));
        QVERIFY(outcome.value);
        QVERIFY2(!outcome.value->image, qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
        // Having no room to draw is not a failure, so the entry keeps its site name and reports no
        // error.
        QVERIFY(!outcome.value->errorMessage);
        QCOMPARE(outcome.value->siteName, u"Minneapolis, Minnesota"_s);
    }
}

void TestChartProvider::timelineReloadsOneIntervalLater_data()
{
    QTest::addColumn<std::optional<QVariant>>("stored");
    QTest::addColumn<int>("hours");

    QTest::newRow("12") << std::optional<QVariant>(12) << 12;
    QTest::newRow("24") << std::optional<QVariant>(24) << 24;
    // An interval of 7 hours is not accepted and is replaced by the default, not by the nearest
    // valid value.
    QTest::newRow("a stored 7 gives 24") << std::optional<QVariant>(7) << 24;
    QTest::newRow("nothing stored gives 24") << std::optional<QVariant>() << 24;
    QTest::newRow("text stored gives 24") << std::optional<QVariant>(u"twelve"_s) << 24;
}

void TestChartProvider::timelineReloadsOneIntervalLater()
{
    QFETCH(std::optional<QVariant>, stored);
    QFETCH(int, hours);
    // The value is written directly under its key, so that a number or text the setting does not
    // allow reaches the reader unchanged.
    if (stored)
        AppGroup::defaults()->setValue(SettingsKeys::refreshHours, *stored);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto outcome = settle(provider().timeline({}, displaySize));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QVERIFY(outcome.value);
    QCOMPARE(outcome.value->entries.size(), 1);
    QVERIFY(outcome.value->entries.first().image);
    // The reload time is counted from a moment inside the call, so adding the interval to the
    // readings before and after gives its limits.
    QVERIFY(outcome.value->reloadAfter >= before.addSecs(hours * 3600));
    QVERIFY(outcome.value->reloadAfter <= after.addSecs(hours * 3600));
}

void TestChartProvider::snapshotIsTheSameEntry()
{
    // The key is switched off here, so the comparison also shows that the snapshot respects the
    // configuration.
    const auto snapshot = settle(provider().snapshot(configured(u"Minneapolis"_s, false), displaySize));
    QVERIFY(snapshot.value && snapshot.value->image);
    QCOMPARE(*snapshot.value->image, expectedComposition(chartBytes(), Units::imperial, false));
    QCOMPARE(m_endpoint->requests().size(), 1);
}

void TestChartProvider::stopEndsTheRequestWithoutAnEntry()
{
    EndpointReply slow = pngReply(chartBytes());
    // The delay is far longer than the 5 seconds allowed below, so finishing in time can only come
    // from the stop.
    slow.delayMs = 20000;
    m_endpoint->setReply(slow);
    std::stop_source stop;
    auto task = provider().timeline({}, displaySize, stop.get_token());
    // Waits until the server has the request, so the stop hits a running download and not one that
    // has yet to begin.
    QTRY_COMPARE(m_endpoint->requests().size(), 1);
    stop.request_stop();
    const auto outcome = settle(std::move(task), 5000);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.value);
    // A stop is reported as an error of its own kind. An entry with a message would show the user
    // a failure that did not happen.
    QVERIFY(outcome.errorAs<Cancelled>());
}

// One row fails at the server's status and the other only when the bytes are decoded; both must
// reach the stored chart.
void TestChartProvider::failureFallsBackToTheStoredChart_data()
{
    QTest::addColumn<EndpointReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("503") << EndpointReply{HttpAnswer{503, {}, {}}}
                         << u"The Nightcast Chart server answered with status 503."_s;
    QTest::newRow("bytes that are no image") << pngReply("not an image") << u"The chart could not be read."_s;
}

void TestChartProvider::failureFallsBackToTheStoredChart()
{
    QFETCH(EndpointReply, reply);
    QFETCH(QString, message);
    // A successful download is kept in the store...
    QVERIFY(settle(provider().makeEntry(configured(u"Minneapolis"_s), displaySize)).value->image);
    // Written after the hand-over, on a worker.
    QTRY_VERIFY(ChartStore().read(u"Minneapolis"_s));
    const auto stored = ChartStore().read(u"Minneapolis"_s);
    QVERIFY(stored);
    // The store keeps the downloaded bytes and not the composed image, so a stored chart can be
    // composed again for other units or sizes.
    QCOMPARE(stored->chart.data, chartBytes());

    // ...and shown, marked as stored and with the failure, when the next one, in a later slot, fails.
    const std::optional<QDateTime> aged = NightcastTest::storeInTheSlotBefore(u"Minneapolis"_s);
    // The helper returns the time it gave the stored chart, which the checks below expect back.
    QVERIFY(aged);
    m_endpoint->setReply(reply);
    const auto entry = settle(provider().makeEntry(configured(u"Minneapolis"_s), displaySize)).value;
    QVERIFY(entry);
    QVERIFY(entry->image);
    QCOMPARE(entry->image->size(), (displaySize * 2).toSize());
    QVERIFY(entry->fromStore);
    // The date is when the stored chart was fetched, not the time of the failed attempt, so the
    // age shown stays true.
    QCOMPARE(entry->date, *aged);
    QCOMPARE(entry->errorMessage, std::optional(message));
    // The failed attempt must neither replace the stored chart nor make it look newer.
    QCOMPARE(ChartStore().read(u"Minneapolis"_s)->chart.fetchedAt, *aged);

    // Without a stored chart the failure is an error entry as before.
    ChartStore().removeAll();
    const auto bare = settle(provider().makeEntry(configured(u"Minneapolis"_s), displaySize)).value;
    QVERIFY(!bare->image && !bare->fromStore);
    QCOMPARE(bare->errorMessage, std::optional(message));
}

void TestChartProvider::storedEntryNeedsNoNetwork()
{
    // With an empty store there is no entry at all, not even one with a message.
    QCOMPARE(provider().storedEntry(configured(u"Minneapolis"_s), displaySize), std::nullopt);
    // Three hours is six slots ago, so a stored entry is not limited to the current slot.
    const ChartImage chart{chartBytes(), QDateTime::currentDateTimeUtc().addSecs(-3 * 3600)};
    QVERIFY(ChartStore().write(u"Minneapolis"_s, chart));

    // The counter may already include decodings from earlier tests, so only the difference is
    // compared.
    const int decodes = NightcastKit::Testing::chartDecodes();
    // The result comes back directly and not as a task, so it is available without waiting.
    const auto entry = provider().storedEntry(configured(u"Minneapolis"_s), displaySize);
    QVERIFY(entry);
    // The store's check decodes the chart, and that image is the one composed: no second decoding.
    QCOMPARE(NightcastKit::Testing::chartDecodes() - decodes, 1);
    QCOMPARE(m_endpoint->requests().size(), 0);
    QCOMPARE(entry->image->size(), (displaySize * 2).toSize());
    QVERIFY(entry->fromStore);
    QCOMPARE(entry->date, chart.fetchedAt);
    // No download was tried, so unlike the fallback after a failure this entry carries no message.
    QCOMPARE(entry->errorMessage, std::nullopt);
    QCOMPARE(entry->siteName, u"Minneapolis, Minnesota"_s);

    // After init cleared the settings the stored chart was offered, so keeping charts is the
    // default. Once it is switched off, the same call gives nothing.
    setSharedKeepOfflineCharts(*AppGroup::defaults(), false);
    QCOMPARE(provider().storedEntry(configured(u"Minneapolis"_s), displaySize), std::nullopt);
}

// Composing the key paints text, which needs a GUI application and not just the core one.
QTEST_MAIN(TestChartProvider)
#include "tst_chartprovider.moc"
