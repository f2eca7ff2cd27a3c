#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace NightcastKit::ResourceBundle {

// The folders a resource bundle is looked for in, in order: the installed data folder beside the
// executable (<bin>/../share/nightcast-monitor), the build tree's data folder compiled into this library,
// and the executable's own folder.
QStringList searchPlaces();

// The path of the first folder named `bundleName` under one of `places`, or none.
std::optional<QString> locate(const QString& bundleName, const QStringList& places = searchPlaces());

} // namespace NightcastKit::ResourceBundle
