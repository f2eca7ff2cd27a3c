#include "NightcastMonitorWidget/WidgetApplication.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/Translations.h"
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/AppearanceFollower.h"
#include "NightcastMonitorWidget/CommandLine.h"
#include "NightcastMonitorWidget/HostChannel.h"
#include "NightcastMonitorWidget/Snapshot.h"
#include "NightcastMonitorWidget/WidgetHost.h"
#include "NightcastMonitorWidget/WidgetIcon.h"
#include "NightcastSupport/DisplayGuard.h"
#include "NightcastSupport/Trust.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace NightcastMonitorWidget {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastMonitorWidget::WidgetApplication)
};

} // namespace

namespace {

void complain(const QString& message)
{
    std::fprintf(stderr, "nightcast-widget: %s\n", qPrintable(message));
}

ChartProvider makeProvider()
{
    return ChartProvider(NightcastKit::ChartService(
        NightcastKit::Network::sharedAccessManager(), NightcastKit::ChartService::defaultTimeoutMs,
        NightcastKit::sharedMaxChartBytes(*NightcastKit::AppGroup::defaults())));
}

int runSnapshot(QApplication& app, const SnapshotCommand& command)
{
    int status = int(ExitCode::errorEntry);
    bool done = false;
    QCoro::connect(Snapshot::run(command, makeProvider()), &app, [&app, &status, &done](ExitCode code) {
        status = int(code);
        done = true;
        app.quit();
    });
    // An entry made without waiting for anything is there before the loop would start.
    if (!done)
        app.exec();
    return status;
}

// The offscreen platform a snapshot runs on warns about window features it lacks; those lines would
// land among the snapshot's own messages on standard error, which scripts read.
QtMessageHandler platformHandler = nullptr;

void withoutPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"_s))
        return;
    platformHandler(type, context, message);
}

int runHost(QApplication& app)
{
    // Two hosts would show every widget twice and overwrite each other's record.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QLockFile lock(QDir(runtime.isEmpty() ? QDir::tempPath() : runtime).filePath(u"nightcast-widget.lock"_s));
    lock.setStaleLockTime(0);
    if (!lock.tryLock()) {
        const QString message = Texts::tr("The widgets are already on the desktop: another nightcast-widget "
                                          "is running.");
        complain(message);
        // Started from a launcher, there is no terminal to read standard error in: the widgets that are
        // there come to the front instead. Nothing waits for the user, so a script goes on at once.
        HostChannel::askToRaise();
        return int(ExitCode::errorEntry);
    }
    app.setQuitOnLastWindowClosed(false);
    const AppearanceFollower appearance;
    WidgetHost host(std::make_unique<WidgetInstanceStore>(), makeProvider());
    HostChannel channel;
    QString whyNot;
    if (!channel.listen(&whyNot))
        complain(u"later starts cannot bring the widgets to the front: %1"_s.arg(whyNot));
    QObject::connect(&channel, &HostChannel::raiseRequested, &host, &WidgetHost::raiseWidgets);
    // exit(), not quit(): quit() first asks every window to close, and a widget window refuses (only
    // "Remove Widget" takes it off the desktop), which would cancel the quit.
    QObject::connect(
        &host, &WidgetHost::finished, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    host.start();
    return app.exec();
}

} // namespace

int runWidgetProcess(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Read before the GUI application object exists, with a core one for the user's language: bad
    // arguments, --help and --version need no display.
    Command command;
    QString noDisplay;
    {
        const QCoreApplication commandLine(argc, argv);
        NightcastKit::Translations::install();
        command = CommandLine::parse(arguments);
        if (const auto* error = std::get_if<CommandLineError>(&command)) {
            std::fputs(qPrintable(CommandLine::errorText(*error)), stderr);
            return int(ExitCode::badArguments);
        }
        if (std::holds_alternative<HelpCommand>(command)) {
            std::fputs(qPrintable(CommandLine::helpText()), stdout);
            return 0;
        }
        if (std::holds_alternative<VersionCommand>(command)) {
            std::fputs(qPrintable(CommandLine::versionText()), stdout);
            return 0;
        }
        noDisplay = CommandLine::noDisplayText();
    }

    const auto* snapshot = std::get_if<SnapshotCommand>(&command);
    // A snapshot never shows a window, so it needs no display: scripts and status bars run it anywhere.
    if (snapshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (snapshot)
        platformHandler = qInstallMessageHandler(withoutPlatformNoise);

    // The catalog is read on a worker while the toolkit starts.
    NightcastKit::Catalog::prefetchBundled();
    std::optional<NightcastSupport::DisplayGuard> displayGuard(std::in_place, noDisplay);
    QApplication app(argc, argv);
    displayGuard.reset();
    // The extra certificate chosen in the application's Settings counts as NIGHTCAST_EXTRA_CA does.
    NightcastKit::Network::followChosenCertificate();
    // Loads the TLS library and reads the extra certificate on a worker while the widgets are built. The
    // TLS library may load only once the application object exists.
    NightcastSupport::Trust::preload();
    NightcastKit::Translations::install();
    QApplication::setApplicationName(u"nightcast-widget"_s);
    QApplication::setApplicationDisplayName(Texts::tr("Nightcast Chart"));
    NightcastKit::Accessibility::nameApplicationByDisplayName();
    QGuiApplication::setDesktopFileName(NightcastKit::AppIdentity::widgetDesktopId);
    QGuiApplication::setWindowIcon(widgetIcon());
    if (snapshot)
        return runSnapshot(app, *snapshot);
    return runHost(app);
}

} // namespace NightcastMonitorWidget
