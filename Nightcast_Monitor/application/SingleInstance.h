#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace NightcastMonitor {

// One running application per user. The first launch holds a lock and listens on a local socket in the
// user's runtime folder; a later launch hands its request to that one and ends, so two processes never
// restore, and then overwrite, the same window record. The lock decides even when the socket cannot be
// made or reached: a launch that cannot hand over while the lock is held elsewhere, or that cannot take
// the lock at all, does not start.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // What a later launch may ask for. Anything else that arrives on the socket is dropped.
    enum class Request
    {
        openWindow,
        openOverview,
        openSite, // a chart window on the site whose key comes with the request
    };
    Q_ENUM(Request)

    // Gives the key as the sites spell it when `key` names one of them, else none. The key on the socket
    // is only as good as the process that sent it, and the sites may have changed since it checked.
    using SiteCheck = std::function<std::optional<QString>(const QString& key)>;

    // What a launch turns out to be.
    enum class Launch
    {
        handedOver, // the running instance took the request: end
        first,      // the one instance: go on (errorText() says when later launches cannot reach it)
        refused,    // another instance holds the lock but did not take the request, or no lock could be
                    // taken: do not start, and tell the user errorText()
    };

    // A flood of launches, or of anything else on the socket, opens no more than this many windows a
    // second and holds no more than this many connections: a new connection pushes out the oldest.
    static constexpr int handOversPerSecond = 5;
    static constexpr int maxConnections = 8;

    // `name` names the socket and the lock: "<runtime folder>/<name>.socket" and ".lock".
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString socketPath(const QString& name);
    static QString lockPath(const QString& name);
    // The title of the message that says why a launch was refused.
    static QString refusalTitle();

    // Site requests are carried out only for keys `check` takes, with the key it gives; without one,
    // every site request is dropped.
    void acceptSites(SiteCheck check) { m_siteCheck = std::move(check); }

    // Hands `request` to the running instance, or else takes the lock and listens. `siteKey` goes with
    // Request::openSite.
    Launch start(Request request, const QString& siteKey = {});
    // The line for `request`, without its end. A site key is sent as given: the sender checks it.
    static QString wireText(Request request, const QString& siteKey = {});
    // A request of the form wireText() gives; for a site, the key is well formed but not yet checked
    // against the sites.
    struct Received
    {
        Request request;
        QString siteKey;
    };
    static std::optional<Received> fromWireText(QStringView text);

    // Gives `request` to the instance that is running, waiting at most `timeoutMilliseconds`; true when
    // it took it. False when none is running, including when only a stale socket is left.
    bool handOver(Request request, int timeoutMilliseconds = 5000) const;
    bool handOver(Request request, const QString& siteKey, int timeoutMilliseconds = 5000) const;

    // Takes the lock, held as long as this object; false, with the reason in errorText(), when another
    // process holds it or it cannot be taken.
    bool lock();

    // Starts listening for later launches, removing a socket that no running instance holds any more.
    // False, with the reason in errorText(), when no socket could be made or another instance listens.
    bool listen();
    bool isListening() const;
    QString errorText() const { return m_error; }

signals:
    // `siteKey` is set for Request::openSite only, as the site check gave it.
    void requested(NightcastMonitor::SingleInstance::Request request, const QString& siteKey);

private:
    void accept();
    void read(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    bool mayHandOver();

    QString m_path;
    QString m_lockPath;
    QLocalServer* m_server;
    QString m_error;
    SiteCheck m_siteCheck;
    int m_lock = -1;
    QList<QLocalSocket*> m_connections; // oldest first
    QElapsedTimer m_clock;
    QList<qint64> m_handOvers; // when the requests of the last second were carried out
};

} // namespace NightcastMonitor
