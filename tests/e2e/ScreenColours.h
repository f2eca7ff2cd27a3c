#pragma once

#include <QHash>
#include <QImage>

namespace NightcastTest {

// The colours that each cover at least 1 % of an image, with their pixel counts.
QHash<QRgb, int> mainColours(const QImage& image);

// Every one of `colours` shows in `screen` in at least 1/`share` of its amount: a window draws the chart,
// not a placeholder, even somewhat smaller than its pixels.
bool showsColours(const QImage& screen, const QHash<QRgb, int>& colours, int share = 4);

} // namespace NightcastTest
