#include "Nightcast_Monitor/sizing/WindowGeometry.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;

namespace {

const QSize recordedSize(360, 240);
const QPoint recordedPosition(40, 30);

// Run as a child at another scale: shows a window of recordedSize at recordedPosition and prints its
// record, as the application writes it, in base 64.
int writeRecord(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(recordedSize);
    window.move(recordedPosition);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::fputs(WindowGeometry::save(&window).toBase64().constData(), stdout);
    return 0;
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    // A record written at scale 1 brings the window back at the same logical size and place at scale 2.
    void recordFromAnotherScaleKeepsTheLogicalSize()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_SCALE_FACTOR"_s, u"1"_s);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {u"--write-record"_s});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QByteArray record = QByteArray::fromBase64(child.readAllStandardOutput());
        QVERIFY(!record.isEmpty());

        QWidget window;
        QVERIFY(WindowGeometry::restore(&window, record));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), recordedSize);
        QCOMPARE(window.frameGeometry().topLeft(), recordedPosition);
    }

    // Records of earlier versions (QWidget::saveGeometry) still restore; one off every screen is brought
    // onto one; a damaged one changes nothing.
    void earlierRecordsAndScreensThatChanged()
    {
        QWidget before;
        before.resize(200, 120);
        before.move(20, 10);
        before.show();
        QVERIFY(QTest::qWaitForWindowExposed(&before));
        QWidget earlier;
        QVERIFY(WindowGeometry::restore(&earlier, before.saveGeometry()));
        QCOMPARE(earlier.size(), QSize(200, 120));

        // As from a screen that is gone: wholly off the screens there are now.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        before.move(area.right() + 500, area.bottom() + 300);
        const QByteArray offScreen = WindowGeometry::save(&before);
        QWidget brought;
        QVERIFY(WindowGeometry::restore(&brought, offScreen));
        QCOMPARE(brought.size(), QSize(200, 120));
        QVERIFY(area.contains(QRect(brought.pos(), brought.size())));

        QWidget untouched;
        untouched.resize(150, 90);
        QVERIFY(!WindowGeometry::restore(&untouched, offScreen.left(9)));
        QVERIFY(!WindowGeometry::restore(&untouched, "not a record"));
        QCOMPARE(untouched.size(), QSize(150, 90));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[argc - 1], "--write-record") == 0)
        return writeRecord(argc - 1, argv);
    // This run stands for the desktop at twice the scale of the one that wrote the record.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestWindowGeometry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowgeometry.moc"
