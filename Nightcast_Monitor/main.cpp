// nightcast-monitor: the chart windows of the last run, or one that follows the default site.
#include "NightcastKit/Accessibility.h"
#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/Translations.h"
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastSupport/DisplayGuard.h"
#include "NightcastSupport/Trust.h"
#include "Nightcast_Monitor/application/ApplicationIcon.h"
#include "Nightcast_Monitor/application/CommandLine.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/application/SingleInstance.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <optional>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    // The application's own store, so the shell's settings (splash, window frames, appearance) land in
    // the same one as the window record.
    QCoreApplication::setOrganizationName(NightcastKit::AppIdentity::organisation);
    QCoreApplication::setApplicationName(NightcastKit::AppIdentity::settingsName);

    // Read before the GUI application object exists: --help, --version and bad arguments need no display.
    // A core application object alone is enough to speak the user's language there.
    Command command;
    QString noDisplay;
    {
        const QCoreApplication commandLine(argc, argv);
        NightcastKit::Translations::install();
        command = CommandLine::parse(QCoreApplication::arguments(), &NightcastKit::OwnSitesStore::catalog);
        if (const auto* printed = std::get_if<PrintCommand>(&command)) {
            std::fputs(printed->text.toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (const auto* error = std::get_if<CommandLineError>(&command)) {
            std::fputs(CommandLine::errorText(*error).toLocal8Bit().constData(), stderr);
            return CommandLine::badArgumentsExitCode;
        }
        noDisplay = CommandLine::noDisplayText();
    }
    const auto [window, siteKey] = std::get<RunCommand>(command);
    const SingleInstance::Request request = window == RunCommand::Window::overview
                                                ? SingleInstance::Request::openOverview
                                            : siteKey.isEmpty() ? SingleInstance::Request::openWindow
                                                                : SingleInstance::Request::openSite;

    // The catalog is read on a worker while the toolkit starts.
    NightcastKit::Catalog::prefetchBundled();
    std::optional<NightcastSupport::DisplayGuard> displayGuard(std::in_place, noDisplay);
    QApplication app(argc, argv);
    displayGuard.reset();
    // Task switchers, window lists and screen readers name the application by this.
    QGuiApplication::setApplicationDisplayName(NightcastKit::AppIdentity::displayName);
    NightcastKit::Accessibility::nameApplicationByDisplayName();
    // The extra certificate chosen in Settings counts as NIGHTCAST_EXTRA_CA does, from the first transfer.
    NightcastKit::Network::followChosenCertificate();
    // Loads the TLS library and reads the extra certificate on a worker while the windows are built. The
    // TLS library may load only once the application object exists.
    NightcastSupport::Trust::preload();
    // One resolution for the whole window: the shell library's menus speak the language the
    // application's own texts are in.
    LibraryLanguage::setHostLocalizations(NightcastKit::Translations::install());

    // A second launch opens its window in the running application, which keeps the one window record.
    SingleInstance instance(u"nightcast-monitor"_s);
    // Own sites may have been removed since the launch that asks checked its key.
    instance.acceptSites([](const QString& key) {
        return CommandLine::knownSiteKey(key, NightcastKit::OwnSitesStore::catalog());
    });
    switch (instance.start(request, siteKey)) {
    case SingleInstance::Launch::handedOver:
        return 0;
    case SingleInstance::Launch::refused: {
        std::fprintf(stderr, "nightcast-monitor: %s\n", instance.errorText().toLocal8Bit().constData());
        // Started from a menu, the user sees no terminal; without a screen, no one would close the box.
        const QString platform = QGuiApplication::platformName();
        if (platform != u"offscreen"_s && platform != u"minimal"_s)
            QMessageBox::critical(nullptr, SingleInstance::refusalTitle(), instance.errorText());
        return 1;
    }
    case SingleInstance::Launch::first:
        if (!instance.isListening())
            std::fprintf(stderr, "nightcast-monitor: %s\n", instance.errorText().toLocal8Bit().constData());
        break;
    }

    // Names the launcher and icon to the desktop, and the application to the location service.
    QGuiApplication::setDesktopFileName(NightcastKit::AppIdentity::desktopId);

    NightcastMonitorApp application;
    // Looking the icon up in the desktop's theme and drawing it at every size the window system takes costs
    // about as much as building the window: the first chart shows first, and the windows take their icon a
    // moment later.
    application.afterFirstChart([] { QGuiApplication::setWindowIcon(applicationIcon()); });
    const auto open = [&application](SingleInstance::Request asked, const QString& key) {
        switch (asked) {
        case SingleInstance::Request::openWindow:
            application.openWindow(WindowId::chart);
            return;
        case SingleInstance::Request::openOverview:
            application.openWindow(WindowId::overview);
            return;
        case SingleInstance::Request::openSite:
            application.openChartWindow(key);
            return;
        }
    };
    QObject::connect(&instance, &SingleInstance::requested, &application, open);
    application.start();
    // A start shows chart windows anyway; an Overview or a site asked for comes on top of them.
    if (request != SingleInstance::Request::openWindow)
        open(request, siteKey);
    return app.exec();
}
