#include "Nightcast_Monitor/application/CommandLine.h"

#include <QTest>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastMonitor::Command)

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

    const Command help = PrintCommand{CommandLine::helpText()};
    const Command version = PrintCommand{CommandLine::versionText()};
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
    QTest::newRow("both windows") << QStringList{u"nightcast-monitor"_s, u"--overview"_s, u"--new-window"_s}
                                  << Command(CommandLineError{
                                         u"Options 'new-window' and 'overview' cannot be used together."_s});
    QTest::newRow("help wins") << QStringList{u"nightcast-monitor"_s, u"--version"_s, u"--help"_s} << help;
    QTest::newRow("unknown option") << QStringList{u"nightcast-monitor"_s, u"--site=Minneapolis"_s}
                                    << Command(CommandLineError{u"Unknown option 'site'."_s});
    QTest::newRow("argument") << QStringList{u"nightcast-monitor"_s, u"chart.png"_s}
                              << Command(CommandLineError{u"Unexpected argument 'chart.png'."_s});
    // Read before QApplication takes its own options out: they are passed over, with their values.
    QTest::newRow("Qt option with its value")
        << QStringList{u"nightcast-monitor"_s, u"-platform"_s, u"xcb"_s} << Command(RunCommand{});
    QTest::newRow("Qt options in every form") << QStringList{u"nightcast-monitor"_s,
                                                             u"--style=Fusion"_s,
                                                             u"-reverse"_s,
                                                             u"--display"_s,
                                                             u":1"_s,
                                                             u"-v"_s}
                                              << version;
    QTest::newRow("unknown option among Qt's")
        << QStringList{u"nightcast-monitor"_s, u"-platform"_s, u"offscreen"_s, u"--bogus"_s}
        << Command(CommandLineError{u"Unknown option 'bogus'."_s});
    QTest::newRow("a Qt flag takes no value")
        << QStringList{u"nightcast-monitor"_s, u"-reverse"_s, u"chart.png"_s}
        << Command(CommandLineError{u"Unexpected argument 'chart.png'."_s});
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, expected);
    QCOMPARE(CommandLine::parse(arguments), expected);
}

void TestCommandLine::versionNamesTheApplicationAndItsBuild()
{
    QVERIFY(CommandLine::versionText().startsWith(u"Nightcast Monitor 1."_s));
    for (const QString& option : {u"--version"_s, u"--new-window"_s, u"--overview"_s})
        QVERIFY2(CommandLine::helpText().contains(option), qPrintable(option));
    for (const QString& variable : {u"NIGHTCAST_CHART_HOST"_s, u"NIGHTCAST_EXTRA_CA"_s,
                                    u"OWLCREST_PRODUCT_HOST"_s, u"NIGHTCAST_POSITION_SOURCE"_s})
        QVERIFY2(CommandLine::helpText().contains(variable), qPrintable(variable));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
