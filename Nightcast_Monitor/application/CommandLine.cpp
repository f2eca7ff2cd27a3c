/*
 * Turns the program's arguments into one of three commands: open a window, print a text or report
 * an error. parse() drops the options Qt reads for itself through withoutQtOptions(), lets
 * QCommandLineParser split the rest, then checks the combinations and the site key in a fixed
 * order, in which the first match decides. Nothing here prints or exits: the help, version and
 * error texts are returned as strings. The site catalog comes from a function, called only once a
 * key has passed the form check.
 */
#include "Nightcast_Monitor/application/CommandLine.h"

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSites.h"
#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::CommandLine {

namespace {

// The command line's texts, translated as the windows' are.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitor::CommandLine)
};

// The options QGuiApplication and QApplication take for themselves; they are read there, not here.
const QSet<QString>& qtOptionsWithValue()
{
    // Names are kept without dashes, since withoutQtOptions() strips them before it looks here,
    // and they match exactly, case included. A Qt option in neither set stays among the arguments,
    // and parse() refuses it as unknown.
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
    // These take no value, so the argument after one of them is kept.
    static const QSet<QString> names{u"reverse"_s,     u"widgetcount"_s, u"nograb"_s, u"dograb"_s,
                                     u"testability"_s, u"cmap"_s,        u"sync"_s};
    return names;
}

} // namespace

QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The program name stays first because QCommandLineParser skips the first argument. A word
        // without a dash can be kept unseen, since the value of a Qt option does not get this far:
        // its option steps over it below.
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
            // Steps over the value as well: of "-platform offscreen --overview" only --overview is
            // left, while -platform=offscreen goes as one argument. After the last argument the
            // extra step just ends the loop.
            if (!hasInlineValue)
                ++i;
            continue;
        }
        // A flag written with a value, such as --sync=1, is kept, and the parser then refuses it
        // as unknown.
        if (qtFlags().contains(name) && !hasInlineValue)
            continue;
        kept.append(argument);
    }
    return kept;
}

bool isWellFormedSiteKey(QStringView key)
{
    if (key.isEmpty() || key.size() > longestSiteKey)
        return false;
    // Plain ranges instead of QChar::isLetterOrNumber(), which would also accept letters and
    // digits outside ASCII.
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    });
}

std::optional<QString> knownSiteKey(QStringView key, const NightcastKit::Catalog& sites)
{
    if (!isWellFormedSiteKey(key))
        return std::nullopt;
    if (const auto location = NightcastKit::OwnSites::catalogSiteWithKey(sites, key.toString()))
        return location->site.key;
    return std::nullopt;
}

Command parse(const QStringList& arguments, const SiteCatalog& sites)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption newWindow(u"new-window"_s);
    const QCommandLineOption overview(u"overview"_s);
    const QCommandLineOption site(u"site"_s, QString(), u"KEY"_s);
    parser.addOptions({help, version, newWindow, overview, site});
    // parse() is used instead of process(), which would print errors and exit by itself. It fails
    // on an unknown option or a missing value, even beside --help.
    if (!parser.parse(withoutQtOptions(arguments)))
        return CommandLineError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            Text::tr("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())};
    // Help comes before the version and the conflict checks, so "--help --version" prints the
    // help, and so does "--help --new-window --overview" instead of an error.
    if (parser.isSet(help))
        return PrintCommand{helpText()};
    if (parser.isSet(version))
        return PrintCommand{versionText()};
    if (parser.isSet(newWindow) && parser.isSet(overview))
        return CommandLineError{Text::tr("Options 'new-window' and 'overview' cannot be used together.")};
    // --new-window needs no case of its own, as a chart window is the default; beside --site it
    // changes nothing.
    if (!parser.isSet(site))
        return RunCommand{parser.isSet(overview) ? RunCommand::Window::overview : RunCommand::Window::chart};
    if (parser.isSet(overview))
        return CommandLineError{Text::tr("Options 'site' and 'overview' cannot be used together.")};
    // A key that is not well formed is not repeated: it may hold anything, terminal controls included.
    const QString asked = parser.value(site);
    // An empty value, as in "--site=", ends here as well.
    if (!isWellFormedSiteKey(asked))
        return CommandLineError{
            Text::tr("The site key is not valid: a key is 1 to %1 letters A to Z and digits.")
                .arg(longestSiteKey)};
    const std::optional<QString> key = knownSiteKey(asked, sites());
    if (!key)
        return CommandLineError{
            Text::tr("No site has the key '%1': it is neither in the catalog nor one of your own sites.")
                .arg(asked)};
    // Passes on the key that knownSiteKey() found, not the typed one, so the command holds the
    // site's own spelling.
    return RunCommand{RunCommand::Window::chart, *key};
}

QString helpText()
{
    // The option names and variables stay as they are typed; only the descriptions are translated.
    const QList<std::pair<QString, QString>> options{
        {u"-h, --help"_s, Text::tr("Show this help and exit.")},
        {u"-v, --version"_s, Text::tr("Show the version and exit.")},
        {u"--new-window"_s, Text::tr("Open a new chart window (the default).")},
        {u"--overview"_s, Text::tr("Open an Overview window.")},
        {u"--site KEY"_s, Text::tr("Open a chart window on the site with that key.")},
    };
    const QList<std::pair<QString, QString>> environment{
        {u"NIGHTCAST_CHART_HOST"_s, Text::tr("The chart service's host (host or host:port).")},
        {u"NIGHTCAST_EXTRA_CA"_s, Text::tr("A PEM certificate to trust besides the system's.")},
        {u"OWLCREST_PRODUCT_HOST"_s, Text::tr("The product site's host, for the update check.")},
        {u"NIGHTCAST_POSITION_SOURCE"_s, Text::tr("nmea:FILE to read positions from an NMEA log.")},
        {u"XDG_CONFIG_HOME"_s, Text::tr("Where the settings are kept.")},
        {u"XDG_RUNTIME_DIR"_s, Text::tr("Where the running application listens for a second launch.")},
    };
    const auto table = [](const QList<std::pair<QString, QString>>& rows) {
        // Each table is as wide as its own longest name. Among the options that is "-v, --version"
        // with 13 characters, so with an indent of 2 and a gap of 2 the descriptions start after
        // 17 characters; the 25 of NIGHTCAST_POSITION_SOURCE put those of the environment after
        // 29.
        qsizetype width = 0;
        for (const auto& row : rows)
            width = std::max(width, row.first.size());
        QString text;
        for (const auto& [name, description] : rows)
            text += u"  "_s + name.leftJustified(width + 2) + description + u'\n';
        return text;
    };
    return Text::tr("Usage: %1 [options]").arg(programName) + u'\n' +
           Text::tr("Shows astronomical observing forecast charts, one site per window.") + u'\n' +
           Text::tr("When it is running already, the window opens in the running one instead.") + u"\n\n"_s +
           Text::tr("Options:") + u'\n' + table(options) + u'\n' + Text::tr("Environment:") + u'\n' +
           table(environment);
}

QString errorText(const CommandLineError& error)
{
    // Both places are filled in one pass, so a %1 or %2 that the message repeats from the
    // arguments stays as typed.
    return u"%1: %2\n"_s.arg(programName, error.message) + Text::tr("Try '%1 --help'.").arg(programName) +
           u'\n';
}

QString noDisplayText()
{
    // Ends without a newline, unlike errorText() and versionText().
    return u"%1: %2"_s.arg(programName, Text::tr("cannot open a display"));
}

QString versionText()
{
    return u"Nightcast Monitor %1 (%2)\n"_s.arg(AppVersion::shortVersion(), AppVersion::build());
}

} // namespace NightcastMonitor::CommandLine
