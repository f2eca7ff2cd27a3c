#include "NightcastKit/settings/SharedSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

// Its own process: whether the group store can be used is settled by the first AppGroup::defaults() call.
class TestSharedStoreFallback : public QObject
{
    Q_OBJECT

private slots:
    void blockedGroupStoreGivesTheStandardStoreForTheWholeProcess();
};

void TestSharedStoreFallback::blockedGroupStoreGivesTheStandardStoreForTheWholeProcess()
{
    // A plain file where the group's folder belongs.
    const QString blocker = QFileInfo(AppGroup::storePath()).absolutePath();
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString standardFile = AppGroup::standardStore()->fileName();
    {
        const auto store = AppGroup::defaults();
        QCOMPARE(store->fileName(), standardFile);
        QCOMPARE(sharedSiteKey(*store), u"Minneapolis"_s);
        setSharedSiteKey(*store, u"Duluth"_s);
    }
    QCOMPARE(sharedSiteKey(*AppGroup::standardStore()), u"Duluth"_s);

    // Clearing the way later does not split this process's settings over two files.
    QVERIFY(QFile::remove(blocker));
    const auto store = AppGroup::defaults();
    QCOMPARE(store->fileName(), standardFile);
    QCOMPARE(sharedSiteKey(*store), u"Duluth"_s);
}

QTEST_GUILESS_MAIN(TestSharedStoreFallback)
#include "tst_sharedstorefallback.moc"
