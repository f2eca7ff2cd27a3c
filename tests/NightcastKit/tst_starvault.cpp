/*
 * Checks the addresses built for chart images and details pages: the half-hour slot number in
 * their t item, the encoding of the site key and the choice of host. Times are passed in, so no
 * result depends on the clock. The address tests pin the host through an environment variable and
 * compare whole encoded strings, while the host tests vary the variable and the stored setting and
 * compare the authority of the resulting address with the host reported.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/chart/Starvault.h"
#include "tests/support/NightcastTestSupport.h"

#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

using namespace NightcastKit;
using namespace Qt::StringLiterals;
using NightcastTest::ScopedEnvironment;

namespace {

// Fixed to UTC, so the expected slots hold whatever time zone the machine running the tests is set
// to.
QDateTime utc(int year, int month, int day, int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row of
// the function with the same name plus _data.
class TestStarvault : public QObject
{
    Q_OBJECT

private slots:
    void cacheBustValue_data();
    void cacheBustValue();
    void addressesWithinOneSlotAreEqual();
    void chartImageAddress();
    void detailsAddress();
    void keysCannotReshapeTheAddress_data();
    void keysCannotReshapeTheAddress();
    void hostComesFromTheEnvironmentWhenSet();
    void hostPrecedence_data();
    void hostPrecedence();
};

void TestStarvault::cacheBustValue_data()
{
    QTest::addColumn<QDateTime>("at");
    // The slot is the number of whole 1800-second steps since the epoch, so 1748772000 / 1800 =
    // 971540.
    QTest::addColumn<qint64>("expected");

    // 2025-06-01 10:00:00 UTC is 1748772000 s, slot 971540 exactly.
    QTest::newRow("half-hour boundary") << utc(2025, 6, 1, 10, 0, 0) << qint64(971540);
    QTest::newRow("last second of the slot") << utc(2025, 6, 1, 10, 29, 59) << qint64(971540);
    // Milliseconds must not round up: 10:29:59.999 still belongs to the slot that began at 10:00.
    QTest::newRow("last millisecond of the slot") << utc(2025, 6, 1, 10, 29, 59, 999) << qint64(971540);
    QTest::newRow("next boundary") << utc(2025, 6, 1, 10, 30, 0) << qint64(971541);
    QTest::newRow("epoch") << utc(1970, 1, 1, 0, 0, 0) << qint64(0);
    // 23:45 is 900 s before the epoch, and -900 / 1800 is -0.5, which integer division turns into
    // 0. Rounding down would give -1 instead.
    QTest::newRow("before 1970 truncates toward zero") << utc(1969, 12, 31, 23, 45, 0) << qint64(0);
    QTest::newRow("a full slot before 1970") << utc(1969, 12, 31, 23, 30, 0) << qint64(-1);
    // 12:00 at two hours east of UTC is 10:00 UTC, the same instant as the first row.
    QTest::newRow("other time zones give the same slot")
        << QDateTime(QDate(2025, 6, 1), QTime(12, 0), QTimeZone(2 * 3600)) << qint64(971540);
}

void TestStarvault::cacheBustValue()
{
    QFETCH(QDateTime, at);
    QFETCH(qint64, expected);
    QCOMPARE(Starvault::cacheBustValue(at), expected);
}

// Equal addresses within a slot let a cache answer repeated requests, and the change at 10:30
// makes it fetch again.
void TestStarvault::addressesWithinOneSlotAreEqual()
{
    const QString key = u"Minneapolis"_s;
    QCOMPARE(Starvault::chartImageURL(key, utc(2025, 6, 1, 10, 0, 0)),
             Starvault::chartImageURL(key, utc(2025, 6, 1, 10, 29, 59)));
    QVERIFY(Starvault::chartImageURL(key, utc(2025, 6, 1, 10, 29, 59)) !=
            Starvault::chartImageURL(key, utc(2025, 6, 1, 10, 30, 0)));
}

void TestStarvault::chartImageAddress()
{
    // A pinned host lets the whole address be compared as one string, including the order of the
    // items.
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", "charts.example.test"}};
    QCOMPARE(
        Starvault::chartImageURL(u"Minneapolis"_s, utc(2025, 6, 1, 10, 0, 0)).toString(QUrl::FullyEncoded),
        u"https://charts.example.test/csk/getcsk.php?id=Minneapolis&t=971540"_s);
}

void TestStarvault::detailsAddress()
{
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", "charts.example.test"}};
    QCOMPARE(Starvault::detailsURL(u"Minneapolis"_s, utc(2025, 6, 1, 10, 0, 0)).toString(QUrl::FullyEncoded),
             u"https://charts.example.test/c/Minneapoliskey.html?t=971540"_s);
}

void TestStarvault::keysCannotReshapeTheAddress_data()
{
    // Each key goes into the query of the chart address and into the path of the details address,
    // and both places must encode it the same way.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("catalog characters stay as they are") << u"Mt_Lemmon-2.Obs~x"_s << u"Mt_Lemmon-2.Obs~x"_s;
    // Left as it is, this key would end the id item at A and add a second id item with the value
    // B.
    QTest::newRow("ampersand") << u"A&id=B"_s << u"A%26id%3DB"_s;
    QTest::newRow("number sign") << u"A#B"_s << u"A%23B"_s;
    QTest::newRow("blank") << u"A B"_s << u"A%20B"_s;
    // The dots may stay because the encoded slashes keep the key a single path segment, so it
    // cannot climb out of /c/.
    QTest::newRow("slash and dots") << u"../x/y"_s << u"..%2Fx%2Fy"_s;
    QTest::newRow("question mark and percent") << u"A?t=1%"_s << u"A%3Ft%3D1%25"_s;
    // The ü becomes its two UTF-8 bytes, C3 and BC.
    QTest::newRow("non-ASCII as UTF-8") << u"Zürich"_s << u"Z%C3%BCrich"_s;
}

void TestStarvault::keysCannotReshapeTheAddress()
{
    QFETCH(QString, key);
    QFETCH(QString, encoded);
    const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", "charts.example.test"}};
    const QDateTime at = utc(2025, 6, 1, 10, 0, 0);

    const QUrl chart = Starvault::chartImageURL(key, at);
    QVERIFY(chart.isValid());
    QCOMPARE(chart.toString(QUrl::FullyEncoded),
             u"https://charts.example.test/csk/getcsk.php?id="_s + encoded + u"&t=971540"_s);
    QCOMPARE(chart.path(), u"/csk/getcsk.php"_s);
    using Items = QList<QPair<QString, QString>>;
    // Decoding must give back the exact key and only these two items, which shows that the
    // encoding loses nothing and adds nothing.
    QCOMPARE(QUrlQuery(chart).queryItems(QUrl::FullyDecoded), (Items{{u"id"_s, key}, {u"t"_s, u"971540"_s}}));
    QVERIFY(chart.fragment().isNull());

    const QUrl details = Starvault::detailsURL(key, at);
    QVERIFY(details.isValid());
    QCOMPARE(details.toString(QUrl::FullyEncoded),
             u"https://charts.example.test/c/"_s + encoded + u"key.html?t=971540"_s);
    QCOMPARE(QUrlQuery(details).queryItems(QUrl::FullyDecoded), (Items{{u"t"_s, u"971540"_s}}));
    QVERIFY(details.fragment().isNull());
}

void TestStarvault::hostComesFromTheEnvironmentWhenSet()
{
    const QDateTime at = utc(2025, 6, 1, 10, 0, 0);
    // Unset or blank, the variable leaves the host chosen at build time.
    for (const auto& value : {std::optional<QByteArray>(), std::optional<QByteArray>("  ")}) {
        const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", value}};
        // This needs a store without a chart host, since a stored one would win over the host
        // chosen at build time.
        QCOMPARE(Starvault::host(), QString::fromUtf8(NIGHTCAST_DEFAULT_CHART_HOST));
        QCOMPARE(Starvault::chartImageURL(u"K"_s, at).authority(), Starvault::host());
    }
    {
        const ScopedEnvironment environment{{"NIGHTCAST_CHART_HOST", "127.0.0.1:8443"}};
        const QUrl chart = Starvault::chartImageURL(u"K"_s, at);
        // The variable may carry a port. It has to arrive as the port of the address, not as part
        // of the host name.
        QCOMPARE(chart.host(), u"127.0.0.1"_s);
        QCOMPARE(chart.port(), 8443);
        QCOMPARE(chart.scheme(), u"https"_s);
        QCOMPARE(Starvault::detailsURL(u"K"_s, at).port(), 8443);
    }
}

// The variable comes first, then the stored setting, then the build's host. A blank or malformed
// candidate is skipped and the next one is tried.
void TestStarvault::hostPrecedence_data()
{
    QTest::addColumn<std::optional<QByteArray>>("environment");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");

    const QString built = QString::fromUtf8(NIGHTCAST_DEFAULT_CHART_HOST);
    QTest::newRow("variable beats the setting")
        << std::optional<QByteArray>("env.example.test:1") << QVariant(u"chosen.example.test"_s)
        << u"env.example.test:1"_s;
    QTest::newRow("setting beats the build")
        << std::optional<QByteArray>() << QVariant(u"Chosen.example.test:8443"_s)
        << u"chosen.example.test:8443"_s;
    QTest::newRow("blank variable leaves the setting")
        << std::optional<QByteArray>(" ") << QVariant(u"chosen.example.test"_s) << u"chosen.example.test"_s;
    // The slash and question mark would carry text into the path and query, so only a host with an
    // optional port is accepted.
    QTest::newRow("malformed variable is ignored")
        << std::optional<QByteArray>("evil.test/x?id=") << QVariant(u"chosen.example.test"_s)
        << u"chosen.example.test"_s;
    // Blanks are trimmed, letters lowered and the leading zero of the port dropped, so 0443
    // becomes 443.
    QTest::newRow("variable normalised")
        << std::optional<QByteArray>(" Env.Example.TEST:0443 ") << QVariant() << u"env.example.test:443"_s;
    QTest::newRow("malformed stored text is ignored")
        << std::optional<QByteArray>() << QVariant(u"evil.test/path?x"_s) << built;
    QTest::newRow("stored non-text is ignored") << std::optional<QByteArray>() << QVariant(42) << built;
    QTest::newRow("nothing chosen") << std::optional<QByteArray>() << QVariant() << built;
}

void TestStarvault::hostPrecedence()
{
    QFETCH(std::optional<QByteArray>, environment);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);

    {
        const auto store = AppGroup::defaults();
        // An invalid QVariant stands for no setting. The key is removed in that case, or the value
        // from an earlier row would still be stored.
        if (stored.isValid())
            store->setValue(SettingsKeys::chartServiceHost, stored);
        else
            store->remove(SettingsKeys::chartServiceHost);
    }
    const ScopedEnvironment scoped{{"NIGHTCAST_CHART_HOST", environment}};
    QCOMPARE(Starvault::host(), expected);
    QCOMPARE(Starvault::chartImageURL(u"K"_s, utc(2025, 6, 1, 10, 0, 0)).authority(), expected);
}

QTEST_GUILESS_MAIN(TestStarvault)
#include "tst_starvault.moc"
