// nightcast-monitor: one chart window that follows the default site.
#include "Nightcast_Monitor/ChartWindow.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names the launcher and icon to the desktop, and the application to the location service.
    QGuiApplication::setDesktopFileName(u"com.larkspur.NightcastMonitor"_s);
    QGuiApplication::setWindowIcon(QIcon::fromTheme(u"com.larkspur.NightcastMonitor"_s));

    auto* window = new NightcastMonitor::ChartWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
