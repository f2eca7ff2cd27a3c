#pragma once

#include <QSettings>
#include <QString>

// Which version last showed the splash, in the application's own settings
// (ShellSettings::Table::splashShownForVersion).
namespace SplashRecord {

// "2.1 (40)", with "?" for a part the build did not give.
QString currentVersion();

// True when the store holds no version under the key, or another one (compared as text).
bool isDue(const QString& version, const QSettings& store);

void markShown(const QString& version, QSettings& store);

} // namespace SplashRecord
