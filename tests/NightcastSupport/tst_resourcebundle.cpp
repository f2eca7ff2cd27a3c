/*
 * Checks where a resource bundle, a folder of a given name, is looked for and which copy is taken.
 * The share folder of an installed program comes first, then the XDG data home, the XDG data
 * folders in their order and last the folder of the executable. locate() goes through a list of
 * places, or through these when given none, and returns the first that holds such a folder.
 * ScopedEnvironment sets the XDG variables for one scope, so the expected places do not depend on
 * the user's own.
 */
#include "NightcastSupport/ResourceBundle.h"
#include "tests/support/NightcastTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

using namespace NightcastSupport;
using NightcastTest::ScopedEnvironment;

class TestResourceBundle : public QObject
{
    Q_OBJECT

private slots:
    void searchOrder_data();
    void searchOrder();
    void firstPlaceHoldingTheBundleWins();
    void noPlaceHoldingTheBundleGivesNone();
    void buildTreeIsFoundOnlyThroughTheDataFolders();
};

void TestResourceBundle::searchOrder_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<std::optional<QString>>("dataDirs"); // none: unset
    QTest::addColumn<QStringList>("between");             // expected after the installed layout

    QTest::newRow("home, then each data folder in order")
        << u"/home/h/.local/share"_s << std::optional(u"/opt/a/share:/opt/b/share"_s)
        << QStringList{u"/home/h/.local/share/nightcast-monitor"_s, u"/opt/a/share/nightcast-monitor"_s,
                       u"/opt/b/share/nightcast-monitor"_s};
    QTest::newRow("unset data folders are the XDG defaults")
        << u"/home/h/.local/share"_s << std::optional<QString>()
        << QStringList{u"/home/h/.local/share/nightcast-monitor"_s, u"/usr/local/share/nightcast-monitor"_s,
                       u"/usr/share/nightcast-monitor"_s};
    // The data home turns up again as the second data folder. It keeps its earlier place and the
    // repeat is dropped, so three names give two places.
    QTest::newRow("a folder named twice is searched once")
        << u"/home/h/.local/share"_s << std::optional(u"/opt/a/share:/home/h/.local/share"_s)
        << QStringList{u"/home/h/.local/share/nightcast-monitor"_s, u"/opt/a/share/nightcast-monitor"_s};
}

void TestResourceBundle::searchOrder()
{
    QFETCH(QString, dataHome);
    QFETCH(std::optional<QString>, dataDirs);
    QFETCH(QStringList, between);
    const ScopedEnvironment environment{
        {"XDG_DATA_HOME", dataHome.toUtf8()},
        {"XDG_DATA_DIRS", dataDirs ? std::optional(dataDirs->toUtf8()) : std::nullopt}};

    const QString exeDir = QCoreApplication::applicationDirPath();
    // Places are compared as text, so the ".." has to be resolved: for a program in /x/bin the
    // first one is /x/share/nightcast-monitor.
    const QStringList expected = QStringList{QDir::cleanPath(exeDir + u"/../share/nightcast-monitor"_s)} +
                                 between + QStringList{exeDir};
    QCOMPARE(ResourceBundle::searchPlaces(), expected);
}

void TestResourceBundle::firstPlaceHoldingTheBundleWins()
{
    QTemporaryDir first, second, third;
    QVERIFY(QDir(second.path()).mkdir(u"Some.bundle"_s));
    QVERIFY(QDir(third.path()).mkdir(u"Some.bundle"_s));
    // A plain file of that name is not a bundle.
    QFile file(first.path() + u"/Some.bundle"_s);
    // Opening for writing is enough to create the file, which can stay empty.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The third folder holds the bundle too, so the second can win only by its position.
    const auto found = ResourceBundle::locate(u"Some.bundle"_s, {first.path(), second.path(), third.path()});
    QCOMPARE(found, std::optional<QString>(second.path() + u"/Some.bundle"_s));
}

void TestResourceBundle::noPlaceHoldingTheBundleGivesNone()
{
    QTemporaryDir empty;
    // A place that does not exist is passed over like an empty one.
    QCOMPARE(ResourceBundle::locate(u"Some.bundle"_s, {empty.path(), empty.path() + u"/gone"_s}),
             std::nullopt);
    QCOMPARE(ResourceBundle::locate(u"Some.bundle"_s, {}), std::nullopt);
}

// The tests run from a folder with no share/ beside it; the test environment names the build tree's
// share/ among the data folders. Without it, nothing compiled in may lead to the build tree.
void TestResourceBundle::buildTreeIsFoundOnlyThroughTheDataFolders()
{
    const QString bundle = u"NightcastKit_NightcastKit.bundle"_s;
    const auto found = ResourceBundle::locate(bundle);
    // Comes before the uses of *found below, which need a value.
    QVERIFY(found.has_value());
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The added slash makes the match end at a folder name: /a/share must not match
    // /a/share-old/x.
    QVERIFY2(std::any_of(dataFolders.begin(), dataFolders.end(),
                         [&](const QString& folder) { return found->startsWith(folder + u'/'); }),
             qPrintable(*found));

    QTemporaryDir empty;
    // With both variables on an empty folder, only the two places derived from the executable's
    // own path could still hold the bundle.
    const ScopedEnvironment nowhere{{"XDG_DATA_HOME", empty.path().toUtf8()},
                                    {"XDG_DATA_DIRS", empty.path().toUtf8()}};
    QCOMPARE(ResourceBundle::locate(bundle), std::nullopt);
}

QTEST_GUILESS_MAIN(TestResourceBundle)
#include "tst_resourcebundle.moc"
