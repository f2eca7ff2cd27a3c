#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The host application's version as it was built: the project version and the build number compiled
// in. Read at each call; "?" stands for a value the build did not give.
namespace AppVersion {

QString shortVersion();
QString build();

// The localized version line ("about.versionLine" with the short version and the build).
QString display(const std::optional<QLocale>& locale = std::nullopt,
                const std::optional<QString>& shortVersion = std::nullopt,
                const std::optional<QString>& build = std::nullopt);

} // namespace AppVersion
