#pragma once

#include <QColor>
#include <QImage>

namespace NightcastKit {

// Night vision turns everything into deep red on black, so eyes adapted to the dark stay adapted. Images
// keep their light and dark: a colour's luminance becomes the strength of its red.
namespace NightVision {

// The most green or blue a pixel may carry in night vision; what is drawn here carries none, the margin
// is for a style's own anti-aliasing.
inline constexpr int greenBlueThreshold = 8;

// Pure red of the colour's luminance (Rec. 601 weights), alpha kept.
QRgb redForLuminance(QRgb colour);
QColor redForLuminance(const QColor& colour);

// The image with every pixel mapped by redForLuminance, in ARGB32 premultiplied; its device pixel ratio
// is kept. A null image stays null.
QImage toRed(const QImage& image);

// Whether every pixel's green and blue stay at or below greenBlueThreshold.
bool isRedOnly(const QImage& image);

} // namespace NightVision

} // namespace NightcastKit
