#include "Nightcast_Monitor/application/CommandLine.h"

#include "OwlcrestLib/OwlcrestCore/AppVersion.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::CommandLine {

Command parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments))
        return CommandLineError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst())};
    if (parser.isSet(help))
        return PrintCommand{helpText()};
    if (parser.isSet(version))
        return PrintCommand{versionText()};
    return RunCommand{};
}

QString helpText()
{
    return u"Usage: nightcast-monitor [options]\n"
           u"Shows astronomical observing forecast charts, one site per window.\n"
           u"\n"
           u"Options:\n"
           u"  -h, --help     Show this help and exit.\n"
           u"  -v, --version  Show the version and exit.\n"_s;
}

QString versionText()
{
    return u"Nightcast Monitor %1 (%2)\n"_s.arg(AppVersion::shortVersion(), AppVersion::build());
}

} // namespace NightcastMonitor::CommandLine
