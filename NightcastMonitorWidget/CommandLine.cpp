#include "NightcastMonitorWidget/CommandLine.h"

#include "NightcastMonitorWidget/ChartWidget.h"

#include <QCommandLineParser>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget::CommandLine {

namespace {

QString defaultSizeText()
{
    const QSize size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    return u"%1x%2"_s.arg(size.width()).arg(size.height());
}

struct Options
{
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Show this help and exit."_s};
    QCommandLineOption version{{u"v"_s, u"version"_s}, u"Show the version and exit."_s};
    QCommandLineOption snapshot{u"snapshot"_s, u"Render the widget's entry into FILE (PNG) and exit."_s,
                                u"FILE"_s};
    QCommandLineOption site{u"site"_s, u"Site key to show (default: the default site)."_s, u"KEY"_s};
    QCommandLineOption noKey{u"no-key"_s, u"Leave out the color key."_s};
    QCommandLineOption size{u"size"_s, u"Widget size in points (default: %1)."_s.arg(defaultSizeText()),
                            u"WxH"_s};

    void addTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            u"Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot."_s);
        parser.addOptions({help, version, snapshot, site, noKey, size});
    }
};

QString nameOf(const QCommandLineOption& option)
{
    return option.names().constLast();
}

} // namespace

std::optional<QSize> parseSize(const QString& text)
{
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
    text.replace(0, text.indexOf(u'\n'), u"Usage: %1 [options]"_s.arg(programName));
    return text + u"\n"
                  u"Environment:\n"
                  u"  NIGHTCAST_CHART_HOST  The chart service's host (host or host:port).\n"
                  u"  NIGHTCAST_EXTRA_CA    A PEM certificate to trust besides the system's.\n"
                  u"  XDG_CONFIG_HOME       Where the settings shared with the application are kept.\n"
                  u"  XDG_RUNTIME_DIR       Where the running widgets keep their lock.\n"
                  u"  QT_QPA_PLATFORM       The display to use; a snapshot uses none unless it is set.\n"_s;
}

QString versionText()
{
    const auto orUnknown = [](const char* value) {
        const QString text = QString::fromUtf8(value).trimmed();
        return text.isEmpty() ? u"?"_s : text;
    };
    return u"%1 (Nightcast Monitor %2, build %3)\n"_s.arg(programName, orUnknown(NIGHTCAST_WIDGET_VERSION),
                                                          orUnknown(NIGHTCAST_WIDGET_BUILD));
}

QString errorText(const CommandLineError& error)
{
    return u"%1: %2\nTry '%1 --help'.\n"_s.arg(programName, error.message);
}

Command parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);

    if (!parser.parse(arguments))
        return CommandLineError{parser.errorText()};
    if (parser.isSet(options.help))
        return HelpCommand{};
    if (parser.isSet(options.version))
        return VersionCommand{};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst())};
    for (const auto* option : {&options.snapshot, &options.site, &options.size}) {
        if (parser.values(*option).size() > 1)
            return CommandLineError{u"Option '%1' is given more than once."_s.arg(nameOf(*option))};
    }

    if (!parser.isSet(options.snapshot)) {
        for (const auto* option : {&options.site, &options.noKey, &options.size}) {
            if (parser.isSet(*option))
                return CommandLineError{u"Option '%1' is only used with --snapshot."_s.arg(nameOf(*option))};
        }
        return HostCommand{};
    }

    SnapshotCommand command;
    command.outputPath = parser.value(options.snapshot);
    if (command.outputPath.isEmpty())
        return CommandLineError{u"Option 'snapshot' needs a file name."_s};
    if (parser.isSet(options.site)) {
        command.siteKey = parser.value(options.site);
        if (command.siteKey->isEmpty())
            return CommandLineError{u"Option 'site' needs a site key."_s};
    }
    command.showKey = !parser.isSet(options.noKey);
    command.size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    if (parser.isSet(options.size)) {
        const QString text = parser.value(options.size);
        const auto parsed = parseSize(text);
        if (!parsed)
            return CommandLineError{
                u"Bad size '%1': expected WxH, each from 1 to %2."_s.arg(text).arg(maximumSnapshotSide)};
        command.size = *parsed;
    }
    return command;
}

} // namespace NightcastMonitorWidget::CommandLine
