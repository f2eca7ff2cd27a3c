/*
 * Tests how launches of one program find each other, by running SingleInstance against plain
 * QLocalSocket clients in the same process and event loop. A client sends one line; a request that
 * is carried out emits the requested signal and is answered with "ok", and a refused one is
 * disconnected without an answer. All tests use the same name, hence the same socket and lock
 * paths, so each instance has to be gone before the next test starts. The rest covers file
 * permissions, leftover sockets, limits on rate and connections, and whether start lets a launch
 * run.
 */
#include "Nightcast_Monitor/application/CommandLine.h"
#include "Nightcast_Monitor/application/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

// Lets a request travel in a QVariant, which both the data table's column and the arguments
// recorded by QSignalSpy rely on.
Q_DECLARE_METATYPE(NightcastMonitor::SingleInstance::Request)
Q_DECLARE_METATYPE(NightcastMonitor::SingleInstance::Launch)

namespace {

const QString name = u"nightcast-test"_s;

// What a crashed instance leaves: a socket file that nothing listens on.
bool leaveStaleSocket(const QString& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = path.toLocal8Bit();
    // qstrncpy cuts a path that is too long for sun_path and still ends it with a zero. The socket
    // would then lie at a shorter path, which the caller notices by checking that the expected
    // file exists.
    qstrncpy(address.sun_path, encoded.constData(), sizeof address.sun_path);
    // bind creates the socket file, and fails if something is already at the path. listen is
    // deliberately not called.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the file, so the path stays behind with nobody to
    // accept a connection.
    close(fd);
    return bound;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void socketIsTheUsersOwn();
    void staleSocketIsTakenOver();
    void requestsAreCheckedBeforeTheyAreCarriedOut_data();
    void requestsAreCheckedBeforeTheyAreCarriedOut();
    void siteRequestsNeedASiteCheck();
    void floodOfHandOversOpensFewWindows();
    void idleConnectionsAreBounded();
    void launchWithoutAWorkingCheckIsRefused_data();
    void launchWithoutAWorkingCheckIsRefused();
};

void TestSingleInstance::socketIsTheUsersOwn()
{
    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    const QFileInfo socket(SingleInstance::socketPath(name));
    // absolutePath is the folder that holds the socket. The test therefore needs XDG_RUNTIME_DIR
    // to be set where it runs.
    QCOMPARE(socket.absolutePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
    // Masks out the owner's bits: only reading and writing by the group and by others must be
    // absent.
    QCOMPARE(socket.permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    // Without the execute bit on the folder, other users cannot reach anything inside it, whatever
    // the socket's own bits say.
    QCOMPARE(QFileInfo(socket.absolutePath()).permissions() & (QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
}

void TestSingleInstance::staleSocketIsTakenOver()
{
    const QString path = SingleInstance::socketPath(name);
    QVERIFY(leaveStaleSocket(path));
    QVERIFY(QFileInfo::exists(path));

    SingleInstance instance(name);
    // The file is there but nothing answers, so handOver must report failure; otherwise the launch
    // would end believing a window had been opened.
    QVERIFY(!instance.handOver(SingleInstance::Request::openWindow, 1000));
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));

    // A client that connects by path shows that the file now leads to the new listener.
    QLocalSocket launch;
    launch.connectToServer(path);
    QTRY_COMPARE(launch.state(), QLocalSocket::ConnectedState);

    // A socket someone listens on is not stale: a second listener leaves it alone.
    SingleInstance second(name);
    QVERIFY(!second.listen());
    QVERIFY(instance.isListening());
    // Connecting by path once more matters because the first instance could still count itself as
    // listening after its file had been replaced.
    QLocalSocket another;
    another.connectToServer(path);
    QTRY_COMPARE(another.state(), QLocalSocket::ConnectedState);
}

// For rows that are not carried out, only the sent bytes matter: the request and site key columns
// are filled in but never compared.
void TestSingleInstance::requestsAreCheckedBeforeTheyAreCarriedOut_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("carriedOut");
    QTest::addColumn<SingleInstance::Request>("request");
    QTest::addColumn<QString>("siteKey");

    const auto window = SingleInstance::Request::openWindow;
    const auto site = SingleInstance::Request::openSite;
    QTest::newRow("open a window") << QByteArray("open-window\n") << true << window << QString();
    QTest::newRow("unknown request") << QByteArray("quit\n") << false << window << QString();
    QTest::newRow("request with more after it")
        << QByteArray("open-window; rm -rf ~\n") << false << window << QString();
    QTest::newRow("no end of line") << QByteArray("open-window") << false << window << QString();
    QTest::newRow("endless line") << QByteArray(4096, 'x') << false << window << QString();
    // The length is given because a plain C string would stop at the NUL and repeat the row
    // without an end of line: 11 letters and signs, the NUL and the line end make 13.
    QTest::newRow("nul in the line") << QByteArray("open-window\0\n", 13) << false << window << QString();
    // A site's key, re-checked here: the sites give its spelling.
    QTest::newRow("open a site") << QByteArray("open-site duluth\n") << true << site << u"Duluth"_s;
    // The longest key allowed, counted without the "open-site " before it; the last row sends one
    // character more and must be refused.
    QTest::newRow("open-site " + QByteArray::number(CommandLine::longestSiteKey))
        << "open-site " + QByteArray(CommandLine::longestSiteKey, 'L') + '\n'
        << true << site << QString(CommandLine::longestSiteKey, u'L');
    // Well formed but unknown, so this is the one refused row whose key reaches the site check.
    QTest::newRow("site not among the sites")
        << QByteArray("open-site Fargo\n") << false << site << QString();
    QTest::newRow("site without a key") << QByteArray("open-site \n") << false << site << QString();
    QTest::newRow("site without the space") << QByteArray("open-site\n") << false << site << QString();
    // One space ends the request word; the second would belong to the key, and it is not trimmed
    // away.
    QTest::newRow("site key after two spaces")
        << QByteArray("open-site  Duluth\n") << false << site << QString();
    QTest::newRow("site key with more after it")
        << QByteArray("open-site Duluth open-overview\n") << false << site << QString();
    QTest::newRow("site key with a control character")
        << QByteArray("open-site Duluth\x1b[2J\n") << false << site << QString();
    // Lines end in a bare newline, so a carriage return counts as part of the key and spoils it.
    QTest::newRow("site key with a carriage return")
        << QByteArray("open-site Duluth\r\n") << false << site << QString();
    // The two escaped bytes are a correct UTF-8 letter, so the key is refused for leaving ASCII
    // and not for broken encoding.
    QTest::newRow("site key not ASCII")
        << QByteArray("open-site Dul\xc3\xbcth\n") << false << site << QString();
    QTest::newRow("site key overlong")
        << "open-site " + QByteArray(CommandLine::longestSiteKey + 1, 'L') + '\n'
        << false << site << QString();
}

void TestSingleInstance::requestsAreCheckedBeforeTheyAreCarriedOut()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, carriedOut);
    QFETCH(SingleInstance::Request, request);
    QFETCH(QString, siteKey);

    SingleInstance instance(name);
    // The sites a key may name: any spelling of Duluth, and a key as long as keys go.
    QStringList checked;
    // Stands in for the application's list of sites and records every key it is asked about. What
    // it returns replaces the key that was sent: "duluth" goes in and the signal must carry
    // "Duluth".
    instance.acceptSites([&checked](const QString& key) -> std::optional<QString> {
        checked.append(key);
        if (key.compare(u"Duluth"_s, Qt::CaseInsensitive) == 0)
            return u"Duluth"_s;
        if (key == QString(CommandLine::longestSiteKey, u'L'))
            return key;
        return std::nullopt;
    });
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    QSignalSpy requested(&instance, &SingleInstance::requested);
    QLocalSocket launch;
    QByteArray answer;
    // Gathers the answer as it arrives, so a refused row can show that not a single byte came
    // back.
    connect(&launch, &QLocalSocket::readyRead, this, [&] { answer += launch.readAll(); });
    launch.connectToServer(SingleInstance::socketPath(name));
    QTRY_COMPARE(launch.state(), QLocalSocket::ConnectedState);
    launch.write(sent);

    if (carriedOut) {
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.first().at(0).value<SingleInstance::Request>(), request);
        QCOMPARE(requested.first().at(1).toString(), siteKey);
        // Waited for separately, because the signal can be seen before the answer has travelled
        // back through the event loop.
        QTRY_COMPARE(answer, QByteArray("ok\n"));
    } else {
        // Dropped without an answer; a line that never ends is dropped once the wait is over.
        QTRY_COMPARE_WITH_TIMEOUT(launch.state(), QLocalSocket::UnconnectedState, 10000);
        // Looked at only after the disconnect, when this connection can no longer cause a request.
        QCOMPARE(requested.size(), 0);
        QCOMPARE(answer, QByteArray());
        // Only a well-formed key gets as far as the sites.
        QVERIFY2(checked.isEmpty() || checked == QStringList{u"Fargo"_s}, qPrintable(checked.join(u'|')));
    }
}

void TestSingleInstance::siteRequestsNeedASiteCheck()
{
    // Without one, no key is taken, however well formed.
    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    QSignalSpy requested(&instance, &SingleInstance::requested);
    QLocalSocket launch;
    launch.connectToServer(SingleInstance::socketPath(name));
    QTRY_COMPARE(launch.state(), QLocalSocket::ConnectedState);
    // The line end is added here because wireText gives only the text of the request. The table
    // shows a request for this site being carried out once acceptSites has been called, so the
    // absent check is what decides here.
    launch.write((SingleInstance::wireText(SingleInstance::Request::openSite, u"Duluth"_s) + u'\n').toUtf8());
    QTRY_COMPARE(launch.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(requested.size(), 0);
    QCOMPARE(launch.readAll(), QByteArray());
}

void TestSingleInstance::floodOfHandOversOpensFewWindows()
{
    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    QSignalSpy requested(&instance, &SingleInstance::requested);
    // Each socket is allocated on its own, so the raw pointer captured by the handlers stays valid
    // when the growing vector moves its elements.
    std::vector<std::unique_ptr<QLocalSocket>> launches;
    int answers = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 200; ++i) {
        auto& launch = launches.emplace_back(std::make_unique<QLocalSocket>());
        QLocalSocket* socket = launch.get();
        connect(socket, &QLocalSocket::readyRead, this, [socket, &answers] {
            if (socket->readAll() == "ok\n")
                ++answers;
        });
        // Both handlers are attached before connectToServer, since a local connection may be made
        // during that call and its signal would be missed.
        connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write("open-window\n"); });
        socket->connectToServer(SingleInstance::socketPath(name));
    }
    // Counts sockets that are still connecting as well as connected ones, so zero means that every
    // launch has been dealt with.
    const auto open = [&launches] {
        return std::count_if(launches.cbegin(), launches.cend(), [](const auto& launch) {
            return launch->state() != QLocalSocket::UnconnectedState;
        });
    };
    QTRY_COMPARE_WITH_TIMEOUT(open(), 0, 30000);
    // However slowly this machine ran them, no second saw more than its share carried out.
    const qint64 seconds = elapsed.elapsed() / 1000 + 1;
    // Without this, an instance that refused every launch would also stay under the limit.
    QVERIFY(requested.size() >= 1);
    QVERIFY2(requested.size() <= SingleInstance::handOversPerSecond * seconds,
             qPrintable(u"%1 windows in %2 s"_s.arg(requested.size()).arg(seconds)));
    // Only what was carried out was answered: the other launches know they were not taken.
    QCOMPARE(answers, requested.size());
}

void TestSingleInstance::idleConnectionsAreBounded()
{
    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    QSignalSpy requested(&instance, &SingleInstance::requested);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Three times the limit, so two thirds of these connections have to be closed by the instance.
    for (int i = 0; i < 3 * SingleInstance::maxConnections; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(SingleInstance::socketPath(name));
        // One at a time, so which are the oldest is known.
        QTRY_COMPARE(idle.back()->state(), QLocalSocket::ConnectedState);
    }
    const auto connected = [&idle] {
        return std::count_if(idle.cbegin(), idle.cend(), [](const auto& socket) {
            return socket->state() == QLocalSocket::ConnectedState;
        });
    };
    // Well within the wait an idle connection is given.
    QTRY_COMPARE_WITH_TIMEOUT(connected(), qsizetype(SingleInstance::maxConnections), 3000);
    // Walks back from the newest socket: with i at 0 it looks at the last one opened. The
    // survivors must be the most recent connections, not just the right number of them.
    for (int i = 0; i < SingleInstance::maxConnections; ++i)
        QCOMPARE(idle[idle.size() - 1 - i]->state(), QLocalSocket::ConnectedState);

    // A launch still gets through, pushing out the oldest idle one.
    QLocalSocket launch;
    QByteArray answer;
    connect(&launch, &QLocalSocket::readyRead, this, [&] { answer += launch.readAll(); });
    launch.connectToServer(SingleInstance::socketPath(name));
    launch.write("open-window\n");
    QTRY_COMPARE(answer, QByteArray("ok\n"));
    QCOMPARE(requested.size(), 1);
    // The count covers only the idle sockets, so one fewer than the limit means the launch took a
    // place from one of them.
    QTRY_COMPARE(connected(), qsizetype(SingleInstance::maxConnections - 1));
}

void TestSingleInstance::launchWithoutAWorkingCheckIsRefused_data()
{
    QTest::addColumn<bool>("folderAtTheSocket"); // else at the lock
    QTest::newRow("folder where the socket belongs") << true;
    QTest::newRow("folder where the lock belongs") << false;
}

// Blocks one of the two paths with a folder, which can be neither bound as a socket nor opened as
// a lock file. A blocked lock refuses the launch outright; a blocked socket lets one launch run
// and refuses those beside it.
void TestSingleInstance::launchWithoutAWorkingCheckIsRefused()
{
    QFETCH(bool, folderAtTheSocket);
    const QString blocked =
        folderAtTheSocket ? SingleInstance::socketPath(name) : SingleInstance::lockPath(name);
    // Clears a file left at the path by an earlier test, as mkpath could not make a folder there.
    // The result is ignored because there may be nothing to remove.
    QFile::remove(blocked);
    QVERIFY(QDir().mkpath(blocked));
    // Also runs on the early return and when a check fails, so the folder cannot block later
    // tests. Declared before the instances, it acts after they are destroyed.
    const auto cleanup = qScopeGuard([&blocked] { QDir(blocked).removeRecursively(); });

    // Held by pointer so that the first launch can be ended halfway through the test.
    auto first = std::make_unique<SingleInstance>(name);
    if (!folderAtTheSocket) {
        // Without the lock, no launch can tell it would be the only one.
        QCOMPARE(first->start(SingleInstance::Request::openWindow), SingleInstance::Launch::refused);
        QVERIFY2(first->errorText().contains(SingleInstance::lockPath(name)), qPrintable(first->errorText()));
        return;
    }
    // The first launch runs, knowing that later ones cannot reach it...
    QCOMPARE(first->start(SingleInstance::Request::openWindow), SingleInstance::Launch::first);
    QVERIFY(!first->isListening());
    QVERIFY2(first->errorText().contains(u"Later launches cannot reach this one"_s),
             qPrintable(first->errorText()));
    // ...and a later one does not start beside it.
    SingleInstance second(name);
    // The second launch cannot hand its request over, yet it must not take that as proof that it
    // is alone.
    QCOMPARE(second.start(SingleInstance::Request::openWindow), SingleInstance::Launch::refused);
    QVERIFY2(second.errorText().contains(u"running already"_s), qPrintable(second.errorText()));
    // Once the first has ended, a launch runs again.
    first.reset();
    SingleInstance third(name);
    // The folder still blocks the socket and the refused second instance still exists, so a
    // refused launch must not hold on to anything that keeps another from starting.
    QCOMPARE(third.start(SingleInstance::Request::openWindow), SingleInstance::Launch::first);
}

// Needs no display, but does provide the event loop that serves both ends of each connection.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
