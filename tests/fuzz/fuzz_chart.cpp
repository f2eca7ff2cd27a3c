// A chart answer from first byte to last: the service's checks, decoding as the windows decode, then
// composition for the widget and both copies, all on whatever the server might send.
//
// Input: a status byte, a content-type line ("\x01" alone: no header), a layout byte, two canvas
// bytes, then the body.
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/chart/ChartService.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <array>

using namespace NightcastKit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NightcastFuzz::ensureApplication();
    QByteArray input = NightcastFuzz::bytes(data, size);
    constexpr std::array<int, 6> statuses{200, 200, 200, 404, 503, -1};
    const int status = statuses[NightcastFuzz::takeByte(input) % statuses.size()];
    const QByteArray typeLine = NightcastFuzz::takeLine(input);
    const std::optional<QString> contentType =
        typeLine == "\x01" ? std::nullopt : std::optional<QString>(QString::fromLatin1(typeLine));
    const std::uint8_t layout = NightcastFuzz::takeByte(input);
    const QSizeF canvas(1 + NightcastFuzz::takeByte(input) * 4, 1 + NightcastFuzz::takeByte(input) * 2);
    constexpr qint64 limit = 1024 * 1024;

    std::optional<ChartImage> chart;
    try {
        chart = ChartService::accept(status < 0 ? std::nullopt : std::optional<int>(status), contentType,
                                     input, limit);
    } catch (const ChartError& error) {
        FUZZ_CHECK(!error.description().isEmpty());
        return 0;
    }
    FUZZ_CHECK(status == 200 && !chart->data.isEmpty() && chart->data.size() <= limit);

    QBuffer buffer(&chart->data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return 0;
    image.setDevicePixelRatio(1.0);

    const Units units = layout & 1 ? Units::metric : Units::imperial;
    const bool showKey = layout & 2;
    const qreal scale = layout & 4 ? 2.0 : 1.0;
    if (const auto composed =
            ChartComposer::compose(image, units, showKey, canvas, scale, ChartComposer::Interpolation::high))
        FUZZ_CHECK(qint64(composed->sizeInBytes()) <= ChartComposer::maxImageBytes);
    FUZZ_CHECK(ChartCopy::image(image, units, false).has_value());
    if (const auto copy = ChartCopy::image(image, units, true))
        FUZZ_CHECK(qint64(copy->sizeInBytes()) <= ChartComposer::maxImageBytes);
    return 0;
}
