#pragma once

#include <QString>
#include <QStringList>
#include <variant>

namespace NightcastMonitor {

// Start the application, or hand the window over to the running one: a chart window (no option, or
// --new-window) or an Overview (--overview).
struct RunCommand
{
    enum class Window
    {
        chart,
        overview,
    };
    Window window = Window::chart;

    friend bool operator==(const RunCommand&, const RunCommand&) = default;
};

// Print `text` and exit successfully: the help (--help) or the version (--version).
struct PrintCommand
{
    QString text;

    friend bool operator==(const PrintCommand&, const PrintCommand&) = default;
};

// Arguments the application does not take; `message` is one line, for the error output.
struct CommandLineError
{
    QString message;

    friend bool operator==(const CommandLineError&, const CommandLineError&) = default;
};

using Command = std::variant<RunCommand, PrintCommand, CommandLineError>;

// The application's options: --help, --version, and which window a launch opens.
namespace CommandLine {

inline constexpr int badArgumentsExitCode = 2;
inline constexpr QStringView programName = u"nightcast-monitor";

// `arguments` starts with the program name. They are read before any application object exists, so a
// bad argument needs no display; Qt's own options (-platform, -style, ...) are passed over.
Command parse(const QStringList& arguments);

// `arguments` less the options that QApplication reads for itself, and their values.
QStringList withoutQtOptions(const QStringList& arguments);

// The texts are in the language of the installed translations: the command line is read with them
// installed, before the GUI application object exists.
QString helpText();
QString versionText();
// What standard error shows for bad arguments: the message, then where to look.
QString errorText(const CommandLineError& error);
// The line standard error shows when no display can be opened.
QString noDisplayText();

} // namespace CommandLine

} // namespace NightcastMonitor
