/*
 * Checks how sites a user adds get into the program: typed into a form, decoded from a stored list
 * or taken from a catalog file, and then merged with the catalog. The calls that parse input
 * return a variant holding either the result or an error, so the tests first ask which one it is
 * and then look at the value or the message. Where an entry of a list or file is refused, the
 * message has to name its JSON path. smallCatalog() and goodInput() give a common starting point
 * from which the tests change one thing at a time.
 */
#include "NightcastKit/catalog/Geo.h"
#include "NightcastKit/sites/OwnSites.h"
#include "NightcastKit/Translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;
using Field = OwnSites::FormError::Field;

// Lets the form's table carry the enum in a typed column for QFETCH.
Q_DECLARE_METATYPE(NightcastKit::OwnSites::FormError::Field)

namespace {

// A catalog of two sites, one without a position.
Catalog smallCatalog()
{
    // Nowhere has no position, so the merge test also runs nearest() over a site without one.
    return Catalog(u"test"_s,
                   {Country{.name = u"United States"_s,
                            .units = Units::imperial,
                            .regions = {Region{
                                .name = u"Minnesota"_s,
                                .slug = u"mn"_s,
                                .sites = {Site{u"Minneapolis"_s, u"Minneapolis"_s, 44.98, -93.27},
                                          Site{u"Nowhere"_s, u"Nowhere"_s, std::nullopt, std::nullopt}}}}}});
}

// Valid as it stands, so a test that spoils one field knows which error to expect. The odd blanks
// in the name are there to be cleaned up: the site that comes out is called Back Field.
OwnSites::FormInput goodInput()
{
    return {.name = u" Back  Field "_s,
            .region = u"Home"_s,
            .latitude = u"45.5"_s,
            .longitude = u"-93.1"_s,
            .units = Units::metric,
            .key = u"BackField"_s};
}

} // namespace

class TestOwnSites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void coordinates_data();
    void coordinates();
    void form_data();
    void form();
    void validFormGivesTrimmedSite();
    void oneNameRuleForFormStoreAndImport_data();
    void oneNameRuleForFormStoreAndImport();
    void regionFollowsTheRule();
    void moreThanTheCapIsRefused();
    void storedListRoundTrips();
    void storedListFaultsNameThePlace_data();
    void storedListFaultsNameThePlace();
    void catalogFileImport_data();
    void catalogFileImport();
    void importReplacesSitesWithTheSameKey();
    void mergedCatalogListsOwnSites();
};

// Qt Test runs this slot before the others. Messages with counts, such as the 10001 sites checked
// further down, need the plural forms in place. Asked for en-US, the call falls back to en.
void TestOwnSites::initTestCase()
{
    // The English plural forms of the counts, as the programs install them at start.
    QCOMPARE(NightcastKit::Translations::install({u"en-US"_s}), QStringList{u"en"_s});
}

void TestOwnSites::coordinates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isLatitude");
    QTest::addColumn<double>("degrees"); // NaN: refused

    // NaN lies outside the valid results, so one column can hold both the degrees and the refusal.
    const double refused = qQNaN();
    QTest::newRow("decimal") << u"44.98"_s << true << 44.98;
    QTest::newRow("negative decimal") << u"-93.265"_s << false << -93.265;
    // The hemisphere letter sets the sign, here in lower case after the number, in the next row
    // before it: S and W are negative.
    QTest::newRow("decimal with hemisphere") << u"33.5 s"_s << true << -33.5;
    QTest::newRow("leading hemisphere") << u"W 93.5"_s << false << -93.5;
    // 58 minutes and 48 seconds are 3528 of 3600 seconds, so 0.98 of a degree.
    QTest::newRow("dms with marks") << u"44°58'48\"N"_s << true << 44.98;
    QTest::newRow("dms with primes and blanks")
        << u"93° 15′ 54″ W"_s << false << -(93 + 15 / 60.0 + 54 / 3600.0);
    QTest::newRow("dms with blanks only") << u"33 52 10 S"_s << true << -(33 + 52 / 60.0 + 10 / 3600.0);
    // The last number may have a fraction: 151 + 12.5 / 60 is about 151.2083. A fraction before it
    // is refused, as in 45.5 30 further down.
    QTest::newRow("degrees and decimal minutes") << u"151 12.5 E"_s << false << 151 + 12.5 / 60;
    // The limits 90 and 180 are themselves valid. The range has to be checked on the sum of the
    // parts, as 180 degrees and 1 second is already refused.
    QTest::newRow("pole") << u"90"_s << true << 90.0;
    QTest::newRow("date line") << u"-180"_s << false << -180.0;
    QTest::newRow("latitude beyond 90") << u"90.5"_s << true << refused;
    QTest::newRow("longitude beyond 180") << u"180°0'1\"E"_s << false << refused;
    QTest::newRow("east on a latitude") << u"45 E"_s << true << refused;
    // A sign and a letter together are refused even where they agree.
    QTest::newRow("sign and hemisphere") << u"-45 S"_s << true << refused;
    // Minutes must stay below 60; 45 60 0 is not carried over to 46.
    QTest::newRow("minutes of 60") << u"45 60 0"_s << true << refused;
    QTest::newRow("decimal degrees with minutes") << u"45.5 30"_s << true << refused;
    QTest::newRow("empty") << u"  "_s << true << refused;
    QTest::newRow("words") << u"north"_s << true << refused;
    QTest::newRow("comma decimal") << u"45,5"_s << true << refused;
    // A seconds mark names the number before it seconds, whatever field came before.
    QTest::newRow("degrees and double-prime seconds") << u"45°30″"_s << true << 45 + 30 / 3600.0;
    QTest::newRow("degrees and quote seconds") << u"45°30\""_s << true << 45 + 30 / 3600.0;
    // Two apostrophes count as one seconds mark, giving about 12.0083 rather than the 12.5 of 30
    // minutes.
    QTest::newRow("degrees and two-apostrophe seconds") << u"12°30''"_s << false << 12 + 30 / 3600.0;
    QTest::newRow("blank, then seconds") << u"12 30'' E"_s << false << 12 + 30 / 3600.0;
    QTest::newRow("minutes, then two-apostrophe seconds")
        << u"12°5'30'' S"_s << true << -(12 + 5 / 60.0 + 30 / 3600.0);
    // Marks must start with degrees and run down to seconds without a repeat. This row and the
    // three after it each break that order in another way.
    QTest::newRow("seconds before minutes") << u"45°30\" 10'"_s << true << refused;
    QTest::newRow("degrees twice") << u"45° 30°"_s << true << refused;
    QTest::newRow("a number after seconds") << u"45°10'30\" 5"_s << true << refused;
    QTest::newRow("minutes without degrees") << u"30'"_s << true << refused;
    QTest::newRow("a letter glued to a number") << u"45x30"_s << true << refused;
}

void TestOwnSites::coordinates()
{
    QFETCH(QString, text);
    QFETCH(bool, isLatitude);
    QFETCH(double, degrees);
    const auto parsed =
        OwnSites::parseCoordinate(text, isLatitude ? OwnSites::Axis::latitude : OwnSites::Axis::longitude);
    // qIsNaN() is needed because NaN equals nothing, itself included.
    if (qIsNaN(degrees)) {
        QVERIFY(std::holds_alternative<QString>(parsed));
        QVERIFY(!std::get<QString>(parsed).isEmpty());
    } else {
        // On an unwanted refusal the parser's own message becomes the failure text.
        if (const QString* message = std::get_if<QString>(&parsed))
            QFAIL(qPrintable(*message));
        // Parts divided by 60 and 3600 are not exact in binary, hence the small allowance.
        QVERIFY(qAbs(std::get<double>(parsed) - degrees) < 1e-9);
    }
}

// Each row names one field, the text to put there, the field that must be blamed and a part of the
// message.
void TestOwnSites::form_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Field>("errorField");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("empty name") << u"name"_s << u"   "_s << Field::name << u"name"_s;
    QTest::newRow("latitude out of range") << u"latitude"_s << u"-91"_s << Field::latitude << u"-90"_s;
    QTest::newRow("longitude not a number") << u"longitude"_s << u"abc"_s << Field::longitude << u"abc"_s;
    QTest::newRow("missing longitude") << u"longitude"_s << QString() << Field::longitude << u"missing"_s;
    QTest::newRow("empty key") << u"key"_s << QString() << Field::key << u"missing"_s;
    QTest::newRow("key with a blank") << u"key"_s << u"Back Field"_s << Field::key << u"Back Field"_s;
    QTest::newRow("key with query characters") << u"key"_s << u"a&t=1"_s << Field::key << u"a&t=1"_s;
    // One over the limit of 64 that the message names.
    QTest::newRow("key too long") << u"key"_s << QString(65, u'a') << Field::key << u"64"_s;
    QTest::newRow("key of a catalog site")
        << u"key"_s << u"Minneapolis"_s << Field::key << u"Minneapolis, Minnesota"_s;
    // Keys are compared without regard to case, and the message names the site that holds the key.
    QTest::newRow("catalog key in other case")
        << u"key"_s << u"nowhere"_s << Field::key << u"Nowhere, Minnesota"_s;
    QTest::newRow("key of another own site") << u"key"_s << u"hilltop"_s << Field::key << u"Hilltop"_s;
}

void TestOwnSites::form()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(Field, errorField);
    QFETCH(QString, messagePart);
    OwnSites::FormInput input = goodInput();
    // A field name other than these three lands on the key, so a row for another field needs its
    // own branch here.
    QString* target = field == u"name"_s        ? &input.name
                      : field == u"latitude"_s  ? &input.latitude
                      : field == u"longitude"_s ? &input.longitude
                                                : &input.key;
    *target = value;
    const QList<OwnSite> others{
        OwnSite{.key = u"HillTop"_s, .name = u"Hilltop"_s, .region = {}, .lat = 1, .lon = 2, .units = {}}};
    const auto result = OwnSites::validate(input, smallCatalog(), others);
    QVERIFY(std::holds_alternative<OwnSites::FormError>(result));
    const auto& error = std::get<OwnSites::FormError>(result);
    QCOMPARE(error.field, errorField);
    QVERIFY2(error.message.contains(messagePart), qPrintable(error.message));
}

void TestOwnSites::validFormGivesTrimmedSite()
{
    OwnSites::FormInput input = goodInput();
    // 45 degrees 30 minutes is exactly 45.5, so the whole site can be compared for equality below.
    input.latitude = u"45°30'N"_s;
    const auto result = OwnSites::validate(input, smallCatalog(), {});
    QVERIFY(std::holds_alternative<OwnSite>(result));
    // The outer parentheses keep the commas of the initializer from splitting the macro's
    // arguments.
    QCOMPARE(std::get<OwnSite>(result), (OwnSite{.key = u"BackField"_s,
                                                 .name = u"Back Field"_s,
                                                 .region = u"Home"_s,
                                                 .lat = 45.5,
                                                 .lon = -93.1,
                                                 .units = Units::metric}));
}

void TestOwnSites::oneNameRuleForFormStoreAndImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("messagePart"); // empty: accepted

    const QString noName = u"The site needs a name."_s;
    const QString control = u"control characters"_s;
    const QString tooLong = u"longer than 100 characters"_s;
    QTest::newRow("a word") << u"Dark Meadow"_s << QString();
    QTest::newRow("blank") << u"   "_s << noName;
    // A zero-width space is not white space to simplified(), so a rule built on trimming alone
    // would let this name through.
    QTest::newRow("a zero-width space") << u"\u200B"_s << noName;
    QTest::newRow("format characters and blanks") << u"\u200B \uFEFF\u2060\u00AD \u200E"_s << noName;
    // Invisible characters are refused only if nothing visible is left; this joiner stays in the
    // name.
    QTest::newRow("a joiner inside a word") << u"Tea\u200DHouse"_s << QString();
    // The _s literal keeps the text after the NUL, as its length comes from the literal and not
    // from a terminator.
    QTest::newRow("NUL inside") << QString(u"Dark\0Meadow"_s) << control;
    // simplified() would turn a tab into a blank, so control characters have to be looked for
    // before the name is cleaned.
    QTest::newRow("a tab") << u"Dark\tMeadow"_s << control;
    QTest::newRow("a line break") << u"Dark\nMeadow"_s << control;
    QTest::newRow("100 characters") << QString(100, u'm') << QString();
    // The length counts after cleaning: 104 characters typed, 100 left.
    QTest::newRow("100 characters between blanks") << u"  "_s + QString(100, u'm') + u"  "_s << QString();
    QTest::newRow("101 characters") << QString(101, u'm') << tooLong;
    QTest::newRow("a megabyte") << QString(1 << 20, u'm') << tooLong;
}

// The form, the stored list and an imported file take and refuse the same names, with the same words.
void TestOwnSites::oneNameRuleForFormStoreAndImport()
{
    QFETCH(QString, name);
    QFETCH(QString, messagePart);
    const bool accepted = messagePart.isEmpty();

    OwnSites::FormInput input = goodInput();
    input.name = name;
    const auto form = OwnSites::validate(input, smallCatalog(), {});
    if (accepted) {
        QVERIFY(std::holds_alternative<OwnSite>(form));
        QCOMPARE(std::get<OwnSite>(form).name, name.simplified());
    } else {
        QVERIFY(std::holds_alternative<OwnSites::FormError>(form));
        QCOMPARE(std::get<OwnSites::FormError>(form).field, Field::name);
        QVERIFY2(std::get<OwnSites::FormError>(form).message.contains(messagePart),
                 qPrintable(std::get<OwnSites::FormError>(form).message));
    }

    // The same object goes into both JSON documents. Yard clashes with no key of the small
    // catalog, so the name alone decides.
    const QJsonObject site{{u"key"_s, u"Yard"_s}, {u"name"_s, name}, {u"units"_s, u"metric"_s}};
    const auto stored = OwnSites::decode(QJsonDocument(QJsonArray{site}).toJson());
    const QJsonObject file{
        {u"generated"_s, u"x"_s},
        {u"countries"_s,
         QJsonArray{QJsonObject{{u"name"_s, u"Chile"_s},
                                {u"units"_s, u"metric"_s},
                                {u"regions"_s, QJsonArray{QJsonObject{{u"name"_s, u"Atacama"_s},
                                                                      {u"slug"_s, u"at"_s},
                                                                      {u"sites"_s, QJsonArray{site}}}}}}}}};
    const auto imported = OwnSites::fromCatalogFile(QJsonDocument(file).toJson(), smallCatalog());
    // Both calls return the same variant type, which allows one loop over pointers to the two
    // results.
    for (const auto* result : {&stored, &imported}) {
        if (accepted) {
            QVERIFY(std::holds_alternative<QList<OwnSite>>(*result));
            QCOMPARE(std::get<QList<OwnSite>>(*result).first().name, name.simplified());
        } else {
            QVERIFY(std::holds_alternative<QString>(*result));
            QVERIFY2(std::get<QString>(*result).contains(messagePart),
                     qPrintable(std::get<QString>(*result)));
            // The path ends in .name in both: [0].name in the stored list,
            // countries[0].regions[0].sites[0].name in the file.
            QVERIFY2(std::get<QString>(*result).contains(u".name"_s), qPrintable(std::get<QString>(*result)));
        }
    }
}

void TestOwnSites::regionFollowsTheRule()
{
    OwnSites::FormInput input = goodInput();
    // The region is held to the same two rules as the name: no control character and not 101
    // characters.
    input.region = u"North\u0007Shore"_s;
    auto result = OwnSites::validate(input, smallCatalog(), {});
    QVERIFY(std::holds_alternative<OwnSites::FormError>(result));
    QCOMPARE(std::get<OwnSites::FormError>(result).field, Field::region);
    input.region = QString(101, u'r');
    result = OwnSites::validate(input, smallCatalog(), {});
    QVERIFY(std::holds_alternative<OwnSites::FormError>(result));
    QCOMPARE(std::get<OwnSites::FormError>(result).field, Field::region);
    // Nothing visible is no region: the site goes under My Sites.
    input.region = u" \u200B "_s;
    result = OwnSites::validate(input, smallCatalog(), {});
    QVERIFY(std::holds_alternative<OwnSite>(result));
    QCOMPARE(std::get<OwnSite>(result).region, QString());
    // The raw string passes the backslash on, so it is the JSON parser that makes the NUL.
    const auto stored = OwnSites::decode(R"([{"key":"A","name":"A","region":"R\u0000","units":"metric"}])");
    QVERIFY(std::holds_alternative<QString>(stored));
    QVERIFY2(std::get<QString>(stored).contains(u"[0].region"_s), qPrintable(std::get<QString>(stored)));
}

void TestOwnSites::moreThanTheCapIsRefused()
{
    // Numbered keys keep the list free of duplicates, which would be refused for another reason.
    const auto sites = [](qsizetype count) {
        QList<OwnSite> list;
        for (qsizetype i = 0; i < count; ++i)
            list.append(OwnSite{
                .key = u"S%1"_s.arg(i), .name = u"S"_s, .region = {}, .lat = 1, .lon = 1, .units = {}});
        return list;
    };
    // Exactly the maximum is still accepted; one more is refused as a whole, not cut down to size.
    QCOMPARE(
        std::get<QList<OwnSite>>(OwnSites::decode(OwnSites::encode(sites(OwnSites::maximumSites)))).size(),
        OwnSites::maximumSites);
    const auto over = OwnSites::decode(OwnSites::encode(sites(OwnSites::maximumSites + 1)));
    QVERIFY(std::holds_alternative<QString>(over));
    // The message gives the limit as plain digits, without a group separator.
    QVERIFY2(std::get<QString>(over).contains(u"10000"_s), qPrintable(std::get<QString>(over)));

    QJsonArray fileSites;
    // Runs up to and including the maximum, so the keys S0 to S10000 make 10001 sites.
    for (qsizetype i = 0; i <= OwnSites::maximumSites; ++i)
        fileSites.append(QJsonObject{{u"key"_s, u"S%1"_s.arg(i)}, {u"name"_s, u"S"_s}});
    const QJsonObject file{
        {u"generated"_s, u"x"_s},
        {u"countries"_s,
         QJsonArray{QJsonObject{{u"name"_s, u"Chile"_s},
                                {u"units"_s, u"metric"_s},
                                {u"regions"_s, QJsonArray{QJsonObject{{u"name"_s, u"Atacama"_s},
                                                                      {u"slug"_s, u"at"_s},
                                                                      {u"sites"_s, fileSites}}}}}}}};
    const auto imported = OwnSites::fromCatalogFile(QJsonDocument(file).toJson(), smallCatalog());
    QVERIFY(std::holds_alternative<QString>(imported));
    QVERIFY2(std::get<QString>(imported).contains(u"10001 sites"_s), qPrintable(std::get<QString>(imported)));
}

void TestOwnSites::storedListRoundTrips()
{
    // The pair covers a letter beyond ASCII, a negative and a positive coordinate, both units, an
    // empty region and a missing position, which must come back as missing and not as 0.
    const QList<OwnSite> sites{OwnSite{.key = u"A1"_s,
                                       .name = u"Ä site"_s,
                                       .region = u"R"_s,
                                       .lat = -1.5,
                                       .lon = 2.25,
                                       .units = Units::imperial},
                               OwnSite{.key = u"B2"_s,
                                       .name = u"B"_s,
                                       .region = {},
                                       .lat = std::nullopt,
                                       .lon = std::nullopt,
                                       .units = Units::metric}};
    const auto decoded = OwnSites::decode(OwnSites::encode(sites));
    QVERIFY(std::holds_alternative<QList<OwnSite>>(decoded));
    QCOMPARE(std::get<QList<OwnSite>>(decoded), sites);
    // An empty list is a valid store, not a fault.
    QCOMPARE(std::get<QList<OwnSite>>(OwnSites::decode("[]")), QList<OwnSite>());
}

void TestOwnSites::storedListFaultsNameThePlace_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("messagePart");
    // A sound element to set beside a faulty one, so that the index in the message has something
    // to count.
    const QByteArray good = R"({"key":"A","name":"A","units":"metric"})";
    QTest::newRow("not JSON") << QByteArray("[{") << u"not JSON"_s;
    QTest::newRow("an object, not a list") << QByteArray("{}") << u"top level"_s;
    QTest::newRow("element not an object") << QByteArray("[" + good + ",3]") << u"[1]"_s;
    QTest::newRow("name missing") << QByteArray(R"([{"key":"A","units":"metric"}])") << u"[0].name"_s;
    QTest::newRow("bad key") << QByteArray(R"([{"key":"A B","name":"A","units":"metric"}])") << u"[0].key"_s;
    // The second use of a key is the one blamed, so the path is [1].key.
    QTest::newRow("key twice") << QByteArray("[" + good + "," + good + "]") << u"[1].key"_s;
    QTest::newRow("latitude out of range")
        << QByteArray(R"([{"key":"A","name":"A","units":"metric","lat":95}])") << u"[0].lat"_s;
    // A number written as a string is refused, not converted.
    QTest::newRow("longitude a string")
        << QByteArray(R"([{"key":"A","name":"A","units":"metric","lon":"1"}])") << u"[0].lon"_s;
    QTest::newRow("unknown units") << QByteArray(R"([{"key":"A","name":"A","units":"si"}])")
                                   << u"[0].units"_s;
}

void TestOwnSites::storedListFaultsNameThePlace()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, messagePart);
    const auto decoded = OwnSites::decode(json);
    QVERIFY(std::holds_alternative<QString>(decoded));
    QVERIFY2(std::get<QString>(decoded).contains(messagePart), qPrintable(std::get<QString>(decoded)));
}

void TestOwnSites::catalogFileImport_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("messagePart"); // empty: imported

    // Wraps the sites in one country and one region, so the paths below begin with
    // countries[0].regions[0] and only the site's index changes.
    const auto file = [](const QByteArray& sites) {
        return QByteArray(R"({"generated":"x","countries":[{"name":"Chile","units":"metric","regions":[)"
                          R"({"name":"Atacama","slug":"at","sites":[)") +
               sites + "]}]}]}";
    };
    // The sites carry no units and no region of their own: they take metric from the country and
    // Atacama from the region. LaSilla shows that a position may be left out.
    QTest::newRow("good file") << file(R"({"key":"Paranal","name":"Paranal","lat":-24.6,"lon":-70.4},)"
                                       R"({"key":"LaSilla","name":"La Silla"})")
                               << QString();
    QTest::newRow("decoder message names the path")
        << file(R"({"key":"Paranal","name":7})") << u"countries[0].regions[0].sites[0].name"_s;
    QTest::newRow("not JSON at all") << QByteArray("garbage") << u"invalid JSON"_s;
    QTest::newRow("unusable key") << file(R"({"key":"Par anal","name":"P"})")
                                  << u"countries[0].regions[0].sites[0].key"_s;
    // MINNEAPOLIS clashes with the catalog's Minneapolis despite the case, and the index points at
    // the second site, not the sound first.
    QTest::newRow("catalog's key")
        << file(R"({"key":"Paranal","name":"P"},{"key":"MINNEAPOLIS","name":"M"})")
        << u"countries[0].regions[0].sites[1].key is already the catalog's key of Minneapolis, Minnesota"_s;
    // Here the message points back to the first use of the key, again found without regard to
    // case.
    QTest::newRow("key twice in the file")
        << file(R"({"key":"Paranal","name":"P"},{"key":"paranal","name":"Q"})")
        << u"already used at countries[0].regions[0].sites[0].key"_s;
    QTest::newRow("latitude out of range")
        << file(R"({"key":"Paranal","name":"P","lat":-124.6})") << u"sites[0].lat"_s;
}

void TestOwnSites::catalogFileImport()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, messagePart);
    const auto imported = OwnSites::fromCatalogFile(json, smallCatalog());
    if (messagePart.isEmpty()) {
        QVERIFY(std::holds_alternative<QList<OwnSite>>(imported));
        const QList<OwnSite> expected{OwnSite{.key = u"Paranal"_s,
                                              .name = u"Paranal"_s,
                                              .region = u"Atacama"_s,
                                              .lat = -24.6,
                                              .lon = -70.4,
                                              .units = Units::metric},
                                      OwnSite{.key = u"LaSilla"_s,
                                              .name = u"La Silla"_s,
                                              .region = u"Atacama"_s,
                                              .lat = {},
                                              .lon = {},
                                              .units = Units::metric}};
        QCOMPARE(std::get<QList<OwnSite>>(imported), expected);
    } else {
        QVERIFY(std::holds_alternative<QString>(imported));
        QVERIFY2(std::get<QString>(imported).contains(messagePart), qPrintable(std::get<QString>(imported)));
    }
}

void TestOwnSites::importReplacesSitesWithTheSameKey()
{
    const OwnSite a{.key = u"A"_s, .name = u"A"_s, .region = {}, .lat = 1, .lon = 1, .units = Units::metric};
    const OwnSite b{.key = u"B"_s, .name = u"B"_s, .region = {}, .lat = 2, .lon = 2, .units = Units::metric};
    // Gets the same key in other case below: it still replaces a, and the imported spelling is the
    // one kept.
    OwnSite newA = a;
    newA.name = u"A again"_s;
    newA.key = u"a"_s;
    const OwnSite c{
        .key = u"C"_s, .name = u"C"_s, .region = {}, .lat = 3, .lon = 3, .units = Units::imperial};
    // A replacement keeps its place in the list, while b stays untouched and the new c goes to the
    // end.
    QCOMPARE(OwnSites::merging({a, b}, {newA, c}), (QList<OwnSite>{newA, b, c}));
    // A key twice in what is imported: the later one wins, in the place of the first.
    OwnSite otherC = c;
    otherC.name = u"C again"_s;
    // c opens the slot after a, b follows, and otherC then takes the slot of c, so the result is
    // a, otherC, b.
    QCOMPARE(OwnSites::merging({a}, {c, b, otherC}), (QList<OwnSite>{a, otherC, b}));
}

void TestOwnSites::mergedCatalogListsOwnSites()
{
    const QList<OwnSite> own{OwnSite{.key = u"Yard"_s,
                                     .name = u"Yard"_s,
                                     .region = u"Home"_s,
                                     .lat = 45.0,
                                     .lon = -93.0,
                                     .units = Units::metric},
                             OwnSite{.key = u"Cabin"_s,
                                     .name = u"Cabin"_s,
                                     .region = {},
                                     .lat = 47.0,
                                     .lon = -91.0,
                                     .units = Units::imperial},
                             OwnSite{.key = u"Roof"_s,
                                     .name = u"Roof"_s,
                                     .region = u"Home"_s,
                                     .lat = 44.99,
                                     .lon = -93.26,
                                     .units = Units::metric},
                             // Put in the store by hand: the catalog's site keeps its key.
                             OwnSite{.key = u"Minneapolis"_s,
                                     .name = u"Fake"_s,
                                     .region = {},
                                     .lat = 0,
                                     .lon = 0,
                                     .units = Units::metric}};
    const Catalog merged = OwnSites::mergedCatalog(smallCatalog(), own);

    QCOMPARE(merged.countries().size(), 2);
    const Country& mine = merged.countries().last();
    QCOMPARE(mine.name, u"My Sites"_s);
    // Yard and Roof share the region Home. Cabin has no region, so it goes under one that is named
    // like the country.
    QCOMPARE(mine.regions.size(), 2);
    QCOMPARE(mine.regions.at(0).name, u"Home"_s);
    QCOMPARE(mine.regions.at(0).sites.size(), 2);
    QCOMPARE(mine.regions.at(1).name, u"My Sites"_s);

    // The own site called Fake uses the same key and must not shadow this one.
    QCOMPARE(merged.location(u"Minneapolis"_s)->country.name, u"United States"_s);
    QCOMPARE(merged.location(u"Roof"_s)->displayName(), u"Roof, Home"_s);
    // Each own site keeps its own units, whatever the shared country says.
    QCOMPARE(merged.location(u"Cabin"_s)->country.units, Units::imperial);
    QCOMPARE(merged.location(u"Yard"_s)->country.units, Units::metric);
    QCOMPARE(merged.location(u"Cabin"_s)->country.name, u"My Sites"_s);

    QCOMPARE(merged.search(u"roof"_s, 10).size(), 1);
    // The country's name matches too: Yard, Cabin and Roof make 3, and a fourth would mean that
    // Fake got in.
    QCOMPARE(merged.search(u"my sites"_s, 10).size(), 3);
    // Roof is 0.01 degrees of longitude away; Minneapolis is 0.02 away and 0.01 in latitude too.
    const auto nearest = merged.nearest(44.99, -93.25, 1);
    QCOMPARE(nearest.size(), 1);
    QCOMPARE(nearest.first().location.site.key, u"Roof"_s);

    // Without own sites no empty country is added.
    QCOMPARE(OwnSites::mergedCatalog(smallCatalog(), {}), smallCatalog());
}

// Nothing here draws or measures text, so a core application is enough.
QTEST_GUILESS_MAIN(TestOwnSites)
#include "tst_ownsites.moc"
