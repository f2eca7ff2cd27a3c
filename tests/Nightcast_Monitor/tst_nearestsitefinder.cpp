/*
 * Drives NearestSiteFinder with a fake location manager and checks the states it goes through:
 * idle, locating, then found with a site and a message, or failed with a text. The tests play the
 * location service themselves, by changing the permission, delivering fixes or failing a request
 * on the fake. The finder handles such answers in a later turn of the event loop, so the tests
 * wait or process events before they compare; what locate() decides by itself is compared at once.
 * The last three tests let the finder obtain its manager from an installed factory. Settings live
 * in stores shared by the whole process, which are cleared before each test.
 */
#include "NightcastKit/sites/ManualPosition.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/siteselection/NearestSiteFinder.h"
#include "tests/support/FakeLocationManager.h"

#include <QLocale>
#include <QTest>
#include <QThread>
#include <numbers>
#include <thread>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

using State = NearestSiteFinder::State;
using Status = AuthorizationStatus;

namespace NightcastMonitor {
// QCOMPARE finds this by argument-dependent lookup to print states that differ, so it has to stand
// in the namespace of the type. QtTest frees the result with delete[], which is why it comes from
// qstrdup.
char* toString(const NearestSiteFinderState& state)
{
    // Indexed by the number of the state's kind, so the names must follow the order of that enum,
    // and a kind added there needs a name here.
    static const char* const names[] = {"idle", "locating", "found", "failed"};
    // A found state prints as "found(Duluth, Duluth, Minnesota, 0.0 mi away)". All three values go
    // in with one arg() call, so a percent sign in a message is not taken for a placeholder.
    const QString text = u"%1(%2, %3)"_s.arg(QLatin1String(names[int(state.kind)]), state.key, state.message);
    return qstrdup(text.toUtf8().constData());
}
} // namespace NightcastMonitor

// Needed to carry these types through the columns of the data tables; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(NightcastMonitor::AuthorizationStatus)
Q_DECLARE_METATYPE(NightcastMonitor::Location)

namespace {

// Degrees of latitude that make exactly ten miles along a meridian.
const double tenMilesOfLatitude = 10 * 1.609344 / 6371.0088 * 180 / std::numbers::pi;

// One imperial and one metric country, so the unit in a message tells whose units were used.
// Equator Camp lies at latitude 0, so for a fix due north of it the latitude alone makes up the
// distance.
Catalog fixtureCatalog()
{
    return Catalog(
        u"test"_s,
        {
            Country{u"United States"_s,
                    Units::imperial,
                    {
                        Region{u"Minnesota"_s,
                               u"mn"_s,
                               {
                                   Site{u"Minneapolis"_s, u"Minneapolis"_s, 44.98, -93.27},
                                   Site{u"Duluth"_s, u"Duluth"_s, 46.79, -92.10},
                               }},
                        // Half a position is no position.
                        Region{u"Hawaii"_s, u"hi"_s, {Site{u"Hilo"_s, u"Hilo"_s, 19.7, std::nullopt}}},
                    }},
            Country{u"Ecuador"_s,
                    Units::metric,
                    {Region{u"Pichincha"_s, u"p"_s, {Site{u"EqCamp"_s, u"Equator Camp"_s, 0.0, -78.45}}}}},
        });
}

// The three ways to lack a position: no longitude, no latitude, and neither.
Catalog unlocatedCatalog()
{
    return Catalog(u"test"_s, {Country{u"United States"_s,
                                       Units::imperial,
                                       {Region{u"Hawaii"_s,
                                               u"hi"_s,
                                               {
                                                   Site{u"Hilo"_s, u"Hilo"_s, 19.7, std::nullopt},
                                                   Site{u"Kona"_s, u"Kona"_s, std::nullopt, -156.0},
                                                   Site{u"Lanai"_s, u"Lanai"_s, std::nullopt, std::nullopt},
                                               }}}}});
}

// A finder over a fake manager that the test keeps hold of, with every state it passes through.
struct Fixture
{
    // By default access is granted, so a plain Fixture gets as far as asking for a fix.
    explicit Fixture(Status status = Status::authorizedWhenInUse, Catalog catalog = fixtureCatalog())
    {
        auto owned = std::make_unique<FakeLocationManager>(status);
        // Taken before the move, after which owned is empty. The finder owns the manager, so the
        // pointer is good for as long as the finder lives.
        manager = owned.get();
        finder = std::make_unique<NearestSiteFinder>(std::move(owned), std::move(catalog));
        // With the finder as context the connection ends when the finder does. The lambda holds
        // the address of this Fixture, which must therefore stay where it was built.
        QObject::connect(finder.get(), &NearestSiteFinder::stateChanged, finder.get(),
                         [this](const State& state) { seen.append(state); });
    }

    FakeLocationManager* manager;
    std::unique_ptr<NearestSiteFinder> finder;
    // Filled from stateChanged, so the idle state at the start is not in it.
    QList<State> seen;
};

// Written to the shared store, where it stays until init() clears it.
void setUnitsPreference(UnitsPreference preference)
{
    setSharedUnitsPreference(*AppGroup::defaults(), preference);
}

} // namespace

class TestNearestSiteFinder : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void startsIdleAndAsksForNothing();
    void locateFollowsTheAuthorizationStatus_data();
    void locateFollowsTheAuthorizationStatus();
    void promptAnswerWhileLocating_data();
    void promptAnswerWhileLocating();
    void authorizationChangeWithNoRequestRunningIsIgnored_data();
    void authorizationChangeWithNoRequestRunningIsIgnored();
    void fixBecomesTheNearestLocatedSite_data();
    void fixBecomesTheNearestLocatedSite();
    void fixWithNoLocatedSiteFails();
    void emptyFixChangesNothing();
    void requestFailureBecomesItsText_data();
    void requestFailureBecomesItsText();
    void locatingTwiceNotifiesOnce();
    void sameResultAgainPassesThroughLocating();
    void lastAnswerToArriveWins();
    void answersFromAnotherThreadLandOnTheGuiThread();
    void defaultManagerComesFromTheInstalledFactory();
    void manualPositionStandsInForTheLocationService();
    void defaultFinderFindsOwnSitesSavedLater();
};

// QtTest calls this before each test function and before each row of a data table, so no row sees
// settings from the one before.
void TestNearestSiteFinder::init()
{
    // Two separate stores: the units preference and the own sites are written to the first, the
    // manual position to the second.
    AppGroup::defaults()->clear();
    AppGroup::standardStore()->clear();
    // A locale whose measurement system is imperial, so a metric result cannot come from the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNearestSiteFinder::startsIdleAndAsksForNothing()
{
    Fixture f;
    QCOMPARE(f.finder->state(), State::idle());
    // Read by name through the property system as well, which must give the same state as the
    // getter.
    QCOMPARE(f.finder->property("state").value<State>(), State::idle());
    QCOMPARE(f.manager->desiredAccuracy(), LocationAccuracy::kilometer);
    // The finder must have made itself the manager's delegate on construction, or no answer would
    // reach it.
    QCOMPARE(f.manager->delegate() != nullptr, true);
    // Making a finder must not bring up a permission prompt or a position request; both wait for
    // locate().
    QCOMPARE(f.manager->authorizationRequests(), 0);
    QCOMPARE(f.manager->locationRequests(), 0);
}

void TestNearestSiteFinder::locateFollowsTheAuthorizationStatus_data()
{
    QTest::addColumn<Status>("status");
    // Every change that is signalled, in order, so a short detour through another state fails too.
    QTest::addColumn<QList<State>>("states");
    QTest::addColumn<int>("authorizationRequests");
    QTest::addColumn<int>("locationRequests");

    const State accessOff = State::failed(NearestSiteFinder::accessOffText());
    // The position is not asked for until the prompt is answered, hence one authorization request
    // and no location request.
    QTest::newRow("not determined asks for permission")
        << Status::notDetermined << QList<State>{State::locating()} << 1 << 0;
    // Even a failure known at once comes after locating, so listeners see the same order as in a
    // slow one.
    QTest::newRow("restricted fails at once")
        << Status::restricted << QList<State>{State::locating(), accessOff} << 0 << 0;
    QTest::newRow("denied fails at once")
        << Status::denied << QList<State>{State::locating(), accessOff} << 0 << 0;
    // The state stays at locating, as the fake does not answer until it is told to.
    QTest::newRow("always asks for a fix")
        << Status::authorizedAlways << QList<State>{State::locating()} << 0 << 1;
    QTest::newRow("when in use asks for a fix")
        << Status::authorizedWhenInUse << QList<State>{State::locating()} << 0 << 1;
}

void TestNearestSiteFinder::locateFollowsTheAuthorizationStatus()
{
    QFETCH(Status, status);
    QFETCH(QList<State>, states);
    QFETCH(int, authorizationRequests);
    QFETCH(int, locationRequests);

    Fixture f(status);
    // Compared straight after the call, without running the event loop: this much must happen
    // inside locate().
    f.finder->locate();
    QCOMPARE(f.seen, states);
    QCOMPARE(f.manager->authorizationRequests(), authorizationRequests);
    QCOMPARE(f.manager->locationRequests(), locationRequests);
}

void TestNearestSiteFinder::promptAnswerWhileLocating_data()
{
    QTest::addColumn<Status>("answer");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("locationRequests");

    const State accessOff = State::failed(NearestSiteFinder::accessOffText());
    // Hearing that the question is still open is no answer, so the finder goes on waiting.
    QTest::newRow("still open") << Status::notDetermined << State::locating() << 0;
    QTest::newRow("restricted") << Status::restricted << accessOff << 0;
    QTest::newRow("refused") << Status::denied << accessOff << 0;
    // The grant sends the one position request that locate() had to hold back; the state does not
    // change for it.
    QTest::newRow("granted always") << Status::authorizedAlways << State::locating() << 1;
    QTest::newRow("granted when in use") << Status::authorizedWhenInUse << State::locating() << 1;
}

void TestNearestSiteFinder::promptAnswerWhileLocating()
{
    QFETCH(Status, answer);
    QFETCH(State, state);
    QFETCH(int, locationRequests);

    Fixture f(Status::notDetermined);
    f.finder->locate();
    f.manager->changeAuthorization(answer);
    // The answer is handled on the GUI thread's next turn, and the outcome settles there.
    QTRY_COMPARE(f.finder->state(), state);
    QTRY_COMPARE(f.manager->locationRequests(), locationRequests);
    // In the rows that stay at locating, the waits above can succeed before the answer has been
    // handled. Running the events once more and comparing again catches a change that comes late.
    QCoreApplication::processEvents();
    QCOMPARE(f.finder->state(), state);
    QCOMPARE(f.manager->locationRequests(), locationRequests);
    // Still the one request from locate(): no answer may bring up the prompt a second time.
    QCOMPARE(f.manager->authorizationRequests(), 1);
}

void TestNearestSiteFinder::authorizationChangeWithNoRequestRunningIsIgnored_data()
{
    QTest::addColumn<State>("before");
    QTest::addColumn<Status>("change");

    QTest::newRow("idle, granted") << State::idle() << Status::authorizedWhenInUse;
    QTest::newRow("idle, refused") << State::idle() << Status::denied;
    // The test also waits for this state as its starting point, so key and message must be exactly
    // what a fix at Duluth's own position gives.
    QTest::newRow("found, granted") << State::found(u"Duluth"_s, u"Duluth, Minnesota, 0.0 mi away"_s)
                                    << Status::authorizedAlways;
    QTest::newRow("found, refused") << State::found(u"Duluth"_s, u"Duluth, Minnesota, 0.0 mi away"_s)
                                    << Status::restricted;
    QTest::newRow("failed, granted") << State::failed(NearestSiteFinder::accessOffText())
                                     << Status::authorizedWhenInUse;
}

void TestNearestSiteFinder::authorizationChangeWithNoRequestRunningIsIgnored()
{
    QFETCH(State, before);
    QFETCH(Status, change);

    // The starting status decides how the state is reached: denied makes locate() fail at once,
    // while a granted one leaves it waiting for a fix.
    const Status start = before.kind == State::Case::failed ? Status::denied : Status::authorizedWhenInUse;
    Fixture f(start);
    // The idle rows skip this, since a finder is idle until the first locate().
    if (before.kind != State::Case::idle) {
        f.finder->locate();
        if (before.kind == State::Case::found)
            f.manager->deliverLocation(46.79, -92.10);
    }
    QTRY_COMPARE(f.finder->state(), before);
    // Taken once the starting state is reached, so the requests and states that led to it are not
    // held against the change.
    const int requestsBefore = f.manager->locationRequests();
    const qsizetype statesBefore = f.seen.size();

    f.manager->changeAuthorization(change);
    // Give the posted handling every chance to run, then check that it did nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The state alone would not show a detour that ends where it began, so the signals and
    // requests are counted too.
    QCOMPARE(f.finder->state(), before);
    QCOMPARE(f.seen.size(), statesBefore);
    QCOMPARE(f.manager->locationRequests(), requestsBefore);
}

void TestNearestSiteFinder::fixBecomesTheNearestLocatedSite_data()
{
    QTest::addColumn<UnitsPreference>("preference");
    // All the fixes of a row arrive in one delivery.
    QTest::addColumn<QList<Location>>("fixes");
    QTest::addColumn<QString>("key");
    // A null text leaves the message unchecked, which suits the last row, where the distance runs
    // to thousands of kilometers.
    QTest::addColumn<QString>("message");

    // The fix is at the site itself, so the distance is 0.0 and the country settles the unit.
    QTest::newRow("automatic in an imperial country")
        << UnitsPreference(UnitsPreference::automatic) << QList<Location>{{46.79, -92.10}} << u"Duluth"_s
        << u"Duluth, Minnesota, 0.0 mi away"_s;
    // init() sets a US English locale, so kilometers can come only from the country of the site.
    QTest::newRow("automatic in a metric country follows the site, not the locale")
        << UnitsPreference(UnitsPreference::automatic) << QList<Location>{{0.0, -78.45}} << u"EqCamp"_s
        << u"Equator Camp, Pichincha, 0.0 km away"_s;
    // About 0.1447 degrees north of the camp on its own meridian, which is 16.09344 km or ten
    // miles. The text reads "10 mi" where shorter distances read like "0.0 mi": the decimal is
    // gone from ten on.
    QTest::newRow("imperial, exactly ten miles off")
        << UnitsPreference(UnitsPreference::imperial) << QList<Location>{{tenMilesOfLatitude, -78.45}}
        << u"EqCamp"_s << u"Equator Camp, Pichincha, 10 mi away"_s;
    // A preference set by the user goes before the units of the site's country.
    QTest::newRow("metric in an imperial country")
        << UnitsPreference(UnitsPreference::metric) << QList<Location>{{44.98, -93.27}} << u"Minneapolis"_s
        << u"Minneapolis, Minnesota, 0.0 km away"_s;
    // Duluth comes first in the delivery and Minneapolis last, so taking the first fix would give
    // the wrong site.
    QTest::newRow("the last of several fixes counts")
        << UnitsPreference(UnitsPreference::automatic) << QList<Location>{{46.79, -92.10}, {44.98, -93.27}}
        << u"Minneapolis"_s << u"Minneapolis, Minnesota, 0.0 mi away"_s;
    // Hilo has a latitude only, so the nearer half-located site never wins.
    QTest::newRow("a site with half a position is passed over")
        << UnitsPreference(UnitsPreference::automatic) << QList<Location>{{19.7, -155.08}} << u"Minneapolis"_s
        << QString();
}

void TestNearestSiteFinder::fixBecomesTheNearestLocatedSite()
{
    QFETCH(UnitsPreference, preference);
    QFETCH(QList<Location>, fixes);
    QFETCH(QString, key);
    QFETCH(QString, message);

    // Stored before the finder is made, so that it holds from the start.
    setUnitsPreference(preference);
    Fixture f;
    f.finder->locate();
    f.manager->deliverLocations(fixes);
    QTRY_COMPARE(f.finder->state().kind, State::Case::found);
    QCOMPARE(f.finder->state().key, key);
    // Tests for null rather than empty, so a row could still ask for an empty message.
    if (!message.isNull())
        QCOMPARE(f.finder->state().message, message);
    // Locating and found, nothing else: a delivery of two fixes must not signal two results.
    QCOMPARE(f.seen.size(), 2);
}

void TestNearestSiteFinder::fixWithNoLocatedSiteFails()
{
    Fixture f(Status::authorizedWhenInUse, unlocatedCatalog());
    f.finder->locate();
    // This fix matches the latitude of one site and the longitude of another exactly, and neither
    // half may count as a position.
    f.manager->deliverLocation(19.7, -156.0);
    QTRY_COMPARE(f.finder->state(), State::failed(u"No chart with a known position was found."_s));
}

void TestNearestSiteFinder::emptyFixChangesNothing()
{
    Fixture f;
    f.finder->locate();
    // A delivery without a fix is neither a result nor a failure, so the request stays open.
    f.manager->deliverLocations({});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(f.seen, QList<State>{State::locating()});
}

void TestNearestSiteFinder::requestFailureBecomesItsText_data()
{
    QTest::addColumn<LocationError>("error");
    QTest::addColumn<QString>("text");

    // Reads the same as a permission refused beforehand, and the error's own description is
    // dropped.
    QTest::newRow("location service refused access")
        << LocationError{LocationError::Domain::locationService, LocationError::denied, u"Denied."_s}
        << u"Location access is off for Nightcast Monitor. Turn it on in your desktop's location privacy "
           u"settings."_s;
    // For other failures the description follows a fixed first sentence.
    QTest::newRow("location service could not locate")
        << LocationError{LocationError::Domain::locationService, LocationError::locationUnknown,
                         u"The location service did not report a position in time."_s}
        << u"Your location could not be determined. The location service did not report a position in time."_s;
    // Code 1 means "denied" only in the location service's own domain.
    QTest::newRow("another domain's code 1")
        << LocationError{LocationError::Domain::other, 1, u"Broken pipe."_s}
        << u"Your location could not be determined. Broken pipe."_s;
    // The description is appended as it is, so an empty one leaves the space after the first
    // sentence.
    QTest::newRow("empty description") << LocationError{LocationError::Domain::other, 7, QString()}
                                       << u"Your location could not be determined. "_s;
}

void TestNearestSiteFinder::requestFailureBecomesItsText()
{
    QFETCH(LocationError, error);
    QFETCH(QString, text);

    Fixture f;
    f.finder->locate();
    f.manager->fail(error);
    QTRY_COMPARE(f.finder->state(), State::failed(text));
    // Locating and failed: one error makes one change.
    QCOMPARE(f.seen.size(), 2);
}

void TestNearestSiteFinder::locatingTwiceNotifiesOnce()
{
    Fixture f;
    f.finder->locate();
    // The state is locating already, and a state set again unchanged is not signalled.
    f.finder->locate();
    QCOMPARE(f.finder->state(), State::locating());
    QCOMPARE(f.seen, QList<State>{State::locating()});
}

void TestNearestSiteFinder::sameResultAgainPassesThroughLocating()
{
    Fixture f;
    const State duluth = State::found(u"Duluth"_s, u"Duluth, Minnesota, 0.0 mi away"_s);
    // Two rounds with the same fix give four changes. Going back to locating is what lets the
    // second, equal result be signalled at all.
    for (int round = 0; round < 2; ++round) {
        f.finder->locate();
        f.manager->deliverLocation(46.79, -92.10);
        QTRY_COMPARE(f.finder->state(), duluth);
    }
    // The extra parentheses keep the commas in the list from splitting it into further macro
    // arguments.
    QCOMPARE(f.seen, (QList<State>{State::locating(), duluth, State::locating(), duluth}));
}

void TestNearestSiteFinder::lastAnswerToArriveWins()
{
    Fixture f;
    f.finder->locate();
    // Both answers are posted before either runs; the fix was posted last.
    f.manager->fail({LocationError::Domain::locationService, LocationError::locationUnknown, u"Lost."_s});
    // Posted second, so it is handled second and replaces the failure.
    f.manager->deliverLocation(44.98, -93.27);
    QTRY_COMPARE(f.finder->state().kind, State::Case::found);
    // The failure is still passed through on the way, so a listener sees it for a moment.
    QCOMPARE(f.seen, (QList<State>{
                         State::locating(), State::failed(u"Your location could not be determined. Lost."_s),
                         State::found(u"Minneapolis"_s, u"Minneapolis, Minnesota, 0.0 mi away"_s)}));

    // A fix that arrives with no request running still ends in a site.
    Fixture idle;
    // locate() was not called on this finder. Unlike a change of permission, a fix is used even
    // so.
    idle.manager->deliverLocation(46.79, -92.10);
    QTRY_COMPARE(idle.finder->state().key, u"Duluth"_s);
}

void TestNearestSiteFinder::answersFromAnotherThreadLandOnTheGuiThread()
{
    Fixture f(Status::notDetermined);
    QList<QThread*> changedOn;
    // A direct connection runs the lambda on whichever thread emits the signal, so the list shows
    // where the finder changed its state. A queued one would hide a change made on the wrong
    // thread.
    connect(
        f.finder.get(), &NearestSiteFinder::stateChanged, f.finder.get(),
        [&] { changedOn.append(QThread::currentThread()); }, Qt::DirectConnection);
    f.finder->locate();

    // join() makes sure that the fake has passed the change on; the handling itself runs once the
    // wait below turns the event loop.
    std::thread([&] { f.manager->changeAuthorization(Status::authorizedWhenInUse); }).join();
    // The fix is sent after the grant has been dealt with, so that the two answers come in their
    // natural order.
    QTRY_COMPARE(f.manager->locationRequests(), 1);
    std::thread([&] { f.manager->deliverLocation(46.79, -92.10); }).join();
    QTRY_COMPARE(f.finder->state().key, u"Duluth"_s);
    // Two changes, locating from the call and found from the fix. The grant in between changes no
    // state and adds no entry.
    QCOMPARE(changedOn, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
}

void TestNearestSiteFinder::defaultManagerComesFromTheInstalledFactory()
{
    // Installed before the finder is made, because a finder that is given no manager gets one from
    // the factory on construction.
    FakeLocationManagerInstaller fakes(Status::denied);
    NearestSiteFinder finder(fixtureCatalog());
    QCOMPARE(fakes.created(), 1);
    // Compares addresses: the finder must use the very object the factory made, not one like it.
    QCOMPARE(&finder.manager(), fakes.latest());
    finder.locate();
    QCOMPARE(finder.state(), State::failed(NearestSiteFinder::accessOffText()));
}

void TestNearestSiteFinder::manualPositionStandsInForTheLocationService()
{
    // Access denied and nothing answering: the stored position still finds a site, without asking.
    FakeLocationManagerInstaller fakes(Status::denied);
    // About 13 km from Duluth and more than 200 km from Minneapolis, so the nearest site is not in
    // doubt.
    ManualPosition::store(*AppGroup::standardStore(), ManualPosition::Position{46.7, -92.0});
    NearestSiteFinder finder(fixtureCatalog());
    finder.locate();
    // No wait here: with a stored position the answer must be there when locate() returns.
    QCOMPARE(finder.state().kind, State::Case::found);
    QCOMPARE(finder.state().key, u"Duluth"_s);
    QCOMPARE(fakes.latest()->locationRequests(), 0);
    QCOMPARE(fakes.latest()->authorizationRequests(), 0);

    // Removed again, the location service decides.
    ManualPosition::store(*AppGroup::standardStore(), std::nullopt);
    // Called on the same finder, so this passes only if the stored position is looked up afresh
    // for each request and not kept from the first.
    finder.locate();
    QCOMPARE(finder.state(), State::failed(NearestSiteFinder::accessOffText()));
}

void TestNearestSiteFinder::defaultFinderFindsOwnSitesSavedLater()
{
    FakeLocationManagerInstaller fakes;
    // Made before the site is saved. To find it, the finder has to take the own sites into account
    // later than at its construction.
    NearestSiteFinder finder;
    const OwnSite ridge{.key = u"SouthPoleRidge"_s,
                        .name = u"Pole Ridge"_s,
                        .region = u"Ice"_s,
                        .lat = -89.9,
                        .lon = 0.0,
                        .units = Units::metric};
    {
        auto store = AppGroup::defaults();
        // The write reports whether it succeeded; if it did not, the test stops here and not at a
        // puzzling nearest site.
        QVERIFY(OwnSitesStore::write(*store, {ridge}).written);
    }
    finder.locate();
    // Ten degrees of longitude away, yet less than 6 km off, as meridians run together near the
    // pole.
    fakes.latest()->deliverLocation(-89.95, 10.0);
    QTRY_COMPARE(finder.state().kind, State::Case::found);
    QCOMPARE(finder.state().key, u"SouthPoleRidge"_s);
    // The distance between the two ends is left open. The kilometers come from the site's own
    // units, since no preference is stored and the locale is imperial.
    QVERIFY(finder.state().message.startsWith(u"Pole Ridge, Ice, "_s));
    QVERIFY(finder.state().message.endsWith(u" km away"_s));
}

// A core application is enough: the tests need an event loop for the posted answers, but no
// windows.
QTEST_GUILESS_MAIN(TestNearestSiteFinder)
#include "tst_nearestsitefinder.moc"
