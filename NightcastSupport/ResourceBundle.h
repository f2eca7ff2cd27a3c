#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace NightcastSupport::ResourceBundle {

// The name of the programs' data folder, under <prefix>/share and under each XDG data folder.
QString dataFolderName();

// The folders a resource bundle is looked for in, in order: the installed data folder beside the
// executable (<bin>/../share/nightcast-monitor), "nightcast-monitor" under each XDG data folder
// (XDG_DATA_HOME, then XDG_DATA_DIRS), and the executable's own folder. Nothing of the build tree is
// compiled in: an uninstalled run finds the build tree's share/ beside its bin/, or through
// XDG_DATA_DIRS as the tests set it.
QStringList searchPlaces();

// The path of the first folder named `bundleName` under one of `places`, or none.
std::optional<QString> locate(const QString& bundleName, const QStringList& places = searchPlaces());

} // namespace NightcastSupport::ResourceBundle
