/*
 * Builds the rows of the colour key as titles with labelled colours, and works out each colour's
 * components and the text shade that suits it. Colours sit in fixed lists, while labels are
 * translated and their numbers formatted on every call, so a rebuilt key follows the current
 * language and locale. Wind and temperature make their labels separately and join them to the
 * colours by position, so the order and length of both lists must agree.
 */
#include "NightcastKit/key/Legend.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

// Gives the free functions below a tr() under the context NightcastKit::Legend. Translations are
// looked up by that context, so renaming it would detach the existing ones.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::Legend)
};

} // namespace

namespace {

// Accepts exactly what an unsigned 32-bit base-16 reading accepts: an optional "+" and at least one digit.
std::optional<std::uint32_t> parseHex(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Wider than the result so that overflow can be seen: the value is at most 0xFFFFFFFF before
    // each step, and sixteen times that plus 15 still fits. The limit is on the value, not the
    // digit count, so "000000001" reads as 1 while "100000000" is refused.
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
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Joins by position and stops at the shorter list. A label without a colour, or a colour without a
// label, is dropped silently, so a band added to one list needs its partner in the other.
QList<LegendSwatch> pair(const QList<QString>& labels, const QList<QString>& hexes)
{
    QList<LegendSwatch> swatches;
    const qsizetype count = std::min(labels.size(), hexes.size());
    swatches.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        swatches.append({labels[i], hexes[i]});
    return swatches;
}

QString number(int value)
{
    // A default-constructed QLocale is the application's default locale at the time of the call.
    return QLocale().toString(value);
}

QString percentCovered(int percent)
{
    return Texts::tr("%1% covered").arg(number(percent));
}

LegendSection cloudCover()
{
    return {Texts::tr("Cloud Cover"),
            {
                {Texts::tr("Overcast"), u"FBFBFB"_s},
                {percentCovered(90), u"EAEAEA"_s},
                {percentCovered(80), u"C2C2C2"_s},
                {percentCovered(70), u"AEEEEE"_s},
                {percentCovered(60), u"9ADADA"_s},
                {percentCovered(50), u"77B7F7"_s},
                {percentCovered(40), u"63A3E3"_s},
                {percentCovered(30), u"4F8FCF"_s},
                {percentCovered(20), u"2767A7"_s},
                {percentCovered(10), u"135393"_s},
                {Texts::tr("Clear"), u"003F7F"_s},
            }};
}

LegendSection transparency()
{
    return {Texts::tr("Transparency"),
            {
                {Texts::tr("Poor"), u"C7C7C7"_s},
                {Texts::tr("Below Average"), u"95D5D5"_s},
                {Texts::tr("Average"), u"63A3E3"_s},
                {Texts::tr("Above Average"), u"2C6CAC"_s},
                {Texts::tr("Transparent"), u"003F7F"_s},
            }};
}

LegendSection seeing()
{
    // Passing the three values to one arg() call substitutes them in a single pass, so a percent
    // sign in a translated name is not taken for a place marker. The fourth grade reads "Good 4/5"
    // in English.
    const auto grade = [](const QString& name, int grade) {
        return Texts::tr("%1 %2/%3").arg(name, number(grade), number(5));
    };
    return {Texts::tr("Seeing"),
            {
                {grade(Texts::tr("Bad"), 1), u"C7C7C7"_s},
                {grade(Texts::tr("Poor"), 2), u"95D5D5"_s},
                {grade(Texts::tr("Average"), 3), u"63A3E3"_s},
                {grade(Texts::tr("Good"), 4), u"2C6CAC"_s},
                {grade(Texts::tr("Excellent"), 5), u"003F7F"_s},
            }};
}

// An open first band, then one band of five points per colour. The fifteen colours run from "25%
// to 30%" up to "95% to 100%", so adding or removing one moves the end of the scale away from 100.
LegendSection humidity()
{
    static const QList<QString> hexes{u"0D4D8D"_s, u"3070B0"_s, u"4E8ECE"_s, u"71B1F1"_s, u"80C0C0"_s,
                                      u"09FEED"_s, u"55FAAD"_s, u"94FE6A"_s, u"EAFB16"_s, u"FEC600"_s,
                                      u"FC8602"_s, u"FE3401"_s, u"EA0000"_s, u"B70000"_s, u"E10000"_s};
    // Not static, unlike the colours: a static list would keep the language of the first call.
    QList<LegendSwatch> swatches{{Texts::tr("<%1%").arg(number(25)), u"08035D"_s}};
    int from = 25;
    for (const QString& hex : hexes) {
        swatches.append({Texts::tr("%1% to %2%").arg(number(from), number(from + 5)), hex});
        from += 5;
    }
    return {Texts::tr("Humidity"), swatches};
}

LegendSection wind(Units units)
{
    // Two fixed lists of published bands; converting one into the other would not give these numbers.
    struct Band
    {
        int from;
        int to;
    };
    // Strongest wind first, in the order of the colours. An upper bound of 0 marks the band
    // without an upper end, so {72, 0} becomes ">72 km/h" and {28, 45} becomes "28 to 45 km/h".
    static const QList<Band> metric{{72, 0}, {46, 72}, {28, 45}, {19, 27}, {9, 18}, {0, 8}};
    static const QList<Band> imperial{{45, 0}, {29, 45}, {17, 28}, {12, 16}, {6, 11}, {0, 5}};
    static const QList<QString> hexes{u"F9F9F9"_s, u"C7C7C7"_s, u"95D5D5"_s,
                                      u"63A3E3"_s, u"2C6CAC"_s, u"003F7F"_s};
    const bool isMetric = units == Units::metric;
    QList<QString> labels;
    for (const Band& band : isMetric ? metric : imperial) {
        if (band.to == 0)
            labels.append((isMetric ? Texts::tr(">%1 km/h") : Texts::tr(">%1 mph")).arg(number(band.from)));
        else
            labels.append((isMetric ? Texts::tr("%1 to %2 km/h") : Texts::tr("%1 to %2 mph"))
                              .arg(number(band.from), number(band.to)));
    }
    return {Texts::tr("Wind"), pair(labels, hexes)};
}

QString temperatureText(int celsius, Units units)
{
    if (units == Units::metric)
        return Texts::tr("%1°C").arg(number(celsius));
    // Multiplying before dividing keeps integer arithmetic exact for multiples of 5, the only
    // values the temperature row passes: -40 gives -40, 5 gives 41 and 45 gives 113. Other values
    // would lose their fraction.
    return Texts::tr("%1°F").arg(number(celsius * 9 / 5 + 32));
}

LegendSection temperature(Units units)
{
    static const QList<QString> hexes{u"FC00FC"_s, u"000085"_s, u"0000B2"_s, u"0000EC"_s, u"0034FE"_s,
                                      u"0089FE"_s, u"00D4FE"_s, u"1EFEDE"_s, u"FBFBFB"_s, u"5EFE9E"_s,
                                      u"A2FE5A"_s, u"FEDE00"_s, u"FE9E00"_s, u"FE5A00"_s, u"FE1E00"_s,
                                      u"E20000"_s, u"A90000"_s, u"7E0000"_s, u"C6C6C6"_s};
    QList<QString> boundaries;
    // Steps in Celsius for both units, so a colour means the same temperature in either. From -40
    // to 45 this makes 18 boundaries.
    for (int celsius = -40; celsius <= 45; celsius += 5)
        boundaries.append(temperatureText(celsius, units));

    // The 18 boundaries enclose 17 bands, and the open band at each end makes 19 labels, one per
    // colour. The ninth, "-5°C to 0°C", therefore takes FBFBFB. Changing the range or the step
    // changes this count, and the colours must follow.
    QList<QString> labels;
    labels.reserve(boundaries.size() + 1);
    labels.append(Texts::tr("< %1").arg(boundaries.first()));
    for (qsizetype i = 0; i + 1 < boundaries.size(); ++i)
        labels.append(Texts::tr("%1 to %2").arg(boundaries[i], boundaries[i + 1]));
    labels.append(Texts::tr("> %1").arg(boundaries.last()));
    return {Texts::tr("Temperature"), pair(labels, hexes)};
}

} // namespace

QString LegendSwatch::id() const
{
    return hex + u'-' + label;
}

LegendSwatch::Rgb LegendSwatch::rgb() const
{
    // Only the low 24 bits are used, so digits above the last six do not alter the colour. 2C6CAC
    // gives 44, 108 and 172, or about 0.17, 0.42 and 0.67.
    const std::uint32_t value = parseHex(hex).value_or(0);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

bool LegendSwatch::prefersDarkText() const
{
    const Rgb c = rgb();
    // Weighted brightness, with green counting most and blue least. 63A3E3 comes to about 0.59 and
    // gets black text; 2C6CAC comes to about 0.38 and gets white.
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue > 0.55;
}

size_t qHash(const LegendSwatch& swatch, size_t seed) noexcept
{
    // Covers the same two fields as the defaulted comparison, so equal swatches hash alike; a
    // field added to the struct belongs here too.
    return qHashMulti(seed, swatch.label, swatch.hex);
}

size_t qHash(const LegendSection& section, size_t seed) noexcept
{
    // Hashes the swatches in order, as the list comparison does, so the same swatches in another
    // order are a different section.
    return qHashMulti(seed, section.title, qHashRange(section.swatches.cbegin(), section.swatches.cend()));
}

QList<LegendSection> Legend::sections(Units units)
{
    // LegendLayout computes the key's reserved height from its own row count, also six, so a row
    // added or removed here must be matched there.
    return {cloudCover(), transparency(), seeing(), wind(units), humidity(), temperature(units)};
}

} // namespace NightcastKit
