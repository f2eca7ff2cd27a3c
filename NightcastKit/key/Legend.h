#pragma once

#include "NightcastKit/key/Units.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace NightcastKit {

// One coloured cell of the colour key: its label and its colour as six hexadecimal digits (RRGGBB).
struct LegendSwatch
{
    struct Rgb
    {
        double red = 0;
        double green = 0;
        double blue = 0;

        friend bool operator==(const Rgb&, const Rgb&) = default;
    };

    QString label;
    QString hex;

    // Identity within a section: hex, "-", label.
    QString id() const;
    // Black when hex is not a plain base-16 number (optional leading "+") that fits in 32 bits.
    Rgb rgb() const;
    // Whether the label is drawn in black rather than white on this colour.
    bool prefersDarkText() const;

    friend bool operator==(const LegendSwatch&, const LegendSwatch&) = default;
};

size_t qHash(const LegendSwatch& swatch, size_t seed = 0) noexcept;

// One row of the colour key: a title and its swatches, left to right.
struct LegendSection
{
    QString title;
    QList<LegendSwatch> swatches;

    QString id() const { return title; }

    friend bool operator==(const LegendSection&, const LegendSection&) = default;
};

size_t qHash(const LegendSection& section, size_t seed = 0) noexcept;

namespace Legend {

// The key's six rows in their fixed order: Cloud Cover, Transparency, Seeing, Wind, Humidity, Temperature.
// Only Wind and Temperature depend on the units.
QList<LegendSection> sections(Units units);

} // namespace Legend

} // namespace NightcastKit
