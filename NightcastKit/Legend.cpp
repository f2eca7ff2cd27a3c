/*
 * Builds the chart's color key: titled sections of swatches, each a label with a color in hex.
 * Four sections are fixed tables made on first use, while wind and temperature are assembled on
 * each call because their labels depend on the units and their colors do not. Labels and colors
 * are joined by position, so the order of those lists carries the meaning. A swatch parses its hex
 * text when asked for its RGB fractions, and picks dark or light text from them.
 */
#include "NightcastKit/Legend.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

// Accepts exactly what an unsigned 32-bit base-16 reading accepts: an optional "+" and at least one digit.
std::optional<std::uint32_t> parseHex(const QString& text)
{
    QStringView digits(text);
    // Only one sign is dropped: a lone "+" leaves nothing and fails below, and in "++1" the second
    // sign fails as a digit.
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        std::uint64_t digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
        // Checked after every digit, so the 64-bit value can't wrap: from at most 0xFFFFFFFF one
        // more digit gives at most 0xFFFFFFFFF. Leading zeros cost nothing, so the length of the
        // text is not limited.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Joins the lists by index and stops at the shorter one, so an entry without a partner is dropped
// without any sign. Callers keep both lists the same length.
QList<LegendSwatch> pair(const QList<QString>& labels, const QList<QString>& hexes)
{
    QList<LegendSwatch> swatches;
    const qsizetype count = std::min(labels.size(), hexes.size());
    swatches.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        swatches.append({labels[i], hexes[i]});
    return swatches;
}

const LegendSection& cloudCover()
{
    static const LegendSection section{u"Cloud Cover"_s,
                                       {
                                           {u"Overcast"_s, u"FBFBFB"_s},
                                           {u"90% covered"_s, u"EAEAEA"_s},
                                           {u"80% covered"_s, u"C2C2C2"_s},
                                           {u"70% covered"_s, u"AEEEEE"_s},
                                           {u"60% covered"_s, u"9ADADA"_s},
                                           {u"50% covered"_s, u"77B7F7"_s},
                                           {u"40% covered"_s, u"63A3E3"_s},
                                           {u"30% covered"_s, u"4F8FCF"_s},
                                           {u"20% covered"_s, u"2767A7"_s},
                                           {u"10% covered"_s, u"135393"_s},
                                           {u"Clear"_s, u"003F7F"_s},
                                       }};
    return section;
}

const LegendSection& transparency()
{
    static const LegendSection section{u"Transparency"_s,
                                       {
                                           {u"Poor"_s, u"C7C7C7"_s},
                                           {u"Below Average"_s, u"95D5D5"_s},
                                           {u"Average"_s, u"63A3E3"_s},
                                           {u"Above Average"_s, u"2C6CAC"_s},
                                           {u"Transparent"_s, u"003F7F"_s},
                                       }};
    return section;
}

const LegendSection& seeing()
{
    static const LegendSection section{u"Seeing"_s,
                                       {
                                           {u"Bad 1/5"_s, u"C7C7C7"_s},
                                           {u"Poor 2/5"_s, u"95D5D5"_s},
                                           {u"Average 3/5"_s, u"63A3E3"_s},
                                           {u"Good 4/5"_s, u"2C6CAC"_s},
                                           {u"Excellent 5/5"_s, u"003F7F"_s},
                                       }};
    return section;
}

const LegendSection& humidity()
{
    static const LegendSection section{u"Humidity"_s,
                                       {
                                           {u"<25%"_s, u"08035D"_s},
                                           {u"25% to 30%"_s, u"0D4D8D"_s},
                                           {u"30% to 35%"_s, u"3070B0"_s},
                                           {u"35% to 40%"_s, u"4E8ECE"_s},
                                           {u"40% to 45%"_s, u"71B1F1"_s},
                                           {u"45% to 50%"_s, u"80C0C0"_s},
                                           {u"50% to 55%"_s, u"09FEED"_s},
                                           {u"55% to 60%"_s, u"55FAAD"_s},
                                           {u"60% to 65%"_s, u"94FE6A"_s},
                                           {u"65% to 70%"_s, u"EAFB16"_s},
                                           {u"70% to 75%"_s, u"FEC600"_s},
                                           {u"75% to 80%"_s, u"FC8602"_s},
                                           {u"80% to 85%"_s, u"FE3401"_s},
                                           {u"85% to 90%"_s, u"EA0000"_s},
                                           {u"90% to 95%"_s, u"B70000"_s},
                                           {u"95% to 100%"_s, u"E10000"_s},
                                       }};
    return section;
}

// Both label lists run from the strongest wind to the weakest and have as many entries as the
// colors, since one color list serves both: ">72 km/h" and ">45 mph" each take F9F9F9. A band
// added to one list needs its partner in the other two.
LegendSection wind(Units units)
{
    // Two fixed lists of published bands; converting one into the other would not give these numbers.
    static const QList<QString> metric{u">72 km/h"_s,      u"46 to 72 km/h"_s, u"28 to 45 km/h"_s,
                                       u"19 to 27 km/h"_s, u"9 to 18 km/h"_s,  u"0 to 8 km/h"_s};
    static const QList<QString> imperial{u">45 mph"_s,      u"29 to 45 mph"_s, u"17 to 28 mph"_s,
                                         u"12 to 16 mph"_s, u"6 to 11 mph"_s,  u"0 to 5 mph"_s};
    static const QList<QString> hexes{u"F9F9F9"_s, u"C7C7C7"_s, u"95D5D5"_s,
                                      u"63A3E3"_s, u"2C6CAC"_s, u"003F7F"_s};
    return {u"Wind"_s, pair(units == Units::metric ? metric : imperial, hexes)};
}

QString temperatureText(int celsius, Units units)
{
    if (units == Units::metric)
        return QString::number(celsius) + u"\u00B0C"_s;
    // Multiplying before dividing keeps multiples of 5 exact in integers: -40 gives -360 / 5 + 32
    // = -40, and 45 gives 113. Any other value would lose its fraction.
    return QString::number(celsius * 9 / 5 + 32) + u"\u00B0F"_s;
}

LegendSection temperature(Units units)
{
    static const QList<QString> hexes{u"FC00FC"_s, u"000085"_s, u"0000B2"_s, u"0000EC"_s, u"0034FE"_s,
                                      u"0089FE"_s, u"00D4FE"_s, u"1EFEDE"_s, u"FBFBFB"_s, u"5EFE9E"_s,
                                      u"A2FE5A"_s, u"FEDE00"_s, u"FE9E00"_s, u"FE5A00"_s, u"FE1E00"_s,
                                      u"E20000"_s, u"A90000"_s, u"7E0000"_s, u"C6C6C6"_s};
    QList<QString> boundaries;
    // The steps from -40 to 45 make 18 boundaries, hence 17 ranges plus the two open ends: 19
    // labels for the 19 colors. Changing a limit or the step shifts every later color unless the
    // color list changes too. For example, index 8 is "-5°C to 0°C", or "23°F to 32°F", and takes
    // FBFBFB.
    for (int celsius = -40; celsius <= 45; celsius += 5)
        boundaries.append(temperatureText(celsius, units));

    QList<QString> labels;
    labels.reserve(boundaries.size() + 1);
    labels.append(u"< "_s + boundaries.first());
    for (qsizetype i = 0; i + 1 < boundaries.size(); ++i)
        labels.append(boundaries[i] + u" to "_s + boundaries[i + 1]);
    labels.append(u"> "_s + boundaries.last());
    return {u"Temperature"_s, pair(labels, hexes)};
}

} // namespace

// Neither part is enough alone, because sections share colors: 63A3E3 stands for "40% covered" in
// one and "Average" in another.
QString LegendSwatch::id() const
{
    return hex + u'-' + label;
}

// Text that is not hex reads as black. Only the low 24 bits count, so 63A3E3 gives 99, 163 and 227
// over 255, about 0.39, 0.64 and 0.89.
LegendSwatch::Rgb LegendSwatch::rgb() const
{
    const std::uint32_t value = parseHex(hex).value_or(0);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// Weighs the channels by how bright they look, green most. 63A3E3 comes to about 0.59 and gets
// dark text; 2C6CAC comes to about 0.38 and does not.
bool LegendSwatch::prefersDarkText() const
{
    const Rgb c = rgb();
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 0.55;
}

// Hashes the hex text as written, so the same color in upper and lower case counts as two
// different inputs.
size_t qHash(const LegendSwatch& swatch, size_t seed) noexcept
{
    return qHashMulti(seed, swatch.label, swatch.hex);
}

// The range hash runs each swatch through the overload above and depends on their order.
size_t qHash(const LegendSection& section, size_t seed) noexcept
{
    return qHashMulti(seed, section.title, qHashRange(section.swatches.cbegin(), section.swatches.cend()));
}

// The list order here is the order callers receive. The fixed sections are copied out of their
// statics, which is cheap because Qt strings and lists share their data until one is changed.
QList<LegendSection> Legend::sections(Units units)
{
    return {cloudCover(), transparency(), seeing(), wind(units), humidity(), temperature(units)};
}

} // namespace NightcastKit
