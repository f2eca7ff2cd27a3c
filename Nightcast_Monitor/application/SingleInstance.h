#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace NightcastMonitor {

// One running application per user. The first launch listens on a local socket in the user's runtime
// folder; a later launch hands its request to that one and ends, so two processes never restore, and
// then overwrite, the same window record.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // What a later launch may ask for. Anything else that arrives on the socket is dropped.
    enum class Request
    {
        openWindow,
        openOverview,
    };
    Q_ENUM(Request)

    // `name` names the socket: "<runtime folder>/<name>.socket".
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString socketPath(const QString& name);
    static QString wireText(Request request);
    static std::optional<Request> fromWireText(QStringView text);

    // Gives `request` to the instance that is running, waiting at most `timeoutMilliseconds`; true when
    // it took it. False when none is running, including when only a stale socket is left.
    bool handOver(Request request, int timeoutMilliseconds = 5000) const;

    // Starts listening for later launches, removing a socket that no running instance holds any more.
    // False, with the reason in errorText(), when no socket could be made or another instance listens.
    bool listen();
    bool isListening() const;
    QString errorText() const { return m_error; }

signals:
    void requested(NightcastMonitor::SingleInstance::Request request);

private:
    void accept();
    void read(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server;
    QString m_error;
};

} // namespace NightcastMonitor
