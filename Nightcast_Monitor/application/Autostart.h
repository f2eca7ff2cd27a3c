#pragma once

#include <QString>
#include <optional>

namespace NightcastMonitor::Autostart {

// Why the login entry could not be written or removed, in words for the user.
struct Failure
{
    QString message;
};

// <XDG config home>/autostart/<the widget's desktop id>.desktop. The file itself is the setting: a desktop's
// own start-up settings may remove it too, and the application then shows it as off.
QString entryPath();
bool isEnabled();

// Writes the entry (creating the autostart folder when it is missing) or removes it. The entry is written
// whole or not at all.
std::optional<Failure> setEnabled(bool enabled);

// How the entry starts the widget: by name when the one beside this program is the one on the search
// path, else by its full path, quoted as desktop files require.
QString execLine(const QString& widgetProgram, const QString& onSearchPath);

// What the entry's TryExec names: the program the desktop looks for before it starts the entry, so an
// entry left behind when the package is removed starts nothing. The same program as execLine's, as a
// plain string value.
QString tryExecLine(const QString& widgetProgram, const QString& onSearchPath);

// The entry's text for those Exec and TryExec lines, its name and comment in every shipped language.
QString entryContents(const QString& exec, const QString& tryExec);

} // namespace NightcastMonitor::Autostart
