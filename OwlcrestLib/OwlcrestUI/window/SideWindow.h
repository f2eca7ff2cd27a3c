#pragma once

class QMessageBox;
class QWidget;

namespace OwlcrestUI::SideWindow {

// A side window that cannot be resized both ways offers no maximise.
enum class Maximize
{
    refused,
    offered,
};

// Makes a window beside the chart windows (settings, recents, about, help, privacy) a dialog as the
// desktop knows them: a dialog to the window manager, with no maximise unless it is offered, and
// closed by Escape or Ctrl+W. Call before the window is first shown.
void setUp(QWidget* window, Maximize maximize);

// Widens a message box so that its title fits on the window manager's title bar with the buttons there;
// a box sizes itself to its texts only and would cut its title short.
void fitTitle(QMessageBox* box);

} // namespace OwlcrestUI::SideWindow
