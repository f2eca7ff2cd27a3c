#include "NightcastKit/ResourceBundle.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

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
    QVERIFY(QDir(second.path()).mkdir(QStringLiteral("Some.bundle")));
    QVERIFY(QDir(third.path()).mkdir(QStringLiteral("Some.bundle")));
    // A plain file of that name is not a bundle.
    QFile file(first.path() + QStringLiteral("/Some.bundle"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const auto found =
        ResourceBundle::locate(QStringLiteral("Some.bundle"), {first.path(), second.path(), third.path()});
    QCOMPARE(found, std::optional<QString>(second.path() + QStringLiteral("/Some.bundle")));
}

void TestResourceBundle::noPlaceHoldingTheBundleGivesNone()
{
    QTemporaryDir empty;
    QCOMPARE(ResourceBundle::locate(QStringLiteral("Some.bundle"), {empty.path(), empty.path() + QStringLiteral("/gone")}),
             std::nullopt);
    QCOMPARE(ResourceBundle::locate(QStringLiteral("Some.bundle"), {}), std::nullopt);
}

void TestResourceBundle::buildTreeHoldsTheKitBundle()
{
    const QStringList places = ResourceBundle::searchPlaces();
    QCOMPARE(places.size(), 3);
    QVERIFY(places.first().endsWith(QStringLiteral("/share/nightcast-monitor")));
    QVERIFY(ResourceBundle::locate(QStringLiteral("NightcastKit_NightcastKit.bundle")).has_value());
}

QTEST_GUILESS_MAIN(TestResourceBundle)
#include "tst_resourcebundle.moc"
