// Writes one site's entry in a chart store over and over, alternating two charts, so a test can run it
// beside another writer and check that a reader never meets a torn entry.
//   chart_store_writer DIRECTORY KEY COUNT
#include "NightcastKit/chart/ChartStore.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    NightcastKit::ChartStore store(arguments[1]);
    QList<QByteArray> charts;
    for (const QSize size : {QSize(320, 80), QSize(640, 160)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        charts.append(buffer.data());
    }
    const int count = arguments[3].toInt();
    const QDateTime base = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        if (!store.write(arguments[2], {charts[i % 2], base.addMSecs(i)}))
            return 1;
    }
    return 0;
}
