#pragma once

#include <QtGlobal>

namespace NightcastKit {

// The colour key's fixed measures, in logical pixels. Windows and composition reserve `height` below a
// chart before the key is drawn.
namespace LegendLayout {

// The width chart and key were designed for.
inline constexpr qreal designWidth = 1242;
inline constexpr int rows = 6;
inline constexpr qreal rowHeight = 28;
inline constexpr qreal rowSpacing = 4;
inline constexpr qreal verticalPadding = 12;
inline constexpr qreal height = rows * rowHeight + (rows - 1) * rowSpacing + 2 * verticalPadding;
static_assert(height == 212);

// Measures of the drawing inside the panel.
inline constexpr qreal horizontalPadding = 12;
inline constexpr qreal titleWidth = 92;
inline constexpr qreal columnSpacing = 8;
inline constexpr qreal swatchSpacing = 1;
inline constexpr qreal swatchPadding = 2;
inline constexpr qreal titleFontSize = 12;
inline constexpr qreal labelFontSize = 9;
// A label shrinks to this fraction of its size before it is cut.
inline constexpr qreal minimumLabelScale = 0.6;
inline constexpr int maximumLabelLines = 2;

} // namespace LegendLayout

} // namespace NightcastKit
