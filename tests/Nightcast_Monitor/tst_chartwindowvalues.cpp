/*
 * Checks, row by row, the values a chart window works out from plain inputs: the site it follows,
 * its title, a PNG file name, the units, the status line and the identity of a load. Each slot
 * ending in _data fills a table, and Qt Test calls the slot of the same name once per row. The
 * status rows pass the current time in as an argument, so the ages they expect do not depend on
 * the clock. The one state the rows share is the installed language: it is set to American English
 * before the first row, and the test that switches it puts it back after each row.
 */
#include "NightcastKit/Translations.h"
#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;
using NightcastKit::Units;

class TestChartWindowValues : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and skips them if it fails, so no row is
    // compared in the wrong language.
    void initTestCase();
    void effectiveSiteKey_data();
    void effectiveSiteKey();
    void title_data();
    void title();
    void chartFileName_data();
    void chartFileName();
    void resolvedUnits_data();
    void resolvedUnits();
    void statusText_data();
    void statusText();
    void statusTextInEveryLanguage_data();
    void statusTextInEveryLanguage();
    void loadIdentity();
};

// The locale asked for and the list that comes back differ on purpose: en-US goes in, and the
// answer names the translation in use, en.
void TestChartWindowValues::initTestCase()
{
    // The status line follows the user's locale; these rows are written for American English.
    QCOMPARE(NightcastKit::Translations::install({u"en-US"_s}), QStringList{u"en"_s});
}

void TestChartWindowValues::effectiveSiteKey_data()
{
    QTest::addColumn<QString>("windowSiteKey");
    QTest::addColumn<QString>("defaultSiteKey");
    QTest::addColumn<QString>("expected");

    // An empty window key means that the window has no site of its own.
    QTest::newRow("no own site follows the default") << QString() << u"Minneapolis"_s << u"Minneapolis"_s;
    QTest::newRow("own site wins") << u"Calgary"_s << u"Minneapolis"_s << u"Calgary"_s;
    // The key is not looked up here: an unknown one is returned as it is, and does not fall back
    // to the default.
    QTest::newRow("own site that is not in the catalog still wins")
        << u"Nowhere"_s << u"Minneapolis"_s << u"Nowhere"_s;
}

void TestChartWindowValues::effectiveSiteKey()
{
    QFETCH(QString, windowSiteKey);
    QFETCH(QString, defaultSiteKey);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::effectiveSiteKey(windowSiteKey, defaultSiteKey), expected);
}

void TestChartWindowValues::title_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("catalog site") << u"Minneapolis"_s << u"Minneapolis, Minnesota"_s;
    // A key that finds no site gives the application's name, so a window is never left with an
    // empty title.
    QTest::newRow("unknown key") << u"NoSuchSite"_s << u"Nightcast Monitor"_s;
    // The lookup is exact, unlike that of the --site option, which takes a key in any letter case.
    QTest::newRow("letter case matters") << u"minneapolis"_s << u"Nightcast Monitor"_s;
    QTest::newRow("empty key") << QString() << u"Nightcast Monitor"_s;
}

void TestChartWindowValues::title()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::title(key), expected);
}

void TestChartWindowValues::chartFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a site") << u"Minneapolis, Minnesota"_s << u"Minneapolis, Minnesota.png"_s;
    // Letters and punctuation outside ASCII stay as they are; only characters that file systems
    // object to are replaced.
    QTest::newRow("accents and the okina kept")
        << u"Hilo, Hawaiʻi — Mauna Kea"_s << u"Hilo, Hawaiʻi — Mauna Kea.png"_s;
    QTest::newRow("no folders, nothing other systems refuse")
        << u"../../etc/passwd: a\\b*?\"<>|c"_s << u"etc-passwd- a-b------c.png"_s;
    // The tab and the line break count as space and become one, the control character U+0001
    // becomes a hyphen, and the two spaces after it shrink to one.
    QTest::newRow("control characters and runs of space")
        << u"Tab\there\nand\u0001  there"_s << u"Tab here and- there.png"_s;
    // A leading dot would hide the file on Unix, so it goes.
    QTest::newRow("no hidden file") << u".hidden site"_s << u"hidden site.png"_s;
    // Three slashes become three hyphens, which are dropped from the front; the empty rest is
    // replaced by the application's name.
    QTest::newRow("nothing left") << u"///"_s << u"Nightcast Monitor.png"_s;
    // The limit of 120 characters applies to the name before its extension, so the whole file name
    // here has 124.
    QTest::newRow("long names cut") << QString(300, u'x') << QString(120, u'x') + u".png"_s;
}

void TestChartWindowValues::chartFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::chartFileName(title), expected);
}

void TestChartWindowValues::resolvedUnits_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("preference");
    QTest::addColumn<Units>("expected");

    // Automatic takes the units from the site's country, so the same preference gives different
    // results in this row and the next.
    QTest::newRow("automatic in the United States") << u"Minneapolis"_s << u"automatic"_s << Units::imperial;
    QTest::newRow("automatic in Canada") << u"Calgary"_s << u"automatic"_s << Units::metric;
    // Without a country to ask, automatic settles on imperial.
    QTest::newRow("automatic outside the catalog") << u"NoSuchSite"_s << u"automatic"_s << Units::imperial;
    // An explicit preference beats the country, and the rows after this show that it needs no
    // known site either.
    QTest::newRow("imperial in Canada") << u"Calgary"_s << u"imperial"_s << Units::imperial;
    QTest::newRow("metric in the United States") << u"Minneapolis"_s << u"metric"_s << Units::metric;
    QTest::newRow("metric outside the catalog") << u"NoSuchSite"_s << u"metric"_s << Units::metric;
    QTest::newRow("unknown text counts as automatic") << u"Calgary"_s << u"Metric"_s << Units::metric;
    QTest::newRow("empty text counts as automatic") << u"Minneapolis"_s << QString() << Units::imperial;
}

void TestChartWindowValues::resolvedUnits()
{
    QFETCH(QString, key);
    QFETCH(QString, preference);
    QFETCH(Units, expected);
    QCOMPARE(ChartWindowValues::resolvedUnits(key, preference), expected);
}

void TestChartWindowValues::statusText_data()
{
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<std::optional<QDateTime>>("fetchedAt");
    QTest::addColumn<std::optional<QString>>("errorMessage");
    QTest::addColumn<bool>("isLoading");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");

    // The tests run at UTC. A chart of the morning seen in the afternoon, one of the evening seen the next
    // morning.
    const QDateTime morning(QDate(2025, 6, 1), QTime(10, 57, 26), Qt::UTC);
    // This is 13:57:46 on the same day. The 20 seconds past the third hour must not show in the
    // age, which stays "3 hours ago".
    const QDateTime later = morning.addSecs(3 * 3600 + 20);
    const QDateTime evening(QDate(2025, 6, 1), QTime(21, 5, 42), Qt::UTC);
    // This is 9:05:42 on 2 June: only 12 hours later, but another calendar day, so the text has to
    // give the date instead of "today".
    const QDateTime nextDay = evening.addSecs(12 * 3600);
    // A value streamed into a row must have exactly the type of its column, so a bare std::nullopt
    // would not do. These named optionals carry the type, as std::optional(morning) does in the
    // rows.
    const std::optional<QString> noError;
    const std::optional<QString> error(u"The server said 503."_s);
    const std::optional<QDateTime> noDate;
    QTest::newRow("nothing yet") << false << noDate << noError << false << false << later << QString();
    QTest::newRow("first download running")
        << false << noDate << noError << true << false << later << u"Updating…"_s;
    QTest::newRow("chart shown, today with its age")
        << true << std::optional(morning) << noError << false << false << later
        << u"Updated today at 10:57 AM (3 hours ago)"_s;
    QTest::newRow("chart from yesterday gives the date")
        << true << std::optional(evening) << noError << false << false << nextDay
        << u"Updated 1 Jun at 9:05 PM (12 hours ago)"_s;
    // 220 days after 1 June 2025 is 7 January 2026. Less than a year has passed, but the calendar
    // year differs, and that is enough for the year to appear.
    QTest::newRow("chart from another year gives the year")
        << true << std::optional(evening) << noError << false << false << evening.addDays(220)
        << u"Updated 1 Jun 2025 at 9:05 PM (220 days ago)"_s;
    // While a load runs its notice comes first, and the age of the chart still in view follows it.
    QTest::newRow("reload over a downloaded chart")
        << true << std::optional(morning) << noError << true << false << later
        << u"Updating… Last updated today at 10:57 AM (3 hours ago)"_s;
    QTest::newRow("failure over an older chart")
        << true << std::optional(morning) << error << false << false << later
        << u"Update failed: The server said 503. — showing the chart from today at 10:57 AM (3 hours ago)"_s;
    // The stored flag alone changes the wording after "Updating…": a stored chart is "showing",
    // where a downloaded one was "last updated".
    QTest::newRow("stored chart while its download runs")
        << true << std::optional(evening) << noError << true << true << nextDay
        << u"Updating… Showing the chart from 1 Jun at 9:05 PM (12 hours ago)"_s;
    // The same error as in the failure row above, but with a stored chart the line opens with
    // "Offline" and the reason moves to the end.
    QTest::newRow("stored chart after its download failed")
        << true << std::optional(evening) << error << false << true << nextDay
        << u"Offline: showing the chart from 1 Jun at 9:05 PM (12 hours ago) — The server said 503."_s;
    QTest::newRow("stored chart, no download yet")
        << true << std::optional(morning) << noError << false << true << later
        << u"Showing the chart from today at 10:57 AM (3 hours ago)"_s;
    // With no image and no load running the line stays empty, even though there is an error.
    QTest::newRow("first download failed: the canvas says so")
        << false << noDate << error << false << false << later << QString();
}

void TestChartWindowValues::statusText()
{
    QFETCH(bool, hasImage);
    QFETCH(std::optional<QDateTime>, fetchedAt);
    QFETCH(std::optional<QString>, errorMessage);
    QFETCH(bool, isLoading);
    QFETCH(bool, stored);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // field moved there has to move here and in the language test as well.
    const ChartWindowValues::StatusInputs inputs{.hasImage = hasImage,
                                                 .fetchedAt = fetchedAt,
                                                 .errorMessage = errorMessage,
                                                 .isLoading = isLoading,
                                                 .showsStoredChart = stored};
    QCOMPARE(ChartWindowValues::statusText(inputs, now), expected);
}

void TestChartWindowValues::loadIdentity()
{
    // The three arguments arrive in the identity unchanged. The parentheses around the braced
    // value keep its commas from being read as separators of the macro's arguments.
    QCOMPARE(ChartWindowValues::loadIdentity(u"Minneapolis"_s, 24, 0),
             (LoadIdentity{.siteKey = u"Minneapolis"_s, .refreshHours = 24, .reloadCount = 0}));
    QCOMPARE(ChartWindowValues::loadIdentity(u"Calgary"_s, 12, 3),
             (LoadIdentity{.siteKey = u"Calgary"_s, .refreshHours = 12, .reloadCount = 3}));
    // A stored value that is not a choice still names its own loop; the model validates the hours.
    QCOMPARE(ChartWindowValues::loadIdentity(u"Calgary"_s, -5, 1),
             (LoadIdentity{.siteKey = u"Calgary"_s, .refreshHours = -5, .reloadCount = 1}));
}

// Each status is one sentence per language: the preposition before a date is the language's own ("del",
// "vom", "du"), not the one written before "today".
void TestChartWindowValues::statusTextInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("stored");
    // True stands for the chart of 10:57 seen three hours later, false for the one of 21:05 seen
    // twelve hours later, on the next day.
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("expected");
    QTest::newRow("es, stored, another day")
        << u"es"_s << true << false << u"Se muestra el gráfico del 1 jun a las 21:05 (hace 12 horas)"_s;
    QTest::newRow("es, stored, today")
        << u"es"_s << true << true << u"Se muestra el gráfico de hoy a las 10:57 (hace 3 horas)"_s;
    QTest::newRow("es, updated, another day")
        << u"es"_s << false << false << u"Actualizado el 1 jun a las 21:05 (hace 12 horas)"_s;
    // The date and the time follow the language too: German writes "1. Juni" where Spanish has "1
    // jun", and both use the 24-hour clock where English has 9:05 PM.
    QTest::newRow("de, stored, another day")
        << u"de"_s << true << false << u"Angezeigt wird das Diagramm vom 1. Juni um 21:05 (vor 12 Stunden)"_s;
    QTest::newRow("de, stored, today")
        << u"de"_s << true << true << u"Angezeigt wird das Diagramm von heute um 10:57 (vor 3 Stunden)"_s;
    QTest::newRow("fr, stored, another day")
        << u"fr"_s << true << false << u"Affichage du graphique du 1 juin à 21:05 (il y a 12 heures)"_s;
    // The apostrophe in "aujourd’hui" is the typographic one; a straight one would fail the
    // comparison.
    QTest::newRow("fr, updated, today")
        << u"fr"_s << false << true << u"Mis à jour aujourd’hui à 10:57 (il y a 3 heures)"_s;
}

void TestChartWindowValues::statusTextInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, stored);
    QFETCH(bool, today);
    QFETCH(QString, expected);
    // Checking the answer first tells a translation that did not load from a sentence that is
    // worded differently.
    QCOMPARE(NightcastKit::Translations::install({language}), QStringList{language});
    // A failing QCOMPARE returns from the slot at once, so a plain call after the last one would
    // be skipped. The guard restores English on that path too.
    const auto english = qScopeGuard([] { NightcastKit::Translations::install({u"en-US"_s}); });
    const QDateTime morning(QDate(2025, 6, 1), QTime(10, 57, 26), Qt::UTC);
    const QDateTime evening(QDate(2025, 6, 1), QTime(21, 5, 42), Qt::UTC);
    // The same two moments as in the English rows, so the sentences can be compared across
    // languages.
    const QDateTime fetched = today ? morning : evening;
    const QDateTime now = today ? morning.addSecs(3 * 3600 + 20) : evening.addSecs(12 * 3600);
    const ChartWindowValues::StatusInputs inputs{.hasImage = true,
                                                 .fetchedAt = fetched,
                                                 .errorMessage = std::nullopt,
                                                 .isLoading = false,
                                                 .showsStoredChart = stored};
    QCOMPARE(ChartWindowValues::statusText(inputs, now), expected);
}

// This main creates a QCoreApplication only, so the test needs no display, and the code it calls
// must not need widgets.
QTEST_GUILESS_MAIN(TestChartWindowValues)
#include "tst_chartwindowvalues.moc"
