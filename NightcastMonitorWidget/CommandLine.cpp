#include "NightcastMonitorWidget/CommandLine.h"

#include "NightcastMonitorWidget/ChartWidget.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstring>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget::CommandLine {

namespace {

const auto snapshotName = u"snapshot"_s;
const auto siteName = u"site"_s;
const auto noKeyName = u"no-key"_s;
const auto sizeName = u"size"_s;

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

Command parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Shows Nightcast Charts on the desktop, or renders one into a PNG with --snapshot."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Show this help and exit."_s);
    const QCommandLineOption snapshot(snapshotName, u"Render the widget's entry into FILE (PNG) and exit."_s,
                                      u"FILE"_s);
    const QCommandLineOption site(siteName, u"Site key to show (default: the default site)."_s, u"KEY"_s);
    const QCommandLineOption noKey(noKeyName, u"Leave out the colour key."_s);
    const QCommandLineOption size(sizeName,
                                  u"Widget size in points (default: %1x%2)."_s
                                      .arg(ChartWidget::displaySize(WidgetFamily::systemExtraLarge).width())
                                      .arg(ChartWidget::displaySize(WidgetFamily::systemExtraLarge).height()),
                                  u"WxH"_s);
    parser.addOptions({help, snapshot, site, noKey, size});

    if (!parser.parse(arguments))
        return CommandLineError{parser.errorText()};
    if (parser.isSet(help))
        return HelpCommand{parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst())};
    for (const auto& name : {snapshotName, siteName, sizeName}) {
        if (parser.values(name).size() > 1)
            return CommandLineError{u"Option '%1' is given more than once."_s.arg(name)};
    }

    if (!parser.isSet(snapshot)) {
        for (const auto& name : {siteName, noKeyName, sizeName}) {
            if (parser.isSet(name))
                return CommandLineError{u"Option '%1' is only used with --snapshot."_s.arg(name)};
        }
        return HostCommand{};
    }

    SnapshotCommand command;
    command.outputPath = parser.value(snapshot);
    if (command.outputPath.isEmpty())
        return CommandLineError{u"Option 'snapshot' needs a file name."_s};
    if (parser.isSet(site)) {
        command.siteKey = parser.value(site);
        if (command.siteKey->isEmpty())
            return CommandLineError{u"Option 'site' needs a site key."_s};
    }
    command.showKey = !parser.isSet(noKey);
    command.size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge);
    if (parser.isSet(size)) {
        const auto parsed = parseSize(parser.value(size));
        if (!parsed) {
            return CommandLineError{
                u"Bad size '%1': expected WxH, each from 1 to %2."_s.arg(parser.value(size))
                    .arg(maximumSnapshotSide)};
        }
        command.size = *parsed;
    }
    return command;
}

bool asksForSnapshot(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            return false;
        if (std::strcmp(argument, "--snapshot") == 0 || std::strncmp(argument, "--snapshot=", 11) == 0)
            return true;
    }
    return false;
}

} // namespace NightcastMonitorWidget::CommandLine
