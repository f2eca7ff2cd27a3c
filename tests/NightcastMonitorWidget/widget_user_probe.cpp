// nightcast-widget as it ships, with a scripted user in the same process. NIGHTCAST_PROBE=quit chooses
// Quit in the first widget's menu once it is on screen; NIGHTCAST_PROBE=answer prints the text of the
// first message box on standard output and presses its OK button.
#include "NightcastMonitorWidget/WidgetApplication.h"
#include "NightcastMonitorWidget/WidgetWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

bool actOnce(const QByteArray& mode)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (auto* widget = qobject_cast<NightcastMonitorWidget::WidgetWindow*>(window);
            widget && mode == "quit") {
            widget->quitAction()->trigger();
            return true;
        }
        if (auto* box = qobject_cast<QMessageBox*>(window); box && mode == "answer") {
            std::printf("%s\n", qPrintable(box->text()));
            std::fflush(stdout);
            box->button(QMessageBox::Ok)->click();
            return true;
        }
    }
    return false;
}

void startScript()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QByteArray mode = qgetenv("NIGHTCAST_PROBE");
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, mode] {
        if (actOnce(mode))
            timer->stop();
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startScript)

int main(int argc, char** argv)
{
    return NightcastMonitorWidget::runWidgetProcess(argc, argv);
}
