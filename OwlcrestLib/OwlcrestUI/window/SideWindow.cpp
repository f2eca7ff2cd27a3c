#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::SideWindow {

namespace {

// Room a title bar takes besides its text: the window menu, minimise and close buttons, and padding.
constexpr int titleBarAllowance = 140;

} // namespace

void setUp(QWidget* window, Maximize maximize)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (maximize == Maximize::offered)
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);

    auto* close = new QAction(window);
    close->setObjectName(u"closeSideWindowAction"_s);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

void fitTitle(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        return;
    // Title bars mostly draw their text in bold.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + titleBarAllowance;
    // The box takes the width its layout asks for; a spacer across it asks for the title's.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(),
                  0, 1, grid->columnCount());
}

} // namespace OwlcrestUI::SideWindow
