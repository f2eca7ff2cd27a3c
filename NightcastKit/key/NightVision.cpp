#include "NightcastKit/key/NightVision.h"

namespace NightcastKit::NightVision {

QRgb redForLuminance(QRgb colour)
{
    // Integer weights of 0.299, 0.587 and 0.114 over 1000, rounded: white stays full red.
    const int luminance = (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour) + 500) / 1000;
    return qRgba(luminance, 0, 0, qAlpha(colour));
}

QColor redForLuminance(const QColor& colour)
{
    return QColor::fromRgba(redForLuminance(colour.rgba()));
}

QImage toRed(const QImage& image)
{
    if (image.isNull())
        return image;
    // Unpremultiplied pixels keep the luminance of translucent edges right; the result is converted back.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = redForLuminance(line[x]);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool isRedOnly(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qGreen(line[x]) > greenBlueThreshold || qBlue(line[x]) > greenBlueThreshold)
                return false;
        }
    }
    return true;
}

} // namespace NightcastKit::NightVision
