#pragma once

#include <QColor>
#include <QImage>
#include <optional>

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

// The least difference of red between neighbouring entries of one row of the colour key. By luminance
// alone some neighbours would fall on the same red (60% to 65% and 70% to 75% humidity) and a row would
// not run one way (70% covered brighter than 80%).
inline constexpr int keyStep = 8;

// The red of a colour of the colour key: within each row, entries keep the order of their luminance from
// the row's first entry to its last, at least keyStep apart, as near to their luminance as that allows.
// A colour several rows share has one red. None for a colour that is not the key's.
std::optional<int> keyRed(QRgb colour);

// An opaque key colour becomes its keyRed, so the chart's cells read as the key's in red; any other
// colour becomes the red of its luminance. Alpha kept.
QRgb redFor(QRgb colour);

// The image with every pixel mapped by redFor, in ARGB32 premultiplied; its device pixel ratio is
// kept. A null image stays null.
QImage toRed(const QImage& image);

// Whether every pixel's green and blue stay at or below greenBlueThreshold.
bool isRedOnly(const QImage& image);

} // namespace NightVision

} // namespace NightcastKit
