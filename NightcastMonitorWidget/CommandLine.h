#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace NightcastMonitorWidget {

// The process's exit statuses.
enum class ExitCode
{
    chart = 0,
    errorEntry = 1,
    badArguments = 2,
};

// Run as the desktop host of the widget instances.
struct HostCommand
{
    friend bool operator==(const HostCommand&, const HostCommand&) = default;
};

// Render one entry into a PNG and exit.
struct SnapshotCommand
{
    QString outputPath;
    // None: the default site of the shared settings.
    std::optional<QString> siteKey;
    bool showKey = true;
    // In points; the image has twice as many pixels each way.
    QSize size;

    friend bool operator==(const SnapshotCommand&, const SnapshotCommand&) = default;
};

struct HelpCommand
{
    friend bool operator==(const HelpCommand&, const HelpCommand&) = default;
};

struct VersionCommand
{
    friend bool operator==(const VersionCommand&, const VersionCommand&) = default;
};

// Arguments that do not form a command; `message` is one line.
struct CommandLineError
{
    QString message;

    friend bool operator==(const CommandLineError&, const CommandLineError&) = default;
};

using Command = std::variant<HostCommand, SnapshotCommand, HelpCommand, VersionCommand, CommandLineError>;

namespace CommandLine {

// The largest width or height --size accepts, in points.
inline constexpr int maximumSnapshotSide = 4096;

// `arguments` starts with the program name. They are read before the GUI application object exists, so
// that bad arguments and a snapshot need no display; the widget takes none of Qt's own options. The texts
// are in the language of the installed translations.
Command parse(const QStringList& arguments);

inline constexpr QStringView programName = u"nightcast-widget";

// The text --help prints; needs an application object, as QCommandLineParser does.
QString helpText();
QString versionText();
// What standard error shows for bad arguments: the message, then where to look.
QString errorText(const CommandLineError& error);
// The line standard error shows when no display can be opened.
QString noDisplayText();

// "WxH" with both sides whole numbers from 1 to maximumSnapshotSide.
std::optional<QSize> parseSize(const QString& text);

} // namespace CommandLine

} // namespace NightcastMonitorWidget
