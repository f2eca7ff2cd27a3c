#pragma once

#include <QSettings>
#include <optional>

namespace NightcastKit::ManualPosition {

// A fixed position that "Use My Location" takes instead of asking the location service, for machines
// that have none or observers who know where they stand. Kept in the application's own store as
// "<latitude>,<longitude>" in decimal degrees (AppSettingsTable::manualPosition).

struct Position
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// None when the text is not two numbers in range.
std::optional<Position> fromText(const QString& text);
// None when nothing is stored, or the text is not two numbers in range.
std::optional<Position> stored(const QSettings& store);
// Stores the position, or removes it (none): the location service answers again.
void store(QSettings& store, const std::optional<Position>& position);

} // namespace NightcastKit::ManualPosition
