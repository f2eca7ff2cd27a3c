/*
 * Converts the chart size and the manual position between their stored form and typed values, for
 * the rows of the settings table; a value that breaks its rule gives none.
 */
#include "NightcastKit/settings/AppSettings.h"

#include "NightcastKit/sites/ManualPosition.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastKit::AppSettingsTable {

std::optional<QSizeF> parseChartSize(const QVariant& stored)
{
    const auto text = NightcastSupport::storedText(stored);
    if (!text)
        return std::nullopt;
    // Only the numbers count, not the braces or comma: "{1242, 292}" gives 1242 and 292, and
    // further numbers are ignored. Exponents must match, as QString::number() writes 1234567 as
    // "1.23457e+06".
    static const QRegularExpression number(uR"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"_s);
    double values[2] = {0, 0};
    int found = 0;
    for (auto it = number.globalMatch(*text); it.hasNext() && found < 2;)
        values[found++] = it.next().captured().toDouble();
    if (found < 2 || !std::isfinite(values[0]) || !std::isfinite(values[1]) || values[0] <= 0 ||
        values[1] <= 0)
        return std::nullopt;
    return QSizeF(values[0], values[1]);
}

QVariant chartSizeToStored(const QSizeF& size)
{
    return QString(u"{"_s + QString::number(size.width()) + u", "_s + QString::number(size.height()) +
                   u"}"_s);
}

std::optional<QString> parseManualPosition(const QVariant& stored)
{
    const auto text = NightcastSupport::storedText(stored);
    // Range checks stay in ManualPosition; the text itself is passed on unchanged.
    if (!text || !ManualPosition::fromText(*text))
        return std::nullopt;
    return text;
}

} // namespace NightcastKit::AppSettingsTable
