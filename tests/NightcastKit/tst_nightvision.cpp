#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/key/NightVision.h"

#include <QGuiApplication>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

class TestNightVision : public QObject
{
    Q_OBJECT

private slots:
    void redByLuminance_data();
    void redByLuminance();
    void keyStaysReadableInRed();
    void alphaAndNullImagesKept();
    void redOnlyCheckSeesGreenOrBlue();
};

void TestNightVision::redByLuminance_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("red");
    QTest::newRow("white is full red") << qRgb(255, 255, 255) << 255;
    QTest::newRow("black stays black") << qRgb(0, 0, 0) << 0;
    QTest::newRow("pure green weighs most") << qRgb(0, 255, 0) << 150;
    QTest::newRow("pure blue weighs least") << qRgb(0, 0, 255) << 29;
    QTest::newRow("pure red") << qRgb(255, 0, 0) << 76;
    QTest::newRow("clear sky key colour") << qRgb(0x00, 0x3F, 0x7F) << 51;
}

void TestNightVision::redByLuminance()
{
    QFETCH(QRgb, colour);
    QFETCH(int, red);
    const QRgb mapped = NightVision::redForLuminance(colour);
    QCOMPARE(qRed(mapped), red);
    QCOMPARE(qGreen(mapped), 0);
    QCOMPARE(qBlue(mapped), 0);
    QCOMPARE(qAlpha(mapped), 255);
}

void TestNightVision::keyStaysReadableInRed()
{
    const QImage key = LegendPainter::render(Units::metric, 1242, 1);
    QVERIFY(!key.isNull());
    QVERIFY(!NightVision::isRedOnly(key));
    const QImage red = NightVision::toRed(key);
    QCOMPARE(red.size(), key.size());
    QVERIFY(NightVision::isRedOnly(red));

    // Overcast (FBFBFB) and Clear (003F7F) cells of the cloud cover row: light stays brighter than dark.
    const QList<LegendPainter::RowGeometry> rows =
        LegendPainter::geometry(Legend::sections(Units::metric), 1242);
    const QPoint overcast = rows.first().cells.first().topLeft().toPoint() + QPoint(3, 2);
    const QPoint clear = rows.first().cells.last().topLeft().toPoint() + QPoint(3, 2);
    QCOMPARE(key.pixelColor(overcast), QColor(0xFBFBFB));
    QCOMPARE(key.pixelColor(clear), QColor(0x003F7F));
    QCOMPARE(qRed(red.pixel(overcast)), 251);
    QCOMPARE(qRed(red.pixel(clear)), 51);
}

void TestNightVision::alphaAndNullImagesKept()
{
    QVERIFY(NightVision::toRed(QImage()).isNull());
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 0));
    image.setPixel(1, 0, qRgba(0, 255, 0, 128));
    image.setDevicePixelRatio(2);
    const QImage red = NightVision::toRed(image);
    QCOMPARE(red.devicePixelRatio(), 2.0);
    QCOMPARE(red.pixelColor(0, 0).alpha(), 0);
    const QColor half = red.pixelColor(1, 0);
    QCOMPARE(half.alpha(), 128);
    QVERIFY(qAbs(half.red() - 150) <= 1);
    QCOMPARE(half.green(), 0);
}

void TestNightVision::redOnlyCheckSeesGreenOrBlue()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(qRgb(200, NightVision::greenBlueThreshold, NightVision::greenBlueThreshold));
    QVERIFY(NightVision::isRedOnly(image));
    image.setPixel(2, 2, qRgb(0, 0, NightVision::greenBlueThreshold + 1));
    QVERIFY(!NightVision::isRedOnly(image));
}

QTEST_MAIN(TestNightVision)
#include "tst_nightvision.moc"
