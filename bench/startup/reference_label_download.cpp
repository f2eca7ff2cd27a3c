// The smallest way to download a chart over HTTPS with Qt and show it: QNetworkAccessManager and a QLabel.
// The system roots plus the one certificate in NIGHTCAST_EXTRA_CA are trusted, as the application trusts.
// The label is made at the chart's size (given as WxH) before it is shown, as a QLabel showing the file
// from disk is, so the chart's arrival costs one repaint and no resize.
#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QStringList size = QString::fromLocal8Bit(argv[2]).split(u'x');
    if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0)
        return 2;
    QLabel label;
    label.resize(size[0].toInt(), size[1].toInt());
    label.show();

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromLocal8Bit(argv[1])));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(qEnvironmentVariable("NIGHTCAST_EXTRA_CA"));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, &label, [reply, &label] {
        QPixmap chart;
        chart.loadFromData(reply->readAll());
        label.setPixmap(chart);
        reply->deleteLater();
    });
    return app.exec();
}
