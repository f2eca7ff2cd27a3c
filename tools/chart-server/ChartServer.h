#pragma once

#include "tools/chart-server/FaultTable.h"
#include "tools/chart-server/ForecastChart.h"
#include "tools/chart-server/HttpAnswer.h"

#include <QAbstractHttpServer>
#include <QCache>
#include <QSize>
#include <memory>

namespace NightcastChartServer {

// The local stand-in for the chart service and the maker's product site:
//   GET /csk/getcsk.php?id=KEY&t=SLOT             a PNG chart of a made-up forecast (t defaults to now)
//   GET /c/KEYkey.html?t=SLOT                     a small details page
//   GET /larkspur/owlcrest/<slug>/version.txt     the version text given at start
// Every request is reported through requestLogged() when it arrives, as
// "<UTC time> <method> <path?query> <status>", where the status is "dropped" for a connection that will
// be closed without an answer.
class ChartServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Options
    {
        QSize chartSize = defaultChartSize;
        QByteArray versionText = "version: 1.0.0\nbuild: 1\n";
        QString faultsPath; // none when empty
    };

    explicit ChartServer(Options options, QObject* parent = nullptr);
    ~ChartServer() override;

signals:
    void requestLogged(const QString& line);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    HttpAnswer chartAnswer(const QString& key, qint64 slot);
    HttpAnswer faultyChartAnswer(const QString& key, qint64 slot, const Fault& fault);
    HttpAnswer detailsAnswer(const QString& key, qint64 slot);
    QByteArray chart(const QString& key, qint64 slot);
    void log(const QByteArray& method, const QString& target, const QString& outcome);

    Options m_options;
    std::unique_ptr<FaultFile> m_faults;
    QString m_loggedProblem;
    QCache<QString, QByteArray> m_charts;
};

// The size of an "oversized" fault's body.
inline constexpr qsizetype oversizedBytes = 17 * 1024 * 1024;

// A PNG whose header declares `size` pixels while its data holds only a few empty rows: enough for a
// reader to learn the size and refuse it.
QByteArray pngDeclaring(QSize size);

// A complete PNG of `size` black pixels, compressed to little more than its header.
QByteArray blackPng(QSize size);

} // namespace NightcastChartServer
