/*
 * Checks that a bundle is looked up by name through an ordered list of places and that the first
 * place holding a folder of that name supplies the path. Two tests build their own temporary
 * folders; the last uses the default places and so needs the kit's bundle to be present where the
 * test runs.
 */
#include "NightcastKit/ResourceBundle.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace NightcastKit;

class TestResourceBundle : public QObject
{
    Q_OBJECT

private slots:
    void firstPlaceHoldingTheBundleWins();
    void noPlaceHoldingTheBundleGivesNone();
    void buildTreeHoldsTheKitBundle();
};

void TestResourceBundle::firstPlaceHoldingTheBundleWins()
{
    QTemporaryDir first, second, third;
    QVERIFY(QDir(second.path()).mkdir(u"Some.bundle"_s));
    QVERIFY(QDir(third.path()).mkdir(u"Some.bundle"_s));
    // A plain file of that name is not a bundle.
    QFile file(first.path() + u"/Some.bundle"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The first place has only the file and the other two have real folders, so the second must
    // win: the file is passed over and the third is not preferred.
    const auto found = ResourceBundle::locate(u"Some.bundle"_s, {first.path(), second.path(), third.path()});
    QCOMPARE(found, std::optional<QString>(second.path() + u"/Some.bundle"_s));
}

void TestResourceBundle::noPlaceHoldingTheBundleGivesNone()
{
    QTemporaryDir empty;
    // The second place does not exist, which counts as not holding the bundle and is no error.
    QCOMPARE(ResourceBundle::locate(u"Some.bundle"_s, {empty.path(), empty.path() + u"/gone"_s}),
             std::nullopt);
    QCOMPARE(ResourceBundle::locate(u"Some.bundle"_s, {}), std::nullopt);
}

void TestResourceBundle::buildTreeHoldsTheKitBundle()
{
    const QStringList places = ResourceBundle::searchPlaces();
    QCOMPARE(places.size(), 3);
    QVERIFY(places.first().endsWith(u"/share/nightcast-monitor"_s));
    QVERIFY(ResourceBundle::locate(u"NightcastKit_NightcastKit.bundle"_s).has_value());
}

QTEST_GUILESS_MAIN(TestResourceBundle)
#include "tst_resourcebundle.moc"
