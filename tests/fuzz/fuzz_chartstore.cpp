// The chart store's entries, from any file under an entry's name: reading never hands back more than the
// store's bounds or an image that did not decode, and a chart written over whatever was there reads back.
#include "NightcastKit/chart/ChartStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace NightcastKit;

namespace {

const QByteArray& smallPng()
{
    static const QByteArray png = [] {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NightcastFuzz::ensureApplication();
    static QTemporaryDir root;
    static int run = 0;
    // A folder of its own each time: the store remembers per file what this process wrote last.
    const QString directory = root.filePath(QString::number(++run));
    QDir().mkpath(directory);

    // The first line is the site key, the rest the entry's bytes.
    QByteArray input = NightcastFuzz::bytes(data, size);
    const QString key = QString::fromUtf8(NightcastFuzz::takeLine(input)).left(200);
    {
        QFile file(QDir(directory).filePath(ChartStore::fileName(key)));
        if (file.open(QIODevice::WriteOnly))
            file.write(input);
    }

    const ChartStoreLimits limits{8, 1024 * 1024, 256 * 1024};
    ChartStore store(directory, limits);
    if (const auto stored = store.read(key)) {
        FUZZ_CHECK(!stored->chart.data.isEmpty());
        FUZZ_CHECK(stored->chart.data.size() <= limits.maxEntryBytes);
        FUZZ_CHECK(stored->chart.fetchedAt.isValid());
        FUZZ_CHECK(!stored->image.isNull());
    }

    const ChartImage chart{smallPng(), QDateTime::fromMSecsSinceEpoch(1700000000000 + run, Qt::UTC)};
    FUZZ_CHECK(store.write(key, chart));
    const auto back = store.read(key);
    FUZZ_CHECK(back && back->chart.data == chart.data && back->chart.fetchedAt == chart.fetchedAt);

    QDir(directory).removeRecursively();
    return 0;
}
