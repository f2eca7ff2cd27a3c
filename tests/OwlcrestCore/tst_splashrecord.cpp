/*
 * Checks the text that names the running version and the stored mark saying that the splash was
 * shown for it. A temporary INI file takes the place of the real settings, and a mark written
 * through one QSettings object must be found through another.
 */
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSplashRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentVersionText()
    {
        // A build that is blank after trimming shows as a question mark, so version 2.1 would read
        // "2.1 (?)".
        const QString build = QString::fromUtf8(EXPECTED_APP_BUILD).trimmed();
        QCOMPARE(SplashRecord::currentVersion(), QString::fromUtf8(EXPECTED_APP_VERSION) + u" ("_s +
                                                     (build.isEmpty() ? u"?"_s : build) + u')');
    }

    // Each step reopens the store, as a later start of the application would.
    void dueUntilMarkedForThatVersion()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"app.conf"_s);
        QVERIFY(SplashRecord::isDue(u"2.1 (40)"_s, QSettings(path, QSettings::IniFormat)));
        {
            // The block ends the life of this QSettings, whose destructor writes pending changes
            // out before the file is opened again.
            QSettings store(path, QSettings::IniFormat);
            SplashRecord::markShown(u"2.1 (40)"_s, store);
        }
        QSettings reopened(path, QSettings::IniFormat);
        QCOMPARE(reopened.value(u"splashShownForVersion"_s).toString(), u"2.1 (40)"_s);
        QVERIFY(!SplashRecord::isDue(u"2.1 (40)"_s, reopened));
        QVERIFY2(SplashRecord::isDue(u"2.1 (41)"_s, reopened), "a new build alone is a new version");
        QVERIFY(SplashRecord::isDue(u"2.2 (40)"_s, reopened));
        QVERIFY2(SplashRecord::isDue(u"2.1 (40) "_s, reopened), "texts compare exactly");
    }
};

QTEST_GUILESS_MAIN(TestSplashRecord)
#include "tst_splashrecord.moc"
