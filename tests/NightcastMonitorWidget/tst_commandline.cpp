/*
 * Checks how the widget's arguments become a single `Command`, a variant that stands for hosting,
 * a snapshot, help, the version or an error. Two tables feed argument lists to
 * `CommandLine::parse`: one expects an exact command, the other an error whose message mentions a
 * given text. The parser is only asked for its result, so no snapshot is written and no widget
 * started. A last test compares the help text with the options and the default size.
 */
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/CommandLine.h"

#include <QTest>

using namespace NightcastMonitorWidget;
using namespace Qt::StringLiterals;

// Lets a `Command` be stored in a test table's column and fetched again with `QFETCH`.
Q_DECLARE_METATYPE(NightcastMonitorWidget::Command)

namespace {

// Gives a command as text, so that a failed comparison shows what differs. For example, `snapshot
// a.png site=Paris key=off size=400x200`.
QString describe(const Command& command)
{
    if (std::holds_alternative<HostCommand>(command))
        return u"host"_s;
    if (const auto* snapshot = std::get_if<SnapshotCommand>(&command)) {
        return u"snapshot %1 site=%2 key=%3 size=%4x%5"_s
            .arg(snapshot->outputPath, snapshot->siteKey.value_or(u"(none)"_s),
                 snapshot->showKey ? u"on"_s : u"off"_s)
            .arg(snapshot->size.width())
            .arg(snapshot->size.height());
    }
    if (std::holds_alternative<HelpCommand>(command))
        return u"help"_s;
    if (std::holds_alternative<VersionCommand>(command))
        return u"version"_s;
    // `std::get` throws when the variant holds another type, so a new kind of command needs a
    // branch of its own above this line.
    return u"error: "_s + std::get<CommandLineError>(command).message;
}

// The default arguments state what the parser must fill in when an option is left out: no site
// key, the key shown and the extra-large size.
SnapshotCommand snapshot(QString path, std::optional<QString> site = std::nullopt, bool showKey = true,
                         QSize size = ChartWidget::displaySize(WidgetFamily::systemExtraLarge))
{
    return SnapshotCommand{std::move(path), std::move(site), showKey, size};
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void badArguments_data();
    void badArguments();
    void helpNamesEveryOption();
};

void TestCommandLine::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("expected");

    QTest::newRow("no arguments host the widgets") << QStringList{} << Command(HostCommand{});
    QTest::newRow("snapshot with defaults: default site, key, extra-large size")
        << QStringList{u"--snapshot"_s, u"out.png"_s} << Command(snapshot(u"out.png"_s));
    QTest::newRow("snapshot with = form")
        << QStringList{u"--snapshot=out.png"_s} << Command(snapshot(u"out.png"_s));
    QTest::newRow("site, no key and size")
        << QStringList{u"--snapshot"_s, u"a.png"_s,  u"--site"_s, u"Paris"_s,
                       u"--no-key"_s,   u"--size"_s, u"400x200"_s}
        << Command(snapshot(u"a.png"_s, u"Paris"_s, false, QSize(400, 200)));
    // The size 1x4096 touches both ends of the accepted range. Its neighbours 0 and 4097 are among
    // the bad sizes further down.
    QTest::newRow("options in any order")
        << QStringList{u"--size=1x4096"_s, u"--site=K"_s, u"--snapshot"_s, u"b.png"_s}
        << Command(snapshot(u"b.png"_s, u"K"_s, true, QSize(1, 4096)));
    QTest::newRow("help") << QStringList{u"--help"_s} << Command(HelpCommand{});
    QTest::newRow("version") << QStringList{u"--version"_s} << Command(VersionCommand{});
    QTest::newRow("help wins over the version") << QStringList{u"-v"_s, u"-h"_s} << Command(HelpCommand{});
    QTest::newRow("help wins over everything else")
        << QStringList{u"--snapshot"_s, u"a.png"_s, u"-h"_s} << Command(HelpCommand{});
}

void TestCommandLine::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, expected);
    // The parser expects the program's name as the first element, as in
    // `QCoreApplication::arguments()`, so the tables leave it out and it is added here.
    arguments.prepend(u"nightcast-widget"_s);
    const Command parsed = CommandLine::parse(arguments);
    // The text is compared first because its failure message is readable. The equality check after
    // it covers the values themselves.
    QCOMPARE(describe(parsed), describe(expected));
    QVERIFY(parsed == expected);
}

void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << u"frobnicate"_s;
    // Read before Qt could take its own options out: the widget has none of them.
    QTest::newRow("Qt's own options are not the widget's") << QStringList{u"-platform"_s, u"xcb"_s} << u"p"_s;
    QTest::newRow("unknown option beside a snapshot")
        << QStringList{u"--snapshot"_s, u"a.png"_s, u"--scale"_s, u"3"_s} << u"scale"_s;
    QTest::newRow("snapshot without a file") << QStringList{u"--snapshot"_s} << u"snapshot"_s;
    QTest::newRow("snapshot with an empty file name") << QStringList{u"--snapshot="_s} << u"snapshot"_s;
    QTest::newRow("empty site key") << QStringList{u"--snapshot"_s, u"a.png"_s, u"--site="_s} << u"site"_s;
    // Options that only make sense with a snapshot are refused without one, and the message has to
    // name the option that is lacking rather than the one given.
    QTest::newRow("site without a snapshot") << QStringList{u"--site"_s, u"Paris"_s} << u"--snapshot"_s;
    QTest::newRow("no-key without a snapshot") << QStringList{u"--no-key"_s} << u"--snapshot"_s;
    QTest::newRow("stray argument") << QStringList{u"--snapshot"_s, u"a.png"_s, u"b.png"_s} << u"b.png"_s;
    QTest::newRow("two snapshots") << QStringList{u"--snapshot"_s, u"a.png"_s, u"--snapshot"_s, u"b.png"_s}
                                   << u"more than once"_s;
    // Covers values outside 1 to 4096, a missing or third dimension, a sign, a fraction, a leading
    // blank, a capital X and letters. The last one, 99999999999, does not fit a 32-bit integer and
    // must be refused rather than wrap round.
    for (const QString& size :
         {u"0x100"_s, u"100x0"_s, u"4097x10"_s, u"100"_s, u"100x"_s, u"x100"_s, u"-5x10"_s, u"10X10"_s,
          u"1.5x10"_s, u" 10x10"_s, u"10x10x10"_s, u"axb"_s, u"99999999999x1"_s}) {
        // `addRow` formats the name, so each size appears as a row of its own and a failure names
        // the size.
        QTest::addRow("size '%s'", qPrintable(size))
            << QStringList{u"--snapshot"_s, u"a.png"_s, u"--size"_s, size} << u"Bad size"_s;
    }
}

void TestCommandLine::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    arguments.prepend(u"nightcast-widget"_s);
    const Command parsed = CommandLine::parse(arguments);
    const auto* error = std::get_if<CommandLineError>(&parsed);
    // When parsing succeeds by mistake, the failure shows which command came out.
    QVERIFY2(error, qPrintable(describe(parsed)));
    QVERIFY2(error->message.contains(mentions), qPrintable(error->message));
    // The message has to fit on one line, whatever the argument was.
    QVERIFY(!error->message.contains(u'\n'));
}

void TestCommandLine::helpNamesEveryOption()
{
    const QString help = CommandLine::helpText();
    for (const QString& option :
         {u"--snapshot <FILE>"_s, u"--site <KEY>"_s, u"--no-key"_s, u"--size <WxH>"_s})
        QVERIFY2(help.contains(option), qPrintable(option));
    // The default size is spelled out here, so changing it means changing this number too.
    QVERIFY(help.contains(u"764x382"_s));
}

// Needs only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
