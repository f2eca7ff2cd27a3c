#pragma once

namespace NightcastMonitorWidget {

// The whole nightcast-widget process: builds the application object, reads the command line and either
// hosts the widgets or writes one snapshot. Returns the exit status.
int runWidgetProcess(int argc, char** argv);

} // namespace NightcastMonitorWidget
