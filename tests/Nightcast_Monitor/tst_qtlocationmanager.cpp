/*
 * Checks what QtLocationManager tells its delegate when it is fed replayed NMEA files, unusable
 * settings or a source that fails on purpose. The source comes either from the
 * NIGHTCAST_POSITION_SOURCE environment variable or from a factory passed to the constructor.
 * Answers arrive through the event loop, so a test makes its request, may check that nothing has
 * come yet, and then waits on a RecordingDelegate. The variable belongs to the whole process, so
 * it is cleared around each test.
 */
#include "Nightcast_Monitor/siteselection/QtLocationManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH carry values as QVariant, which needs this enum known to the
// meta-type system before the data slots use it.
Q_DECLARE_METATYPE(QGeoPositionInfoSource::Error)

namespace {

// Records every answer a manager gives, in order.
class RecordingDelegate : public LocationManagerDelegate
{
public:
    void locationManagerDidChangeAuthorization(LocationManager& manager) override
    {
        // The callback carries no status of its own, so the manager is asked at the moment of the
        // call.
        statuses.append(manager.authorizationStatus());
    }
    void locationManagerDidUpdateLocations(LocationManager&, const QList<Location>& locations) override
    {
        fixes.append(locations);
    }
    void locationManagerDidFailWithError(LocationManager&, const LocationError& error) override
    {
        errors.append(error);
    }

    // Adds up all three kinds, so 0 means that the manager has not called back in any way.
    int answers() const { return int(statuses.size() + fixes.size() + errors.size()); }

    QList<AuthorizationStatus> statuses;
    // One outer entry for each callback, holding the locations given in that call.
    QList<QList<Location>> fixes;
    QList<LocationError> errors;
};

// A position source that answers a request with one error, from the event loop.
class FailingSource : public QGeoPositionInfoSource
{
public:
    FailingSource(Error error, QObject* parent)
        : QGeoPositionInfoSource(parent)
        , m_error(error)
    {}

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    // Qt ignores preferred methods that a source does not support. Claiming all of them lets
    // kilometreAccuracyPrefersCoarseMethods see exactly what the manager chose.
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_reported; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override
    {
        // A zero timer fires on the next turn of the event loop, not inside requestUpdate. With
        // this object as its context, it is dropped if the source is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Set before the signal, so a receiver that calls error() from its slot already sees
            // the new value.
            m_reported = m_error;
            emit errorOccurred(m_error);
        });
    }

private:
    Error m_error;
    Error m_reported = NoError;
};

// Wraps a body as NMEA 0183 asks: a dollar sign, the body, an asterisk, a checksum of two hex
// digits and a line end. The checksum is the XOR of the bytes between the two signs. The body "AB"
// gives 0x41 ^ 0x42 = 0x03, written as "03" thanks to the padding.
QByteArray nmeaSentence(const QByteArray& body)
{
    char checksum = 0;
    for (char c : body)
        checksum ^= c;
    // The cast to uchar keeps a checksum from being taken as a negative number where char is
    // signed.
    return '$' + body + '*' + QByteArray::number(uchar(checksum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}

// A recorded fix over Minneapolis (44.98 N, 93.265 W).
QByteArray minneapolisFix()
{
    // NMEA writes degrees and minutes run together: 4458.8 is 44 + 58.8/60 = 44.98, and 09315.9 W
    // is -(93 + 15.9/60) = -93.265. Both sentences carry the same time and place, so they describe
    // one fix.
    return nmeaSentence("GPRMC,120000.00,A,4458.8000,N,09315.9000,W,0.0,0.0,010124,,,A") +
           nmeaSentence("GPGGA,120000.00,4458.8000,N,09315.9000,W,1,08,1.0,250.0,M,0.0,M,,");
}

} // namespace

class TestQtLocationManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nmeaFileGivesItsFixToEveryRequest();
    void nmeaFileWithoutFixTimesOut();
    void unusableConfigurationFailsPlainly_data();
    void unusableConfigurationFailsPlainly();
    void sourceErrorsMapToLocationErrors_data();
    void sourceErrorsMapToLocationErrors();
    void authorizationIsAnsweredFromTheEventLoop();
    void kilometreAccuracyPrefersCoarseMethods();

private:
    QString writeFile(const QString& name, const QByteArray& contents);

    // Lives as long as the test object, so files written by one test stay until the end and are
    // then removed with the directory.
    QTemporaryDir m_dir;
};

void TestQtLocationManager::initTestCase()
{
    // Qt Positioning hides the plugins that declare themselves untestable (NMEA, GeoClue2) from QtTest
    // processes; this test is about exactly those, as the application loads them.
    qunsetenv("QT_QTESTLIB_RUNNING");
}

// Clears a value that may have been set in the shell that started the test.
void TestQtLocationManager::init()
{
    qunsetenv("NIGHTCAST_POSITION_SOURCE");
}

// QtTest calls this after a failed or skipped test too, so a variable set there does not outlive
// it.
void TestQtLocationManager::cleanup()
{
    qunsetenv("NIGHTCAST_POSITION_SOURCE");
}

// Gives an empty path if the file could not be opened or was written only in part; the callers
// check for that before they use it.
QString TestQtLocationManager::writeFile(const QString& name, const QByteArray& contents)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return {};
    return file.fileName();
}

void TestQtLocationManager::nmeaFileGivesItsFixToEveryRequest()
{
    const QString path = writeFile(u"fix.nmea"_s, minneapolisFix());
    QVERIFY(!path.isEmpty());
    // Set before the manager is made and asked, so that its source is the file.
    qputenv("NIGHTCAST_POSITION_SOURCE", "nmea:" + path.toUtf8());

    QtLocationManager manager;
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    // Permission counts as given from the start, without a request for it.
    QCOMPARE(manager.authorizationStatus(), AuthorizationStatus::authorizedWhenInUse);

    manager.requestLocation();
    // Never answered from inside the request call.
    QCOMPARE(delegate.answers(), 0);
    QTRY_COMPARE(delegate.fixes.size(), 1);
    QCOMPARE(delegate.fixes.first().size(), 1);
    // QCOMPARE allows doubles a tiny relative difference, which the division of minutes by 60
    // calls for.
    QCOMPARE(delegate.fixes.first().first().latitude, 44.98);
    QCOMPARE(delegate.fixes.first().first().longitude, -93.265);

    // A replayed file is read again for the next request instead of running dry.
    manager.requestLocation();
    QTRY_COMPARE(delegate.fixes.size(), 2);
    QCOMPARE(delegate.fixes.last(), delegate.fixes.first());
    QVERIFY(delegate.errors.isEmpty());
}

void TestQtLocationManager::nmeaFileWithoutFixTimesOut()
{
    // A receiver that has no fix yet reports its sentences with the "void" status.
    const QString path = writeFile(u"nofix.nmea"_s, nmeaSentence("GPRMC,120000.00,V,,,,,,,010124,,,N"));
    QVERIFY(!path.isEmpty());
    qputenv("NIGHTCAST_POSITION_SOURCE", "nmea:" + path.toUtf8());

    // The timeout is cut to 200 milliseconds so that the error arrives well within the time
    // QTRY_COMPARE waits. The source must be named as well, because the timeout is the second
    // argument.
    QtLocationManager manager(&QtLocationManager::createConfiguredSource, std::chrono::milliseconds(200));
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.requestLocation();
    QTRY_COMPARE(delegate.errors.size(), 1);
    QVERIFY(delegate.fixes.isEmpty());
    const LocationError error = delegate.errors.first();
    // Running out of time must not look like a refusal of access.
    QVERIFY(!error.isDenied());
    QCOMPARE(error.localizedDescription, u"The location service did not report a position in time."_s);
}

void TestQtLocationManager::unusableConfigurationFailsPlainly_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("description");

    // A path in the test's own directory where no test writes, so opening it must fail.
    const QString missing = m_dir.filePath(u"missing.nmea"_s);
    QTest::newRow("missing nmea file")
        << u"nmea:"_s + missing << u"The position file %1 could not be opened."_s.arg(missing);
    // The message has to quote the setting in full, so a user can recognise the wrong value.
    QTest::newRow("unknown kind of source")
        << u"serial:/dev/ttyUSB0"_s << u"The position source \"serial:/dev/ttyUSB0\" is not supported."_s;
    // The desktop's source without GeoClue says what to install, not that access was denied.
    QTest::newRow("no location service")
        << QString()
        << u"No location service is available on this computer. Install GeoClue (the package "
           u"geoclue-2.0), or set your position in Settings."_s;
}

void TestQtLocationManager::unusableConfigurationFailsPlainly()
{
    QFETCH(QString, configured);
    QFETCH(QString, description);
    // The row with the empty setting expects the error for a missing service, which cannot occur
    // where GeoClue answers. The other rows run everywhere.
    if (configured.isEmpty() && QtLocationManager::isGeoClueReachable())
        QSKIP("GeoClue runs on this machine");
    qputenv("NIGHTCAST_POSITION_SOURCE", configured.toUtf8());

    QtLocationManager manager;
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.requestLocation();
    QTRY_COMPARE(delegate.errors.size(), 1);
    // Compares domain, code and description together. The extra parentheses keep the preprocessor
    // from splitting the braces at their commas into more macro arguments.
    QCOMPARE(delegate.errors.first(), (LocationError{LocationError::Domain::locationService,
                                                     LocationError::locationUnknown, description}));
    QVERIFY(delegate.fixes.isEmpty());
}

// Only AccessError may count as denied; the other three are failures of the service, each with its
// own text.
void TestQtLocationManager::sourceErrorsMapToLocationErrors_data()
{
    QTest::addColumn<QGeoPositionInfoSource::Error>("sourceError");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<QString>("description");

    QTest::newRow("access refused") << QGeoPositionInfoSource::AccessError << true
                                    << u"Access to the location service was denied."_s;
    QTest::newRow("timed out") << QGeoPositionInfoSource::UpdateTimeoutError << false
                               << u"The location service did not report a position in time."_s;
    QTest::newRow("closed") << QGeoPositionInfoSource::ClosedError << false
                            << u"The location service closed the connection."_s;
    QTest::newRow("unknown") << QGeoPositionInfoSource::UnknownSourceError << false
                             << u"The location service reported an unknown error."_s;
}

void TestQtLocationManager::sourceErrorsMapToLocationErrors()
{
    QFETCH(QGeoPositionInfoSource::Error, sourceError);
    QFETCH(bool, denied);
    QFETCH(QString, description);

    // The factory lambda holds this counter by reference, so it is declared before the manager and
    // outlives it.
    int sourcesMade = 0;
    QtLocationManager manager(
        [&](QObject* parent, QString&) {
            ++sourcesMade;
            return new FailingSource(sourceError, parent);
        },
        QtLocationManager::defaultTimeout);
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.requestLocation();
    // A second request while the first runs waits for the same answer.
    manager.requestLocation();
    QTRY_COMPARE(delegate.errors.size(), 1);
    // Two requests but one source: the second joined the first instead of starting another.
    QCOMPARE(sourcesMade, 1);
    QCOMPARE(delegate.errors.first().isDenied(), denied);
    QCOMPARE(delegate.errors.first().localizedDescription, description);

    // Once answered, the next request asks again.
    manager.requestLocation();
    QTRY_COMPARE(delegate.errors.size(), 2);
    // The finished request leaves nothing to join, so a new source is made and the count goes from
    // 1 to 2.
    QCOMPARE(sourcesMade, 2);
}

void TestQtLocationManager::authorizationIsAnsweredFromTheEventLoop()
{
    QtLocationManager manager;
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.requestWhenInUseAuthorization();
    // As with a location request, the delegate must not be called before the requesting function
    // has returned.
    QCOMPARE(delegate.answers(), 0);
    QTRY_COMPARE(delegate.statuses, QList<AuthorizationStatus>{AuthorizationStatus::authorizedWhenInUse});
}

void TestQtLocationManager::kilometreAccuracyPrefersCoarseMethods()
{
    // A QPointer turns null when its object is deleted, so the check below would catch a source
    // that is already gone.
    QPointer<QGeoPositionInfoSource> made;
    QtLocationManager manager(
        [&](QObject* parent, QString&) {
            made = new FailingSource(QGeoPositionInfoSource::UnknownSourceError, parent);
            return made.data();
        },
        QtLocationManager::defaultTimeout);
    // Set before the request, because the source is made and given its preferences during that
    // call.
    manager.setDesiredAccuracy(LocationAccuracy::kilometer);
    manager.requestLocation();
    // No waiting: the factory must have run inside requestLocation. The source's error is still
    // pending in the event loop, so it has not ended the request yet.
    QVERIFY(made);
    QCOMPARE(made->preferredPositioningMethods(), QGeoPositionInfoSource::NonSatellitePositioningMethods);
}

// Timers and positioning need an event loop but no display, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestQtLocationManager)
#include "tst_qtlocationmanager.moc"
