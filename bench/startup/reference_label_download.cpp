// The smallest way to download a chart over HTTPS with Qt and show it: QNetworkAccessManager and a QLabel.
// The system roots plus the one certificate in NIGHTCAST_EXTRA_CA are trusted, as the application trusts.
#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QSslConfiguration>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QLabel label;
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
        label.adjustSize();
        reply->deleteLater();
    });
    return app.exec();
}
