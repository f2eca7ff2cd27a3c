#include "NightcastKit/sites/ManualPosition.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastKit::ManualPosition {

std::optional<Position> stored(const QSettings& store)
{
    const QVariant value = store.value(storageKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QStringList parts = value.toString().split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const Position position{parts.at(0).toDouble(&latitudeOk), parts.at(1).toDouble(&longitudeOk)};
    if (!latitudeOk || !longitudeOk || !(std::abs(position.latitude) <= 90) ||
        !(std::abs(position.longitude) <= 180))
        return std::nullopt;
    return position;
}

void store(QSettings& store, const std::optional<Position>& position)
{
    if (!position) {
        store.remove(storageKey);
        return;
    }
    // Seventeen significant digits give back the same doubles.
    store.setValue(storageKey, QString::number(position->latitude, 'g', 17) + u',' +
                                   QString::number(position->longitude, 'g', 17));
}

} // namespace NightcastKit::ManualPosition
