/*
 * Exercises a guard that lets one instance own a local Unix socket: where the socket lives and who
 * can reach it, how a leftover file is replaced, and which bytes lead to a signal and an answer.
 * The tests share one socket name, so each relies on the instance of the test before it being gone
 * when its scope ends. Client and server run in one thread, which is why the waits are QTRY
 * macros: they keep the event loop turning while both sides make progress.
 */
#include "Nightcast_Monitor/application/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastMonitor::SingleInstance::Request)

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
    qstrncpy(address.sun_path, encoded.constData(), sizeof address.sun_path);
    // bind() creates the file and fails if the path already exists, so false can also mean that an
    // earlier socket was still there.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not unlink the name that bind() created, so the file outlives
    // its socket.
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
};

void TestSingleInstance::socketIsTheUsersOwn()
{
    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    const QFileInfo socket(SingleInstance::socketPath(name));
    QCOMPARE(socket.absolutePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
    QCOMPARE(socket.permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    // Without search permission on the directory, other users cannot reach the socket whatever its
    // own mode says.
    QCOMPARE(QFileInfo(socket.absolutePath()).permissions() & (QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
}

void TestSingleInstance::staleSocketIsTakenOver()
{
    const QString path = SingleInstance::socketPath(name);
    QVERIFY(leaveStaleSocket(path));
    QVERIFY(QFileInfo::exists(path));

    SingleInstance instance(name);
    // Tried while the file is still stale, because listen() replaces it on the next line.
    QVERIFY(!instance.handOver(SingleInstance::Request::openWindow, 1000));
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));

    QLocalSocket launch;
    launch.connectToServer(path);
    QTRY_COMPARE(launch.state(), QLocalSocket::ConnectedState);

    // A socket someone listens on is not stale: a second listener leaves it alone.
    SingleInstance second(name);
    QVERIFY(!second.listen());
    QVERIFY(instance.isListening());
    // A fresh connection is needed here: had the second listener removed the file, the first would
    // still report that it is listening, but nobody could reach it by path.
    QLocalSocket another;
    another.connectToServer(path);
    QTRY_COMPARE(another.state(), QLocalSocket::ConnectedState);
}

void TestSingleInstance::requestsAreCheckedBeforeTheyAreCarriedOut_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("carriedOut");

    QTest::newRow("open a window") << QByteArray("open-window\n") << true;
    QTest::newRow("unknown request") << QByteArray("quit\n") << false;
    QTest::newRow("request with more after it") << QByteArray("open-window; rm -rf ~\n") << false;
    QTest::newRow("no end of line") << QByteArray("open-window") << false;
    QTest::newRow("endless line") << QByteArray(4096, 'x') << false;
    // The explicit length keeps the NUL: 11 letters, the NUL and the newline make 13. Without it
    // the array would end at the NUL and repeat the case with no end of line.
    QTest::newRow("nul in the line") << QByteArray("open-window\0\n", 13) << false;
}

void TestSingleInstance::requestsAreCheckedBeforeTheyAreCarriedOut()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, carriedOut);

    SingleInstance instance(name);
    QVERIFY2(instance.listen(), qPrintable(instance.errorText()));
    QSignalSpy requested(&instance, &SingleInstance::requested);
    QLocalSocket launch;
    QByteArray answer;
    connect(&launch, &QLocalSocket::readyRead, this, [&] { answer += launch.readAll(); });
    launch.connectToServer(SingleInstance::socketPath(name));
    QTRY_COMPARE(launch.state(), QLocalSocket::ConnectedState);
    launch.write(sent);

    if (carriedOut) {
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().value<SingleInstance::Request>(),
                 SingleInstance::Request::openWindow);
        QTRY_COMPARE(answer, QByteArray("ok\n"));
    } else {
        // Dropped without an answer; a line that never ends is dropped once the wait is over.
        QTRY_COMPARE_WITH_TIMEOUT(launch.state(), QLocalSocket::UnconnectedState, 10000);
        // Compared after the disconnect, when a late signal or answer would already have been
        // counted.
        QCOMPARE(requested.size(), 0);
        QCOMPARE(answer, QByteArray());
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
