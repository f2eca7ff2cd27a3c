#pragma once

#include <QString>
#include <QStringList>
#include <variant>

namespace NightcastMonitor {

// Start the application.
struct RunCommand
{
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

// The application has no options of its own besides --help and --version.
namespace CommandLine {

inline constexpr int badArgumentsExitCode = 2;

// `arguments` starts with the program name. They are read before any application object exists, so a
// bad argument needs no display; Qt's own options (-platform, -style, ...) are passed over.
Command parse(const QStringList& arguments);

// `arguments` less the options that QApplication reads for itself, and their values.
QStringList withoutQtOptions(const QStringList& arguments);

QString helpText();
QString versionText();

} // namespace CommandLine

} // namespace NightcastMonitor
