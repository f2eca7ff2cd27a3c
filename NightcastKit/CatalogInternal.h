#pragma once

// Inside NightcastKit only: the simdjson decoder behind Catalog::decode, built with
// NIGHTCAST_CATALOG_SIMDJSON.

#include "NightcastKit/Catalog.h"

#include <QByteArray>
#include <optional>

namespace NightcastKit {

// The catalog when simdjson read the text and QJsonDocument would read it the same way; none whenever
// QJsonDocument might differ or refuse, which then decides and describes the fault.
std::optional<Catalog> decodeWithSimdjson(const QByteArray& json);

} // namespace NightcastKit
