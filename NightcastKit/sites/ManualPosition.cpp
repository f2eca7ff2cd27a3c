/*
 * Reads, checks and writes the fixed observer position as "latitude,longitude" text. The settings
 * row validates through fromText() too, so the form and the ranges are decided in one place.
 */
#include "NightcastKit/sites/ManualPosition.h"

#include "NightcastKit/settings/AppSettings.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastKit::ManualPosition {

std::optional<Position> fromText(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const Position position{parts.at(0).toDouble(&latitudeOk), parts.at(1).toDouble(&longitudeOk)};
    // The comparisons are negated so that NaN, for which every ordering test is false, is refused
    // along with numbers out of range.
    if (!latitudeOk || !longitudeOk || !(std::abs(position.latitude) <= 90) ||
        !(std::abs(position.longitude) <= 180))
        return std::nullopt;
    return position;
}

std::optional<Position> stored(const QSettings& store)
{
    const QString text = AppSettingsTable::manualPosition.read(store);
    // An empty text is the row's default and means that no position was set.
    return text.isEmpty() ? std::nullopt : fromText(text);
}

void store(QSettings& store, const std::optional<Position>& position)
{
    // Removing the key, rather than writing a blank text, returns the setting to its default.
    if (!position) {
        store.remove(AppSettingsTable::manualPosition.key);
        return;
    }
    // Seventeen significant digits give back the same doubles.
    AppSettingsTable::manualPosition.write(store, QString::number(position->latitude, 'g', 17) + u',' +
                                                      QString::number(position->longitude, 'g', 17));
}

} // namespace NightcastKit::ManualPosition
