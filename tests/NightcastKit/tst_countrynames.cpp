/*
 * Checks how a country's code travels through catalog JSON and how it picks the country's name in
 * a given language. Small JSON documents built around one code field are decoded, encoded and
 * decoded again, while the naming tests build Country values directly and skip JSON. One test
 * switches the installed translations, which are shared by the whole process, and a last one runs
 * over the bundled catalog with explicit languages, so it does not depend on what that switch left
 * behind.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/catalog/CountryNames.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastKit;

namespace {

// The field goes in verbatim between two others, so it has to bring its own trailing comma, as in
// "code": "DE", with the comma included. An empty field gives a country without a code and still
// valid JSON.
QByteArray catalogWithCountry(const QByteArray& codeField)
{
    return R"({"generated": "g", "countries": [{"name": "Germany", )" + codeField +
           R"( "units": "metric", "regions": [{"name": "Bayern", "slug": "by", "sites": []}]}]})";
}

} // namespace

class TestCountryNames : public QObject
{
    Q_OBJECT

private slots:
    // The code is optional: without one, or with one that is no ISO code, the catalog still decodes.
    void decodesTheCode_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("code");
        QTest::newRow("ISO code") << QByteArray(R"("code": "DE",)") << u"DE"_s;
        QTest::newRow("no code") << QByteArray() << QString();
        QTest::newRow("lower case") << QByteArray(R"("code": "de",)") << QString();
        QTest::newRow("three letters") << QByteArray(R"("code": "DEU",)") << QString();
        // A value of the wrong JSON type counts as no code as well; it must not turn into a
        // decoding error for the whole catalog.
        QTest::newRow("a number") << QByteArray(R"("code": 49,)") << QString();
    }

    void decodesTheCode()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, code);
        const auto decoded = Catalog::decode(catalogWithCountry(field));
        // The result holds either a message or a catalog. Reporting the message here also keeps
        // the std::get below from throwing.
        if (const auto* problem = std::get_if<QString>(&decoded))
            QFAIL(qPrintable(*problem));
        const Catalog& catalog = std::get<Catalog>(decoded);
        QCOMPARE(catalog.countries().value(0).name, u"Germany"_s);
        // For the refused codes this expects an empty string, not the text that was read.
        QCOMPARE(catalog.countries().value(0).code, code);
        // And it is written back as read.
        const auto again = Catalog::decode(catalog.encode());
        QVERIFY(std::holds_alternative<Catalog>(again));
        QCOMPARE(std::get<Catalog>(again), catalog);
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("US in English") << u"United States"_s << u"US"_s << u"en"_s << u"United States"_s;
        QTest::newRow("US in German") << u"United States"_s << u"US"_s << u"de"_s << u"Vereinigte Staaten"_s;
        QTest::newRow("US in French") << u"United States"_s << u"US"_s << u"fr"_s << u"États-Unis"_s;
        QTest::newRow("US in Spanish") << u"United States"_s << u"US"_s << u"es"_s << u"Estados Unidos"_s;
        QTest::newRow("DE in French") << u"Germany"_s << u"DE"_s << u"fr"_s << u"Allemagne"_s;
        QTest::newRow("DE in German") << u"Germany"_s << u"DE"_s << u"de"_s << u"Deutschland"_s;
        QTest::newRow("NZ in Spanish") << u"New Zealand"_s << u"NZ"_s << u"es"_s << u"Nueva Zelanda"_s;
        QTest::newRow("MX in French") << u"Mexico"_s << u"MX"_s << u"fr"_s << u"Mexique"_s;
        QTest::newRow("ES in German") << u"Spain"_s << u"ES"_s << u"de"_s << u"Spanien"_s;
        // Without a code there is nothing to translate by, so the name must come back unchanged
        // even for German.
        QTest::newRow("no code keeps the catalog's name")
            << u"My Sites"_s << QString() << u"de"_s << u"My Sites"_s;
    }

    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // Designated initializers have to follow the order in which Country declares its members.
        const Country country{.name = name, .units = Units::metric, .regions = {}, .code = code};
        QCOMPARE(CountryNames::displayName(country, language), expected);
    }

    // The one-argument form follows the language the translations were installed for.
    void followsTheInstalledLanguage()
    {
        const Country france{.name = u"France"_s, .units = Units::metric, .regions = {}, .code = u"FR"_s};
        // A regional tag falls back to its base language: de-AT installs de, and install returns
        // what it chose.
        QCOMPARE(Translations::install({u"de-AT"_s}), QStringList{u"de"_s});
        QCOMPARE(CountryNames::displayName(france), u"Frankreich"_s);
        QCOMPARE(Translations::install({u"en-US"_s}), QStringList{u"en"_s});
        QCOMPARE(CountryNames::displayName(france), u"France"_s);
    }

    // Every country of the shipped catalog has its code, so none stays English in another language.
    void shippedCatalogHasCodes()
    {
        for (const Country& country : Catalog::bundled().countries()) {
            QVERIFY2(!country.code.isEmpty(), qPrintable(country.name));
            // The catalog's own name must equal the English display name, or the two would
            // disagree on screen.
            QCOMPARE(CountryNames::displayName(country, u"en"_s), country.name);
            QVERIFY2(CountryNames::displayName(country, u"de"_s) != country.code, qPrintable(country.name));
        }
    }
};

QTEST_MAIN(TestCountryNames)
#include "tst_countrynames.moc"
