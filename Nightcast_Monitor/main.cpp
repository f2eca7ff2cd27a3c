// nightcast-monitor: the chart windows of the last run, or one that follows the default site.
#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/Translations.h"
#include "NightcastSupport/Trust.h"
#include "Nightcast_Monitor/application/CommandLine.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"

#include <QApplication>
#include <cstdio>

using namespace NightcastMonitor;

namespace {

int print(const PrintCommand& command)
{
    std::fputs(command.text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version answer before there is any display to connect to.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Command command = CommandLine::parse(arguments);
    if (const auto* printed = std::get_if<PrintCommand>(&command))
        return print(*printed);

    // The application's own store, so the shell's settings (splash, window frames, appearance) land in
    // the same one as the window record.
    QCoreApplication::setOrganizationName(NightcastKit::AppIdentity::organisation);
    QCoreApplication::setApplicationName(NightcastKit::AppIdentity::settingsName);
    QApplication app(argc, argv);
    // One resolution for the whole window: the shell library's menus speak the language the
    // application's own texts are in.
    LibraryLanguage::setHostLocalizations(NightcastKit::Translations::install());
    // Qt's own options (-platform, -style, ...) are gone from the arguments now.
    if (std::holds_alternative<CommandLineError>(command))
        command = CommandLine::parse(QCoreApplication::arguments());
    if (const auto* printed = std::get_if<PrintCommand>(&command))
        return print(*printed);
    if (const auto* error = std::get_if<CommandLineError>(&command)) {
        std::fprintf(stderr, "nightcast-monitor: %s\nTry 'nightcast-monitor --help'.\n",
                     error->message.toLocal8Bit().constData());
        return CommandLine::badArgumentsExitCode;
    }

    // Names the launcher and icon to the desktop, and the application to the location service.
    QGuiApplication::setDesktopFileName(NightcastKit::AppIdentity::desktopId);
    QGuiApplication::setWindowIcon(QIcon::fromTheme(NightcastKit::AppIdentity::desktopId));

    // Reads the system's roots on a worker while the windows are built, when an extra certificate needs
    // them. The TLS library may load only once the application object exists.
    NightcastSupport::Trust::preload();
    NightcastMonitorApp application;
    application.start();
    return app.exec();
}
