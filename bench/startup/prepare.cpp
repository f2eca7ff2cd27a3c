// startup-prepare: writes the application's own store the way a previous run would have left it, through the
// application's own code, in the XDG folders of the environment.
//   --splash-seen          this version's splash has already been shown
//   --windows N --site KEY N chart windows of that site to bring back, placed by the window manager
//   --widgets N --site KEY N desktop widgets of that site, with the key, for the widget host to bring back,
//                          each 32 pixels down and right of the one before
#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"
#include "Nightcast_Monitor/application/WindowRestoration.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"

#include <QCoreApplication>
#include <QSettings>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(NightcastKit::AppIdentity::organisation);
    QCoreApplication::setApplicationName(NightcastKit::AppIdentity::settingsName);
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();

    bool splashSeen = false;
    int windows = 0;
    int widgets = 0;
    QString site;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--splash-seen"_s) {
            splashSeen = true;
        } else if (argument == u"--windows"_s && hasValue) {
            bool ok = false;
            windows = arguments.at(++i).toInt(&ok);
            if (!ok || windows < 0) {
                std::fputs("startup-prepare: --windows needs a count\n", stderr);
                return 2;
            }
        } else if (argument == u"--widgets"_s && hasValue) {
            bool ok = false;
            widgets = arguments.at(++i).toInt(&ok);
            if (!ok || widgets < 0) {
                std::fputs("startup-prepare: --widgets needs a count\n", stderr);
                return 2;
            }
        } else if (argument == u"--site"_s && hasValue) {
            site = arguments.at(++i);
        } else {
            std::fprintf(stderr, "startup-prepare: unknown argument %s\n", qPrintable(argument));
            return 2;
        }
    }

    QSettings& store = *NightcastKit::AppGroup::standardStore();
    if (splashSeen)
        SplashRecord::markShown(SplashRecord::currentVersion(), store);
    if (windows > 0) {
        QList<NightcastMonitor::RestorableWindow> list;
        for (int i = 0; i < windows; ++i)
            list.append({NightcastMonitor::ChartWindowState{site, false}, {}});
        NightcastMonitor::WindowRestoration::save(store, list);
    }
    if (widgets > 0) {
        QList<NightcastMonitorWidget::WidgetInstance> list;
        for (int i = 0; i < widgets; ++i) {
            NightcastMonitorWidget::WidgetInstance instance =
                NightcastMonitorWidget::WidgetInstanceStore::makeInstance();
            instance.configuration = {NightcastMonitorWidget::SiteEntity{site, site}, true};
            instance.position = QPoint(40 + 32 * i, 40 + 32 * i);
            list.append(instance);
        }
        NightcastMonitorWidget::WidgetInstanceStore().save(list);
    }
    return NightcastSupport::SettingsStore::writeThrough(store) ? 0 : 1;
}
