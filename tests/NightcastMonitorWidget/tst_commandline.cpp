#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/CommandLine.h"

#include <QTest>

using namespace NightcastMonitorWidget;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NightcastMonitorWidget::Command)

namespace {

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
    return u"error: "_s + std::get<CommandLineError>(command).message;
}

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
    void snapshotIsRecognisedBeforeTheApplicationExists_data();
    void snapshotIsRecognisedBeforeTheApplicationExists();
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
    QTest::newRow("options in any order")
        << QStringList{u"--size=1x4096"_s, u"--site=K"_s, u"--snapshot"_s, u"b.png"_s}
        << Command(snapshot(u"b.png"_s, u"K"_s, true, QSize(1, 4096)));
    QTest::newRow("help") << QStringList{u"--help"_s} << Command(HelpCommand{});
}

void TestCommandLine::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, expected);
    arguments.prepend(u"nightcast-widget"_s);
    Command parsed = CommandLine::parse(arguments);
    // The help text's wording is Qt's; only that help was asked for matters here.
    if (auto* help = std::get_if<HelpCommand>(&parsed)) {
        QVERIFY(help->text.contains(u"--snapshot"_s));
        help->text.clear();
    }
    QCOMPARE(describe(parsed), describe(expected));
    QVERIFY(parsed == expected);
}

void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << u"frobnicate"_s;
    QTest::newRow("unknown option beside a snapshot")
        << QStringList{u"--snapshot"_s, u"a.png"_s, u"--scale"_s, u"3"_s} << u"scale"_s;
    QTest::newRow("snapshot without a file") << QStringList{u"--snapshot"_s} << u"snapshot"_s;
    QTest::newRow("snapshot with an empty file name") << QStringList{u"--snapshot="_s} << u"snapshot"_s;
    QTest::newRow("empty site key") << QStringList{u"--snapshot"_s, u"a.png"_s, u"--site="_s} << u"site"_s;
    QTest::newRow("site without a snapshot") << QStringList{u"--site"_s, u"Paris"_s} << u"--snapshot"_s;
    QTest::newRow("no-key without a snapshot") << QStringList{u"--no-key"_s} << u"--snapshot"_s;
    QTest::newRow("stray argument") << QStringList{u"--snapshot"_s, u"a.png"_s, u"b.png"_s} << u"b.png"_s;
    QTest::newRow("two snapshots") << QStringList{u"--snapshot"_s, u"a.png"_s, u"--snapshot"_s, u"b.png"_s}
                                   << u"more than once"_s;
    for (const QString& size :
         {u"0x100"_s, u"100x0"_s, u"4097x10"_s, u"100"_s, u"100x"_s, u"x100"_s, u"-5x10"_s, u"10X10"_s,
          u"1.5x10"_s, u" 10x10"_s, u"10x10x10"_s, u"axb"_s, u"99999999999x1"_s}) {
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
    QVERIFY2(error, qPrintable(describe(parsed)));
    QVERIFY2(error->message.contains(mentions), qPrintable(error->message));
    QVERIFY(!error->message.contains(u'\n'));
}

void TestCommandLine::snapshotIsRecognisedBeforeTheApplicationExists_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("snapshot");

    QTest::newRow("no arguments") << QList<QByteArray>{} << false;
    QTest::newRow("--snapshot FILE") << QList<QByteArray>{"--snapshot", "a.png"} << true;
    QTest::newRow("--snapshot=FILE") << QList<QByteArray>{"--size=1x1", "--snapshot=a.png"} << true;
    QTest::newRow("a file named like the option") << QList<QByteArray>{"--", "--snapshot"} << false;
    QTest::newRow("a similar option") << QList<QByteArray>{"--snapshots"} << false;
}

void TestCommandLine::snapshotIsRecognisedBeforeTheApplicationExists()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, snapshot);
    std::vector<const char*> argv{"nightcast-widget"};
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(CommandLine::asksForSnapshot(int(argv.size()), argv.data()), snapshot);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
