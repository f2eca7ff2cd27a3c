/*
 * Turns an argument list into one Command value and builds the help, version and error texts.
 * parse() and helpText() register the same Options with a QCommandLineParser, so the help
 * describes the options that parsing accepts. parse() returns at the first check that settles the
 * answer, so the order of its checks decides what a mixed command line means. Nothing here prints
 * or exits: bad input travels back to the caller as a CommandLineError.
 */
#include "NightcastMonitorWidget/CommandLine.h"

#include "NightcastMonitorWidget/ChartWidget.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget::CommandLine {

namespace {

// The command line's texts, translated as the windows' are.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::CommandLine)
};

// Asks for the same size that parse() falls back to, so the help cannot disagree with the real
// default.
QString defaultSizeText()
{
    const QSize size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    return u"%1x%2"_s.arg(size.width()).arg(size.height());
}

// The descriptions are translated while the object is built, so a translator installed later does
// not change them.
struct Options
{
    QCommandLineOption help{{u"h"_s, u"help"_s}, Text::tr("Show this help and exit.")};
    QCommandLineOption version{{u"v"_s, u"version"_s}, Text::tr("Show the version and exit.")};
    QCommandLineOption snapshot{u"snapshot"_s,
                                Text::tr("Render the widget's entry into FILE (PNG) and exit."), u"FILE"_s};
    QCommandLineOption site{u"site"_s, Text::tr("Site key to show (default: the default site)."), u"KEY"_s};
    QCommandLineOption noKey{u"no-key"_s, Text::tr("Leave out the color key.")};
    QCommandLineOption size{
        u"size"_s, Text::tr("Widget size in points (default: %1).").arg(defaultSizeText()), u"WxH"_s};

    void addTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            Text::tr("Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot."));
        parser.addOptions({help, version, snapshot, site, noKey, size});
    }
};

QString nameOf(const QCommandLineOption& option)
{
    // Relies on each option listing its long name last: names "h", "help" give "help", and a
    // single name gives itself.
    return option.names().constLast();
}

} // namespace

std::optional<QSize> parseSize(const QString& text)
{
    // At most five digits a side keeps toInt() from overflowing. "5000x100" still matches here and
    // is turned down by the range check below, while "0800x600" passes as 800 by 600.
    static const QRegularExpression pattern(u"^([0-9]{1,5})x([0-9]{1,5})$"_s);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > maximumSnapshotSide || height > maximumSnapshotSide)
        return std::nullopt;
    return QSize(width, height);
}

QString helpText()
{
    QCommandLineParser parser;
    Options().addTo(parser);
    // The parser names the program as it was started, often by its full path.
    QString text = parser.helpText();
    // Replaces the first line only; its line break stays, so the parser's option list follows
    // unchanged.
    text.replace(0, text.indexOf(u'\n'), Text::tr("Usage: %1 [options]").arg(programName));
    const QList<std::pair<QString, QString>> environment{
        {u"NIGHTCAST_CHART_HOST"_s, Text::tr("The chart service's host (host or host:port).")},
        {u"NIGHTCAST_EXTRA_CA"_s, Text::tr("A PEM certificate to trust besides the system's.")},
        {u"XDG_CONFIG_HOME"_s, Text::tr("Where the settings shared with the application are kept.")},
        {u"XDG_RUNTIME_DIR"_s, Text::tr("Where the running widgets keep their lock.")},
        {u"QT_QPA_PLATFORM"_s, Text::tr("The display to use; a snapshot uses none unless it is set.")},
    };
    text += u'\n' + Text::tr("Environment:") + u'\n';
    // The longest name, NIGHTCAST_CHART_HOST, has 20 characters, so padding to 22 leaves two
    // spaces before its description. A name of 22 or more would run into its text.
    for (const auto& [name, description] : environment)
        text += u"  "_s + name.leftJustified(22) + description + u'\n';
    return text;
}

QString versionText()
{
    // A value that is empty or only white space shows as "?", so the line keeps its shape.
    const auto orUnknown = [](const char* value) {
        const QString text = QString::fromUtf8(value).trimmed();
        return text.isEmpty() ? u"?"_s : text;
    };
    return u"%1 (Nightcast Monitor %2, build %3)\n"_s.arg(programName, orUnknown(NIGHTCAST_WIDGET_VERSION),
                                                          orUnknown(NIGHTCAST_WIDGET_BUILD));
}

QString errorText(const CommandLineError& error)
{
    return u"%1: %2\n"_s.arg(programName, error.message) + Text::tr("Try '%1 --help'.").arg(programName) +
           u'\n';
}

QString noDisplayText()
{
    return u"%1: %2"_s.arg(programName, Text::tr("cannot open a display"));
}

Command parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);

    // parse() reports failure through its result, where process() would print and end the program
    // itself. An unknown option fails here, so it wins even over --help.
    if (!parser.parse(arguments))
        return CommandLineError{parser.errorText()};
    // Help and version come before the remaining checks, so "--version stray" still prints the
    // version, and help wins when both are given.
    if (parser.isSet(options.help))
        return HelpCommand{};
    if (parser.isSet(options.version))
        return VersionCommand{};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            Text::tr("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())};
    // value() would quietly take the last of several values, so a repeat is refused. --no-key
    // carries no value, and repeating it changes nothing.
    for (const auto* option : {&options.snapshot, &options.site, &options.size}) {
        if (parser.values(*option).size() > 1)
            return CommandLineError{Text::tr("Option '%1' is given more than once.").arg(nameOf(*option))};
    }

    // Without --snapshot the process becomes the host, which has no use for these options; naming
    // one is an error rather than being ignored.
    if (!parser.isSet(options.snapshot)) {
        for (const auto* option : {&options.site, &options.noKey, &options.size}) {
            if (parser.isSet(*option))
                return CommandLineError{
                    Text::tr("Option '%1' is only used with --snapshot.").arg(nameOf(*option))};
        }
        return HostCommand{};
    }

    SnapshotCommand command;
    command.outputPath = parser.value(options.snapshot);
    // The parser itself reports a missing value, but "--snapshot=" counts as set with an empty
    // one.
    if (command.outputPath.isEmpty())
        return CommandLineError{Text::tr("Option 'snapshot' needs a file name.")};
    if (parser.isSet(options.site)) {
        command.siteKey = parser.value(options.site);
        // Only emptiness is checked. A key the catalog does not know passes, and the snapshot then
        // uses the key as the site's name too.
        if (command.siteKey->isEmpty())
            return CommandLineError{Text::tr("Option 'site' needs a site key.")};
    }
    command.showKey = !parser.isSet(options.noKey);
    command.size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    if (parser.isSet(options.size)) {
        const QString text = parser.value(options.size);
        const auto parsed = parseSize(text);
        if (!parsed)
            return CommandLineError{Text::tr("Bad size '%1': expected WxH, each from 1 to %2.")
                                        .arg(text)
                                        .arg(maximumSnapshotSide)};
        command.size = *parsed;
    }
    return command;
}

} // namespace NightcastMonitorWidget::CommandLine
