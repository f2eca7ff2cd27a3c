#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace NightcastMonitorWidget {

// How a later nightcast-widget reaches the running host: a local socket in the user's runtime folder.
// The host lock decides which process is the host; this only carries the one request a later start has,
// to bring the widgets to the front, so that a second start from a launcher is not lost on the user.
class HostChannel : public QObject
{
    Q_OBJECT

public:
    explicit HostChannel(QString path = defaultPath(), QObject* parent = nullptr);
    ~HostChannel() override;

    // "<runtime folder>/nightcast-widget.socket".
    static QString defaultPath();

    // Listens, replacing whatever socket is left at the path: only the holder of the host lock listens,
    // so a socket found there belongs to a host that has ended. False, with the reason, when it cannot.
    bool listen(QString* whyNot = nullptr);

    // Asks the host listening at `path` to raise its widgets, waiting at most `timeoutMilliseconds`;
    // true when it took the request. A peer of another user is not asked.
    static bool askToRaise(const QString& path = defaultPath(), int timeoutMilliseconds = 2000);

signals:
    void raiseRequested();

private:
    void accept();
    void read(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server;
};

} // namespace NightcastMonitorWidget
