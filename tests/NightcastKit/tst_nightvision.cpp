/*
 * Checks the mapping of images to reds for night vision. A colour of the legend key gets the red
 * that keyRed() assigns to it, another colour the red of its luminance, and the rows of the key
 * must stay ordered and at least keyStep apart. The tests go from single colours through the
 * rendered key and the legend rows to small images built pixel by pixel, with isRedOnly() as the
 * check of the result.
 */
#include "NightcastKit/key/LegendPainter.h"
#include "NightcastKit/key/NightVision.h"

#include <QGuiApplication>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastKit::Units)

class TestNightVision : public QObject
{
    Q_OBJECT

private slots:
    void redByLuminance_data();
    void redByLuminance();
    void keyStaysReadableInRed();
    void keyRowsStayApartAndInOrder_data();
    void keyRowsStayApartAndInOrder();
    void chartCellsTakeTheirEntrysRed();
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
    // The key must hold green or blue at first, or the check after toRed() would prove nothing.
    QVERIFY(!NightVision::isRedOnly(key));
    const QImage red = NightVision::toRed(key);
    QCOMPARE(red.size(), key.size());
    QVERIFY(NightVision::isRedOnly(red));

    // Overcast (FBFBFB) and Clear (003F7F) cells of the cloud cover row: light stays brighter than dark.
    const QList<LegendPainter::RowGeometry> rows =
        LegendPainter::geometry(Legend::sections(Units::metric), 1242);
    // Steps off the corner but stays above the label, on plain swatch colour.
    const QPoint overcast = rows.first().cells.first().topLeft().toPoint() + QPoint(3, 2);
    const QPoint clear = rows.first().cells.last().topLeft().toPoint() + QPoint(3, 2);
    QCOMPARE(key.pixelColor(overcast), QColor(0xFBFBFB));
    QCOMPARE(key.pixelColor(clear), QColor(0x003F7F));
    QVERIFY(qRed(red.pixel(overcast)) > qRed(red.pixel(clear)) + NightVision::keyStep);
    QCOMPARE(qRed(red.pixel(overcast)), *NightVision::keyRed(0xFFFBFBFB));
    QCOMPARE(qRed(red.pixel(clear)), *NightVision::keyRed(0xFF003F7F));
}

void TestNightVision::keyRowsStayApartAndInOrder_data()
{
    QTest::addColumn<Units>("units");
    QTest::newRow("metric") << Units::metric;
    QTest::newRow("imperial") << Units::imperial;
}

void TestNightVision::keyRowsStayApartAndInOrder()
{
    QFETCH(Units, units);
    for (const LegendSection& section : Legend::sections(units)) {
        QList<int> reds;
        for (const LegendSwatch& swatch : section.swatches) {
            // The hex text has no alpha, so full opacity is added before the lookup.
            const QRgb colour = 0xFF000000u | swatch.hex.toUInt(nullptr, 16);
            const auto red = NightVision::keyRed(colour);
            QVERIFY2(red, qPrintable(swatch.hex));
            QVERIFY(*red >= 0 && *red <= 255);
            reds.append(*red);
        }
        // One way along the whole row, the way its luminance runs from the first entry to the last.
        const int first = qRed(
            NightVision::redForLuminance(0xFF000000u | section.swatches.first().hex.toUInt(nullptr, 16)));
        const int last =
            qRed(NightVision::redForLuminance(0xFF000000u | section.swatches.last().hex.toUInt(nullptr, 16)));
        // Cloud cover runs from luminance 251 to 51, so its direction is -1, and a fall from 200
        // to 190 counts as a step of +10.
        const int direction = last >= first ? 1 : -1;
        for (qsizetype i = 1; i < reds.size(); ++i) {
            const int step = (reds[i] - reds[i - 1]) * direction;
            QVERIFY2(step >= NightVision::keyStep,
                     qPrintable(section.title + u": "_s + section.swatches[i - 1].label + u" "_s +
                                QString::number(reds[i - 1]) + u", "_s + section.swatches[i].label + u" "_s +
                                QString::number(reds[i])));
        }
    }
}

void TestNightVision::chartCellsTakeTheirEntrysRed()
{
    // A chart's cells are key colours; the picture around them is not.
    QImage chart(4, 1, QImage::Format_RGB32);
    chart.setPixel(0, 0, qRgb(0x94, 0xFE, 0x6A)); // 60% to 65% humidity
    chart.setPixel(1, 0, qRgb(0xFE, 0xC6, 0x00)); // 70% to 75% humidity
    chart.setPixel(2, 0, qRgb(0xC2, 0xC2, 0xC2)); // 80% covered
    chart.setPixel(3, 0, qRgb(0x80, 0x80, 0x80)); // the chart's text
    const QImage red = NightVision::toRed(chart).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qRed(red.pixel(0, 0)), *NightVision::keyRed(0xFF94FE6A));
    QCOMPARE(qRed(red.pixel(1, 0)), *NightVision::keyRed(0xFFFEC600));
    // The two entries are two places apart in the row, with 65% to 70% between them, hence twice
    // keyStep. By luminance the order would be reversed, about 192 against 205.
    QVERIFY(qRed(red.pixel(1, 0)) - qRed(red.pixel(0, 0)) >= 2 * NightVision::keyStep);
    QCOMPARE(qRed(red.pixel(2, 0)), *NightVision::keyRed(0xFFC2C2C2));
    // No legend colour, so its luminance of 128 is used and keyRed() has no value.
    QCOMPARE(qRed(red.pixel(3, 0)), 128);
    QVERIFY(!NightVision::keyRed(0xFF808080));
    QVERIFY(NightVision::isRedOnly(red));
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
    // One unit of room for rounding, as a half-transparent colour may be stored multiplied by its
    // alpha.
    QVERIFY(qAbs(half.red() - 150) <= 1);
    QCOMPARE(half.green(), 0);
}

void TestNightVision::redOnlyCheckSeesGreenOrBlue()
{
    QImage image(3, 3, QImage::Format_RGB32);
    // The threshold itself still counts as red only. One pixel in the last corner going one above
    // it must be enough to fail, so the scan has to cover the whole image.
    image.fill(qRgb(200, NightVision::greenBlueThreshold, NightVision::greenBlueThreshold));
    QVERIFY(NightVision::isRedOnly(image));
    image.setPixel(2, 2, qRgb(0, 0, NightVision::greenBlueThreshold + 1));
    QVERIFY(!NightVision::isRedOnly(image));
}

// render() draws text, which needs a QGuiApplication.
QTEST_MAIN(TestNightVision)
#include "tst_nightvision.moc"
