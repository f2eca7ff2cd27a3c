#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace NightcastKit {
class Catalog;
} // namespace NightcastKit

namespace NightcastMonitor {

// Start the application, or hand the window over to the running one: a chart window (no option, or
// --new-window), one on a given site (--site KEY) or an Overview (--overview).
struct RunCommand
{
    enum class Window
    {
        chart,
        overview,
    };
    Window window = Window::chart;
    // The site of the chart window, as the catalog spells its key; empty for one that follows the
    // default site.
    QString siteKey = {};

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

// A site key as the chart service names sites: ASCII letters and digits, at most this many.
inline constexpr qsizetype longestSiteKey = 64;

// The sites a key may name: the shipped catalog with the user's own sites. Asked only when a key is given,
// so a launch without one does not wait for the catalog.
using SiteCatalog = std::function<NightcastKit::Catalog()>;

// `arguments` starts with the program name. They are read before any application object exists, so a
// bad argument needs no display; Qt's own options (-platform, -style, ...) are passed over.
Command parse(const QStringList& arguments, const SiteCatalog& sites);

// Whether `key` has the form of a site key (see longestSiteKey).
bool isWellFormedSiteKey(QStringView key);
// The key of the site in `sites` that `key` names, spelled as there; keys are matched ignoring case, as
// the chart service keeps them unique that way. None for a key that is not well formed.
std::optional<QString> knownSiteKey(QStringView key, const NightcastKit::Catalog& sites);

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
