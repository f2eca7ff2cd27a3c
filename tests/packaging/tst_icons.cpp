/*
 * Checks the icon PNGs of the two programs on disk, then how the programs find them at run time:
 * from their own copy when no theme has them, from the theme when one does. The size list and the
 * icon folder come from build definitions, and coverage() tells a drawing from an empty or
 * completely filled square. The two lookup tests change QIcon's process-wide theme settings, so
 * each sets the search paths it needs before it asks for an icon.
 */
#include "NightcastMonitorWidget/WidgetIcon.h"
#include "Nightcast_Monitor/application/ApplicationIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order matters: programsPreferTheTheme expects the application's name at 0 and the widget's
// at 1.
const QStringList iconNames{u"com.larkspur.NightcastMonitor"_s, u"com.larkspur.NightcastMonitor.Widget"_s};

// Splits a comma-separated list, so "16,22" gives 16 and 22. An entry that is not a number becomes
// 0.
QList<int> sizes()
{
    QList<int> result;
    for (const QString& text : QString::fromUtf8(NIGHTCAST_ICON_SIZES).split(u','))
        result.append(text.toInt());
    return result;
}

// The share of pixels that are not transparent: a drawing, not an empty square.
double coverage(const QImage& image)
{
    qsizetype drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    // An image without pixels would divide by zero, so the callers check the size first.
    return double(drawn) / double(image.width() * image.height());
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void everySizeIsDrawn_data();
    void everySizeIsDrawn();
    void programsFallBackToTheirOwnCopy();
    void programsPreferTheTheme();
};

void TestIcons::everySizeIsDrawn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const QString& name : iconNames) {
        for (const int size : sizes()) {
            // Both %1 take the size, giving for example 16x16/apps/ followed by the icon's name.
            const QString path =
                QString::fromUtf8(NIGHTCAST_ICON_FOLDER) + u"/%1x%1/apps/%2.png"_s.arg(size).arg(name);
            QTest::addRow("%s %d", qPrintable(name), size) << path << size;
        }
    }
}

void TestIcons::everySizeIsDrawn()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    // The list is spelled out here because the rows come from the same definition: a size dropped
    // from the build would otherwise just mean fewer rows.
    QCOMPARE(sizes(), (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    const double drawn = coverage(image);
    // At 16 by 16 there are 256 pixels, so between 129 and 255 of them must be drawn. Some must
    // stay clear, or the icon is a filled square.
    QVERIFY2(drawn > 0.5 && drawn < 1.0, qPrintable(QString::number(drawn)));
}

void TestIcons::programsFallBackToTheirOwnCopy()
{
    // No theme search path holds these names, as on a build that was never installed.
    QIcon::setThemeSearchPaths({});
    for (const QIcon& icon : {NightcastMonitor::applicationIcon(), NightcastMonitorWidget::widgetIcon()}) {
        QVERIFY(!icon.isNull());
        // QIcon has a name only when it came from a theme, so an empty one shows that the built-in
        // copy was used.
        QVERIFY(icon.name().isEmpty());
        const QImage drawn = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(drawn.size(), QSize(48, 48));
        QVERIFY(coverage(drawn) > 0.5);
    }
}

void TestIcons::programsPreferTheTheme()
{
    // A theme made of the drawn PNGs, laid out as they are installed.
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(u"test-theme/48x48/apps"_s)));
    // Qt takes a folder for a theme by its index.theme, which must also list the folder the icons
    // are in.
    QFile index(root.filePath(u"test-theme/index.theme"_s));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=test-theme\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    // Closing writes out the buffered text before Qt reads the file.
    index.close();
    for (const QString& name : iconNames)
        QVERIFY(QFile::copy(QString::fromUtf8(NIGHTCAST_ICON_FOLDER) + u"/48x48/apps/"_s + name + u".png"_s,
                            root.filePath(u"test-theme/48x48/apps/"_s + name + u".png"_s)));
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(u"test-theme"_s);

    QCOMPARE(NightcastMonitor::applicationIcon().name(), iconNames.at(0));
    QCOMPARE(NightcastMonitorWidget::widgetIcon().name(), iconNames.at(1));
}

// Turning an icon into a pixmap needs a GUI application, so the guiless main would not do.
QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
