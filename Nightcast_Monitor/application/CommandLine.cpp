/*
 * Turns the program's arguments into one Command: print a text, report an error, or run. parse()
 * first has withoutQtOptions() drop what the Qt application classes read for themselves, then lets
 * QCommandLineParser judge the rest. Nothing here prints or exits; that is left to the caller, who
 * acts on the returned value.
 */
#include "Nightcast_Monitor/application/CommandLine.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include <QCommandLineParser>
#include <QSet>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::CommandLine {

namespace {

// The options QGuiApplication and QApplication take for themselves; they are read there, not here.
const QSet<QString>& qtOptionsWithValue()
{
    // Names are listed without dashes, as withoutQtOptions() compares them after stripping those.
    // An option missing here would reach the parser, which rejects what it does not know.
    static const QSet<QString> names{u"platform"_s,
                                     u"platformpluginpath"_s,
                                     u"platformtheme"_s,
                                     u"plugin"_s,
                                     u"qwindowgeometry"_s,
                                     u"qwindowicon"_s,
                                     u"qwindowtitle"_s,
                                     u"display"_s,
                                     u"geometry"_s,
                                     u"style"_s,
                                     u"stylesheet"_s,
                                     u"session"_s,
                                     u"name"_s,
                                     u"title"_s,
                                     u"qmljsdebugger"_s,
                                     u"graphicssystem"_s,
                                     u"visual"_s,
                                     u"font"_s,
                                     u"fn"_s,
                                     u"background"_s,
                                     u"bg"_s,
                                     u"foreground"_s,
                                     u"fg"_s,
                                     u"button"_s,
                                     u"btn"_s,
                                     u"ncols"_s};
    return names;
}

const QSet<QString>& qtFlags()
{
    // Kept apart from the options above because these take no value: listed there, a flag would
    // swallow the argument after it.
    static const QSet<QString> names{u"reverse"_s,     u"widgetcount"_s, u"nograb"_s, u"dograb"_s,
                                     u"testability"_s, u"cmap"_s,        u"sync"_s};
    return names;
}

} // namespace

// For example, "nightcast-monitor -style fusion --platform=offscreen -v" becomes
// "nightcast-monitor -v": "fusion" goes as the value of -style, and --platform carries its own.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The first argument is the program's name, which the parser expects and skips, so it
        // stays whatever it looks like. "--" stays because it marks the end of the options for the
        // parser.
        if (i == 0 || !argument.startsWith(u'-') || argument == u"--"_s) {
            kept.append(argument);
            continue;
        }
        // Qt accepts its options with one dash or two, and the value after '=' or as the next argument.
        QString name = argument.mid(argument.startsWith(u"--"_s) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool hasInlineValue = equals >= 0;
        if (hasInlineValue)
            name.truncate(equals);
        if (qtOptionsWithValue().contains(name)) {
            // Skips the value as well. When the option is the last argument, this steps past the
            // end and the loop stops.
            if (!hasInlineValue)
                ++i;
            continue;
        }
        // A flag written with a value, such as --sync=1, is not taken as Qt's and stays for the
        // parser to reject.
        if (qtFlags().contains(name) && !hasInlineValue)
            continue;
        kept.append(argument);
    }
    return kept;
}

// Errors come before help, and help before version: "--help extra" reports the stray argument,
// while "-v -h" prints the help.
Command parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The options have no descriptions because helpText() is written by hand; an option added here
    // must be added there too.
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    parser.addOption(help);
    parser.addOption(version);
    // parse() only reports failure, where process() would print the message and end the program
    // itself.
    if (!parser.parse(withoutQtOptions(arguments)))
        return CommandLineError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            // Only the first stray argument is named, even when there are several.
            u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst())};
    if (parser.isSet(help))
        return PrintCommand{helpText()};
    if (parser.isSet(version))
        return PrintCommand{versionText()};
    return RunCommand{};
}

QString helpText()
{
    // The text ends with a newline, as versionText() does, so it can be printed as it is.
    return u"Usage: nightcast-monitor [options]\n"
           u"Shows astronomical observing forecast charts, one site per window.\n"
           u"When it is running already, a new chart window opens in the running one instead.\n"
           u"\n"
           u"Options:\n"
           u"  -h, --help     Show this help and exit.\n"
           u"  -v, --version  Show the version and exit.\n"
           u"\n"
           u"Environment:\n"
           u"  NIGHTCAST_CHART_HOST       The chart service's host (host or host:port).\n"
           u"  NIGHTCAST_EXTRA_CA         A PEM certificate to trust besides the system's.\n"
           u"  OWLCREST_PRODUCT_HOST      The product site's host, for the update check.\n"
           u"  NIGHTCAST_POSITION_SOURCE  nmea:FILE to read positions from an NMEA log.\n"
           u"  XDG_CONFIG_HOME            Where the settings are kept.\n"
           u"  XDG_RUNTIME_DIR            Where the running application listens for a second launch.\n"_s;
}

QString versionText()
{
    // A short version of 1.2 and a build of 34 give "Nightcast Monitor 1.2 (34)".
    return u"Nightcast Monitor %1 (%2)\n"_s.arg(AppVersion::shortVersion(), AppVersion::build());
}

} // namespace NightcastMonitor::CommandLine
