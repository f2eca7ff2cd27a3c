/*
 * Hands the command line to runWidgetProcess() and returns its exit status.
 */
#include "NightcastMonitorWidget/WidgetApplication.h"

int main(int argc, char** argv)
{
    return NightcastMonitorWidget::runWidgetProcess(argc, argv);
}
