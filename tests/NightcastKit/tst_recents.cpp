/*
 * Checks how a list of recently used site keys is read from JSON text, written back, changed and
 * turned into catalog locations. The list travels as a plain QStringList: keys() parses it,
 * adding() and removing() return a changed list, and json() makes text that keys() reads back
 * unchanged. Keys are compared exactly and may be unknown to the catalog; only locations() looks
 * them up. The limit of 25 applies when a key is added or locations are built, not when the text
 * is parsed.
 */
#include "NightcastKit/sites/Recents.h"

#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

// "K1", "K2", ... "Kn"
QStringList numbered(int count, int first = 1)
{
    // Counting starts at first, so numbered(2, 3) would give K3 and K4; a count of 0 gives an
    // empty list.
    QStringList keys;
    for (int i = first; i < first + count; ++i)
        keys << u"K"_s + QString::number(i);
    return keys;
}

} // namespace

class TestRecents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills a table,
    // and the test then runs once for each row.
    void keys_data();
    void keys();
    void json_data();
    void json();
    void adding_data();
    void adding();
    void removing_data();
    void removing();
    void locationsFollowTheListAndSkipUnknownKeys();
};

void TestRecents::keys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("empty list") << "[]" << QStringList();
    QTest::newRow("compact") << R"(["Minneapolis","Toronto"])" << QStringList{u"Minneapolis"_s, u"Toronto"_s};
    // An ordinary string literal is used here because \n and \t must become real whitespace; a raw
    // literal would pass on the backslashes.
    QTest::newRow("any whitespace") << " [ \"A\" ,\n\t\"B\" ] " << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("duplicates and unknown keys kept")
        << R"(["A","Nowhere","A"])" << QStringList{u"A"_s, u"Nowhere"_s, u"A"_s};
    // All 30 keys come back although the limit is 25, because parsing does not cut the list.
    QTest::newRow("more than the limit is read whole")
        << u"[\""_s + numbered(30).join(u"\",\""_s) + u"\"]"_s << numbered(30);
    QTest::newRow("non-ASCII and escapes")
        << R"(["Z\u00fcrich","a\"b"])" << QStringList{u"Zürich"_s, u"a\"b"_s};
    // Text that holds no array of strings gives an empty list rather than an error, so a caller
    // cannot tell it from a list that really is empty.
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("null") << "null" << QStringList();
    QTest::newRow("empty object") << "{}" << QStringList();
    QTest::newRow("array of numbers") << "[1,2]" << QStringList();
    // Elements of other types are dropped one by one, and the strings around them keep their
    // order. Strings nested in an inner array or object do not count: "x" is not picked up.
    QTest::newRow("elements that are not strings skipped")
        << R"(["Madison",5,"Sydney",null,{"k":1},["x"],"Lyon"])"
        << QStringList{u"Madison"_s, u"Sydney"_s, u"Lyon"_s};
    QTest::newRow("top-level string") << R"("A")" << QStringList();
    // A missing bracket loses the whole list; the complete "A" and "B" are not rescued.
    QTest::newRow("truncated") << R"(["A","B")" << QStringList();
}

void TestRecents::keys()
{
    QFETCH(QString, json);
    QFETCH(QStringList, keys);

    QCOMPARE(Recents::keys(json), keys);
}

void TestRecents::json_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("json");

    QTest::newRow("empty list") << QStringList() << "[]";
    QTest::newRow("one key") << QStringList{u"Minneapolis"_s} << R"(["Minneapolis"])";
    QTest::newRow("two keys in order")
        << QStringList{u"Toronto"_s, u"Minneapolis"_s} << R"(["Toronto","Minneapolis"])";
    QTest::newRow("quote and backslash escaped") << QStringList{u"a\"b\\c"_s} << R"(["a\"b\\c"])";
    // json() writes ü directly, whereas keys() accepts both this form and the escaped one.
    QTest::newRow("non-ASCII as it is") << QStringList{u"Zürich"_s} << R"(["Zürich"])";
}

void TestRecents::json()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, json);

    QCOMPARE(Recents::json(keys), json);
    // The round trip guards against an escaping that matches the expected text but does not read
    // back.
    QCOMPARE(Recents::keys(json), keys);
}

void TestRecents::adding_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("to an empty list") << "A" << QStringList() << QStringList{u"A"_s};
    QTest::newRow("key already at the front")
        << "A" << QStringList{u"A"_s, u"B"_s, u"C"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("key further down moves to the front")
        << "C" << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} << QStringList{u"C"_s, u"A"_s, u"B"_s, u"D"_s};
    // Both A entries are taken out of B, A, B, A, which leaves B, B, and then a single A goes in
    // front. Duplicates of other keys are not tidied up.
    QTest::newRow("every occurrence of the key goes, other duplicates stay")
        << "A" << QStringList{u"B"_s, u"A"_s, u"B"_s, u"A"_s} << QStringList{u"A"_s, u"B"_s, u"B"_s};
    QTest::newRow("keys differing in case are different")
        << "a" << QStringList{u"A"_s} << QStringList{u"a"_s, u"A"_s};
    // New plus K1 to K24 makes 25, so K25 falls off the end.
    QTest::newRow("new key to a full list drops the last")
        << "New" << numbered(25) << QStringList{u"New"_s} + numbered(24);
    // K25 is removed from its old place before the limit is applied, so no other key is lost.
    QTest::newRow("existing key in a full list keeps 25")
        << "K25" << numbered(25) << QStringList{u"K25"_s} + numbered(24);
    // The limit holds for the result, whatever came in: of 30 stored keys K1 to K24 stay, and K25
    // to K30 go in one step.
    QTest::newRow("a longer stored list is cut to 25")
        << "New" << numbered(30) << QStringList{u"New"_s} + numbered(24);
}

void TestRecents::adding()
{
    QFETCH(QString, key);
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);

    const QStringList result = Recents::adding(key, list);
    QCOMPARE(result, expected);
    // The rows spell out 25 as a number; this check ties the result to the named constant as well.
    QVERIFY(result.size() <= Recents::maxCount);
}

void TestRecents::removing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("key occurring twice")
        << "A" << QStringList{u"A"_s, u"B"_s, u"A"_s, u"C"_s} << QStringList{u"B"_s, u"C"_s};
    // Removing a key that is not there gives the list back unchanged, which also holds for the
    // near misses in the next two rows.
    QTest::newRow("key not in the list") << "Z" << QStringList{u"A"_s, u"B"_s} << QStringList{u"A"_s, u"B"_s};
    QTest::newRow("case-sensitive") << "a" << QStringList{u"A"_s} << QStringList{u"A"_s};
    QTest::newRow("no trimming") << "A " << QStringList{u"A"_s} << QStringList{u"A"_s};
    QTest::newRow("last key") << "A" << QStringList{u"A"_s} << QStringList();
}

void TestRecents::removing()
{
    QFETCH(QString, key);
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);

    QCOMPARE(Recents::removing(key, list), expected);
}

void TestRecents::locationsFollowTheListAndSkipUnknownKeys()
{
    // Duluth comes first in the catalog but last in the stored list below, so the result shows
    // which order wins. Minneapolis has no coordinates and must be found all the same.
    const Region region{
        u"Minnesota"_s,
        u"minnesota"_s,
        {Site{u"Duluth"_s, u"Duluth"_s, 46.79, -92.1}, Site{u"Minneapolis"_s, u"Minneapolis"_s, {}, {}}}};
    const Catalog catalog(u"g"_s, {Country{u"United States"_s, Units::imperial, {region}}});

    QStringList names;
    for (const SiteLocation& location :
         Recents::locations(uR"(["Minneapolis","Atlantis","Duluth"])"_s, catalog))
        names << location.displayName();
    // Atlantis has no match in the catalog and is left out without leaving a gap.
    QCOMPARE(names, QStringList({u"Minneapolis, Minnesota"_s, u"Duluth, Minnesota"_s}));
    QCOMPARE(Recents::locations(u"not json"_s, catalog).size(), 0);

    // A list no version of this program writes: the newest entries, as many as the list holds.
    QStringList many;
    // Even indexes give Minneapolis and odd ones Duluth, so all 100000 entries are known keys and
    // only the limit can shorten the result. Repeated keys are not merged, or just two locations
    // would come back.
    for (int i = 0; i < 100000; ++i)
        many.append(i % 2 ? u"Duluth"_s : u"Minneapolis"_s);
    QCOMPARE(Recents::locations(Recents::json(many), catalog).size(), Recents::maxCount);
}

QTEST_GUILESS_MAIN(TestRecents)
#include "tst_recents.moc"
