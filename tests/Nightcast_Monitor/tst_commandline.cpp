/*
 * Checks how an argument list is turned into a single command: run the application with a certain
 * window and site, print a text, or report an error. The parser gets the arguments and a function
 * that supplies the known sites, here a small catalog with one site of the user's own merged in.
 * Each row compares the whole resulting command, so a wrong window, key or message fails it, and
 * nothing is opened or printed. The last slot looks at the help and version texts themselves,
 * which the rows take as given.
 */
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSites.h"
#include "Nightcast_Monitor/application/CommandLine.h"

#include <QTest>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

// Needed for Command to serve as the type of a test column. The macro has to stand at global
// scope, hence the qualified name.
Q_DECLARE_METATYPE(NightcastMonitor::Command)

namespace {

// One catalog site and one of the user's own.
NightcastKit::Catalog sites()
{
    using namespace NightcastKit;
    const Region minnesota{
        u"Minnesota"_s, u"minnesota"_s, {Site{u"Minneapolis"_s, u"Minneapolis"_s, 44.98, -93.27}}};
    const Catalog catalog(u"2024-05-01"_s, {Country{u"United States"_s, Units::imperial, {minnesota}}});
    // Merging puts the own site among the catalog's, so a lookup by key finds both in the same
    // way.
    return OwnSites::mergedCatalog(catalog, {OwnSite{u"BackYard7"_s, u"Back yard"_s, {}, 45.1, -93.4}});
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void versionNamesTheApplicationAndItsBuild();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("expected");

    // Both texts come from CommandLine itself, so the rows check which text is chosen and not how
    // it is worded.
    const Command help = PrintCommand{CommandLine::helpText()};
    const Command version = PrintCommand{CommandLine::versionText()};
    // The first argument is the program's own name and is passed over. Command(...) wraps the
    // value because a row's value must have exactly the column's type.
    QTest::newRow("nothing") << QStringList{u"nightcast-monitor"_s} << Command(RunCommand{});
    QTest::newRow("--help") << QStringList{u"nightcast-monitor"_s, u"--help"_s} << help;
    QTest::newRow("-h") << QStringList{u"nightcast-monitor"_s, u"-h"_s} << help;
    QTest::newRow("--version") << QStringList{u"nightcast-monitor"_s, u"--version"_s} << version;
    QTest::newRow("-v") << QStringList{u"nightcast-monitor"_s, u"-v"_s} << version;
    // The launcher's actions: both hand their window to the running instance.
    QTest::newRow("--new-window") << QStringList{u"nightcast-monitor"_s, u"--new-window"_s}
                                  << Command(RunCommand{RunCommand::Window::chart});
    QTest::newRow("--overview") << QStringList{u"nightcast-monitor"_s, u"--overview"_s}
                                << Command(RunCommand{RunCommand::Window::overview});
    // The order in the message is not the order typed: --overview comes first here and is named
    // second.
    QTest::newRow("both windows") << QStringList{u"nightcast-monitor"_s, u"--overview"_s, u"--new-window"_s}
                                  << Command(CommandLineError{
                                         u"Options 'new-window' and 'overview' cannot be used together."_s});
    // Help is chosen although --version stands before it.
    QTest::newRow("help wins") << QStringList{u"nightcast-monitor"_s, u"--version"_s, u"--help"_s} << help;
    // The message gives the option's name alone, without its dashes and its value.
    QTest::newRow("unknown option") << QStringList{u"nightcast-monitor"_s, u"--place=Minneapolis"_s}
                                    << Command(CommandLineError{u"Unknown option 'place'."_s});
    // A site by its key, as the catalog spells it; an own site's key counts as a catalog one.
    const QString program = u"nightcast-monitor"_s;
    // A site implies a chart window, so the command is the same with and without --new-window.
    const Command minneapolis = RunCommand{RunCommand::Window::chart, u"Minneapolis"_s};
    QTest::newRow("--site with a catalog key")
        << QStringList{program, u"--site"_s, u"Minneapolis"_s} << minneapolis;
    // The key is matched in any letter case, but the command carries the catalog's spelling, so
    // code that compares keys exactly can use it.
    QTest::newRow("--site=, in other case") << QStringList{program, u"--site=minneAPOLIS"_s} << minneapolis;
    QTest::newRow("--site with an own site's key")
        << QStringList{program, u"--site"_s, u"backyard7"_s}
        << Command(RunCommand{RunCommand::Window::chart, u"BackYard7"_s});
    QTest::newRow("--site with --new-window")
        << QStringList{program, u"--new-window"_s, u"--site=Minneapolis"_s} << minneapolis;
    // This key is well formed, only letters, and so it may be repeated in the message.
    QTest::newRow("--site with an unknown key")
        << QStringList{program, u"--site"_s, u"Duluth"_s}
        << Command(CommandLineError{
               u"No site has the key 'Duluth': it is neither in the catalog nor one of your own sites."_s});
    // No value at all is a different error from an empty one: "--site=" below has a value, which
    // fails the check of the key.
    QTest::newRow("--site without its value")
        << QStringList{program, u"--site"_s} << Command(CommandLineError{u"Missing value after '--site'."_s});
    // Not repeated in the message: it could drive the terminal.
    const Command malformed =
        CommandLineError{u"The site key is not valid: a key is 1 to 64 letters A to Z and digits."_s};
    QTest::newRow("--site with a control character")
        << QStringList{program, u"--site=Minneapolis\x1b[2J"_s} << malformed;
    // The part before the line break is a known key, yet the value is refused as a whole and not
    // cut down to it.
    QTest::newRow("--site with a line break")
        << QStringList{program, u"--site=Minneapolis\nopen-overview"_s} << malformed;
    QTest::newRow("--site empty") << QStringList{program, u"--site="_s} << malformed;
    // 65 letters, one more than a key may have.
    QTest::newRow("--site overlong") << QStringList{program, u"--site="_s + QString(65, u'M')} << malformed;
    QTest::newRow("--site and --overview")
        << QStringList{program, u"--site=Minneapolis"_s, u"--overview"_s}
        << Command(CommandLineError{u"Options 'site' and 'overview' cannot be used together."_s});
    QTest::newRow("argument") << QStringList{u"nightcast-monitor"_s, u"chart.png"_s}
                              << Command(CommandLineError{u"Unexpected argument 'chart.png'."_s});
    // Read before QApplication takes its own options out: they are passed over, with their values.
    QTest::newRow("Qt option with its value")
        << QStringList{u"nightcast-monitor"_s, u"-platform"_s, u"xcb"_s} << Command(RunCommand{});
    // Each form uses up a different number of arguments: --style=Fusion holds its value, -reverse
    // has none, and --display takes ":1" from the next place. The -v after them is still read as
    // the application's own.
    QTest::newRow("Qt options in every form") << QStringList{u"nightcast-monitor"_s,
                                                             u"--style=Fusion"_s,
                                                             u"-reverse"_s,
                                                             u"--display"_s,
                                                             u":1"_s,
                                                             u"-v"_s}
                                              << version;
    // Passing over stops after "offscreen", so the option behind it is still checked.
    QTest::newRow("unknown option among Qt's")
        << QStringList{u"nightcast-monitor"_s, u"-platform"_s, u"offscreen"_s, u"--bogus"_s}
        << Command(CommandLineError{u"Unknown option 'bogus'."_s});
    // Taking the next argument along with -reverse would silently swallow a stray one.
    QTest::newRow("a Qt flag takes no value")
        << QStringList{u"nightcast-monitor"_s, u"-reverse"_s, u"chart.png"_s}
        << Command(CommandLineError{u"Unexpected argument 'chart.png'."_s});
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, expected);
    // The sites are handed over as a function and not as a finished catalog, which leaves the call
    // to the parser.
    QCOMPARE(CommandLine::parse(arguments, &sites), expected);
}

void TestCommandLine::versionNamesTheApplicationAndItsBuild()
{
    // Only the beginning is compared: a new minor version passes, a new major one needs a change
    // here.
    QVERIFY(CommandLine::versionText().startsWith(u"Nightcast Monitor 1."_s));
    // The option is passed as the failure message too, so a failing run names the one that the
    // help text lacks.
    for (const QString& option : {u"--version"_s, u"--new-window"_s, u"--overview"_s, u"--site KEY"_s})
        QVERIFY2(CommandLine::helpText().contains(option), qPrintable(option));
    for (const QString& variable : {u"NIGHTCAST_CHART_HOST"_s, u"NIGHTCAST_EXTRA_CA"_s,
                                    u"OWLCREST_PRODUCT_HOST"_s, u"NIGHTCAST_POSITION_SOURCE"_s})
        QVERIFY2(CommandLine::helpText().contains(variable), qPrintable(variable));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
