#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace LibraryInfo {

inline constexpr QStringView name = u"OwlcrestLib";
inline constexpr QStringView version = u"1.00";
inline constexpr QStringView build = u"23";

// The localized library line ("about.libraryVersion" with the name, version and build).
QString aboutLine(const std::optional<QLocale>& locale = std::nullopt);

} // namespace LibraryInfo
