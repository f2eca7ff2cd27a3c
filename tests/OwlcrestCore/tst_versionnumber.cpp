/*
 * Checks how version texts are split into numbers, compared, shown and read from the running
 * application. Ordering works on the numeric components and then on the build, while equality
 * works on the text as written, so the two can disagree. A text that cannot be split is unusable:
 * it has no components, is not newer than a usable version or older than it, and is refused by
 * installed().
 */
#include "OwlcrestLib/OwlcrestCore/VersionNumber.h"

#include <QTest>

using namespace Qt::StringLiterals;
using OwlcrestCore::VersionNumber;

using Components = QList<qint64>;

class TestVersionNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void components_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<Components>("expected");
        QTest::newRow("1.10.2") << u"1.10.2"_s << true << Components{1, 10, 2};
        QTest::newRow("single") << u"7"_s << true << Components{7};
        QTest::newRow("leading plus") << u"+1.2"_s << true << Components{1, 2};
        QTest::newRow("leading zeros") << u"01.002"_s << true << Components{1, 2};
        // Minus zero is still zero and passes, whereas the -2 further down is refused as negative.
        QTest::newRow("minus zero") << u"-0.1"_s << true << Components{0, 1};
        // An empty part, whether in the middle, at the start or at the end, makes the whole
        // version unusable.
        QTest::newRow("double point") << u"1..2"_s << false << Components{};
        QTest::newRow("leading point") << u".5"_s << false << Components{};
        QTest::newRow("trailing point") << u"1.2."_s << false << Components{};
        QTest::newRow("letter") << u"1.2b"_s << false << Components{};
        QTest::newRow("negative") << u"1.-2"_s << false << Components{};
        QTest::newRow("blank inside") << u"1. 2"_s << false << Components{};
        QTest::newRow("empty") << QString() << false << Components{};
        QTest::newRow("question mark") << u"?"_s << false << Components{};
        // The second part is larger than a qint64 can hold (9223372036854775807), and is refused
        // rather than wrapped or clipped.
        QTest::newRow("overflow") << u"1.99999999999999999999"_s << false << Components{};
    }
    void components()
    {
        QFETCH(QString, version);
        QFETCH(bool, usable);
        QFETCH(Components, expected);
        const auto result = VersionNumber{version, 1}.components();
        QCOMPARE(result.has_value(), usable);
        // An unusable version gives an empty optional, which must not be dereferenced.
        if (usable)
            QCOMPARE(*result, expected);
    }

    void isNewer_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<qint64>("aBuild");
        QTest::addColumn<QString>("b");
        QTest::addColumn<qint64>("bBuild");
        QTest::addColumn<bool>("aIsNewer");
        QTest::addColumn<bool>("bIsNewer");
        // Missing components count as zero, so 1.4.0 ties with 1.4 and the builds decide, 21 over
        // 20.
        QTest::newRow("1.4.0 (21) over 1.4 (20)") << u"1.4.0"_s << 21ll << u"1.4"_s << 20ll << true << false;
        QTest::newRow("1.10 (5) over 1.9 (99)") << u"1.10"_s << 5ll << u"1.9"_s << 99ll << true << false;
        // The build matters only on a tie: 2 beats 1 in the first component, whatever the 300
        // says.
        QTest::newRow("2.0 (1) over 1.9 (300)") << u"2.0"_s << 1ll << u"1.9"_s << 300ll << true << false;
        QTest::newRow("same everything") << u"1.2"_s << 3ll << u"1.2"_s << 3ll << false << false;
        QTest::newRow("1.2 and 1.2.0, same build") << u"1.2"_s << 3ll << u"1.2.0"_s << 3ll << false << false;
        QTest::newRow("longer with a non-zero tail") << u"1.2.1"_s << 1ll << u"1.2"_s << 9ll << true << false;
        // Neither side is newer when one cannot be read, so false both ways does not prove that
        // two versions are equal.
        QTest::newRow("unusable side") << u"2.0b"_s << 9ll << u"1.0"_s << 1ll << false << false;
        QTest::newRow("negative builds") << u"1.0"_s << -1ll << u"1.0"_s << -2ll << true << false;
    }
    void isNewer()
    {
        QFETCH(QString, a);
        QFETCH(qint64, aBuild);
        QFETCH(QString, b);
        QFETCH(qint64, bBuild);
        QFETCH(bool, aIsNewer);
        QFETCH(bool, bIsNewer);
        const VersionNumber first{a, aBuild};
        const VersionNumber second{b, bBuild};
        // Both directions are checked, which would expose a comparison that calls each side newer
        // than the other.
        QCOMPARE(first.isNewer(second), aIsNewer);
        QCOMPARE(second.isNewer(first), bIsNewer);
    }

    void equalityIsTextual()
    {
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro argument at the comma inside the braces.
        QVERIFY((VersionNumber{u"1.2"_s, 3}) == (VersionNumber{u"1.2"_s, 3}));
        // These two tie in isNewer(), yet they are not equal, because the texts differ.
        QVERIFY((VersionNumber{u"1.2"_s, 3}) != (VersionNumber{u"1.2.0"_s, 3}));
        QVERIFY((VersionNumber{u"1.2"_s, 3}) != (VersionNumber{u"1.2"_s, 4}));
        // Equal values must hash alike, or lookups in a QHash or QSet would miss them.
        QCOMPARE(qHash(VersionNumber{u"1.2"_s, 3}), qHash(VersionNumber{u"1.2"_s, 3}));
    }

    void display()
    {
        QCOMPARE((VersionNumber{u"1.4.2"_s, 57}).display(), u"1.4.2 (57)"_s);
        QCOMPARE((VersionNumber{u"2.0"_s, -3}).display(), u"2.0 (-3)"_s);
    }

    void installed_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<bool>("readable");
        QTest::newRow("version and build") << u"1.0.0"_s << u"12"_s << true;
        // A sign is allowed on the build, and "+12" is stored as the number 12.
        QTest::newRow("signed build") << u"1.0"_s << u"+12"_s << true;
        QTest::newRow("negative build") << u"1.0"_s << u"-4"_s << true;
        // The question mark is not a number, so a build that is unknown makes the whole version
        // unreadable.
        QTest::newRow("build missing") << u"1.0"_s << u"?"_s << false;
        QTest::newRow("build empty") << u"1.0"_s << QString() << false;
        QTest::newRow("build with letters") << u"1.0"_s << u"12a"_s << false;
        QTest::newRow("version missing") << u"?"_s << u"12"_s << false;
        QTest::newRow("version unusable") << u"1.0-beta"_s << u"12"_s << false;
    }
    void installed()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(bool, readable);
        const auto number = VersionNumber::installed(version, build);
        QCOMPARE(number.has_value(), readable);
        if (readable) {
            // The version is kept exactly as given; it is checked but not rewritten in a normal
            // form.
            QCOMPARE(number->version, version);
            QCOMPARE(number->build, build.toLongLong());
        }
    }
};

QTEST_GUILESS_MAIN(TestVersionNumber)
#include "tst_versionnumber.moc"
