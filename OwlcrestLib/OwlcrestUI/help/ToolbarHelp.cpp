/*
 * Lays out the toolbar help: a heading, a row with a symbol for each item, then a titled block for
 * each note. Items come from the host or from the factories for the library's standard controls,
 * which supply default texts. The view builds its widgets once, in its constructor, and does not
 * keep the lists. The window places the view in a scroll area of fixed width, so only the height
 * can change.
 */
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

#include "OwlcrestLib/OwlcrestCore/LibraryStrings.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"
#include "OwlcrestLib/OwlcrestUI/common/UiStrings.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace OwlcrestUI {

// The fallback id is built before the parameters are moved from, because id is the first member
// declared and members are initialised in that order. Moving id below symbol or title in the
// struct would build it from emptied strings. Symbol "location" with title "Find Me" gives
// "location|Find Me". An id that is passed in is kept even when empty.
ToolbarHelpItem::ToolbarHelpItem(const std::optional<QString>& id, QString symbol, QString title,
                                 QString detail)
    : id(id.value_or(symbol + QLatin1Char('|') + title))
    , symbol(std::move(symbol))
    , title(std::move(title))
    , detail(std::move(detail))
{}

// Passing no id gives the row the derived one, so two arrows with different titles stay distinct.
// The default text replaces only an absent detail; an empty string that is passed in stays empty.
ToolbarHelpItem ToolbarHelpItem::locationArrow(const QString& title, const std::optional<QString>& detail,
                                               const std::optional<QLocale>& locale)
{
    return {std::nullopt, u"location"_s, title,
            detail.value_or(uiString(u"help.item.locationArrow"_s, locale))};
}

ToolbarHelpItem ToolbarHelpItem::locationPin(const QString& title, const std::optional<QString>& detail,
                                             const std::optional<QLocale>& locale)
{
    return {std::nullopt, u"mappin.and.ellipse"_s, title,
            detail.value_or(uiString(u"help.item.locationPin"_s, locale))};
}

// Takes no title from the caller: it uses the same text key as the Recents submenu of the Location
// menu, so the help and the menu name the control alike.
ToolbarHelpItem ToolbarHelpItem::recents(const std::optional<QString>& detail,
                                         const std::optional<QLocale>& locale)
{
    return {std::nullopt, u"clock.arrow.circlepath"_s, uiString(u"recents.title"_s, locale),
            detail.value_or(uiString(u"help.item.recents"_s, locale))};
}

namespace {

QLabel* textLabel(const QString& text, const QFont& font, bool secondary, const QString& name,
                  QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    // Titles and details can come from the host, so they are shown literally; otherwise a label
    // could take text such as "<b>" for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (secondary)
        Style::makeSecondary(label);
    return label;
}

// A title above its wrapping detail.
QWidget* titledBlock(const QString& title, const QString& detail, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Each block uses the same two object names for its labels, so a lookup by name has to start
    // from one row or note, not from the whole view.
    layout->addWidget(textLabel(title, Style::systemFont(13, QFont::Bold), false, u"title"_s, block));
    layout->addWidget(textLabel(detail, Style::systemFont(13), true, u"detail"_s, block));
    return block;
}

// The row's symbol, drawn by the row itself so that it is no accessible element of its own.
class SymbolBox : public QWidget
{
public:
    SymbolBox(const QString& symbol, QWidget* parent)
        : QWidget(parent)
        , m_icon(systemSymbol(symbol))
    {
        setFixedSize(36, 28);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The palette is read at each paint, so the tint follows a change of appearance. At 8
        // percent opacity the text colour gives a faint box on light and dark backgrounds alike.
        QColor fill = Style::primaryColor(palette());
        fill.setAlphaF(0.08);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(box, fill);
        const QRect iconRect(QPoint(0, 0), QSize(16, 16));
        // Aligns the two centres. In the 36 by 28 box the centre is (17, 13) and that of the 16 by
        // 16 icon is (7, 7), so the icon starts at (10, 6), with equal space on opposite sides.
        m_icon.paint(&painter, QRect(rect().center() - iconRect.center(), iconRect.size()));
    }

private:
    QIcon m_icon;
};

} // namespace

ToolbarHelpView::ToolbarHelpView(QList<ToolbarHelpItem> items, QList<ToolbarHelpNote> notes,
                                 std::optional<QLocale> locale, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"toolbarHelpView"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* heading = new QWidget(this);
    heading->setObjectName(u"toolbarHelpHeading"_s);
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->setSpacing(2);
    headingLayout->addWidget(textLabel(uiString(u"help.toolbar.heading"_s, locale),
                                       Style::systemFont(17, QFont::Bold), false, u"title"_s, heading));
    headingLayout->addWidget(textLabel(uiString(u"help.toolbar.intro"_s, locale), Style::systemFont(13), true,
                                       u"detail"_s, heading));
    layout->addWidget(heading);

    for (const ToolbarHelpItem& item : items) {
        auto* row = new QWidget(this);
        // The item's id ends up in the object name, so items sharing an id give rows that cannot
        // be told apart by name.
        row->setObjectName(u"toolbarHelpRow:"_s + item.id);
        row->setAccessibleName(item.title);
        row->setAccessibleDescription(item.detail);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        // Top alignment keeps the symbol beside the title when the detail wraps over several
        // lines. The text block's stretch of 1 gives it the remaining width.
        rowLayout->addWidget(new SymbolBox(item.symbol, row), 0, Qt::AlignTop);
        rowLayout->addWidget(titledBlock(item.title, item.detail, row), 1);
        layout->addWidget(row);
    }

    for (const ToolbarHelpNote& note : notes) {
        QWidget* block = titledBlock(note.title, note.detail, this);
        block->setObjectName(u"toolbarHelpNote:"_s + note.title);
        block->setAccessibleName(note.title);
        block->setAccessibleDescription(note.detail);
        layout->addWidget(block);
    }
    // Takes up spare height when the window is taller than the content, so the rows stay together
    // at the top.
    layout->addStretch(1);
}

ToolbarHelpWindow::ToolbarHelpWindow(const QString& appName, QList<ToolbarHelpItem> items,
                                     QList<ToolbarHelpNote> notes, std::optional<QLocale> locale,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(ToolbarHelp::windowID.toString());
    setWindowTitle(LibraryStrings::format(uiString(u"help.menuItem"_s, locale), {appName}));
    // Its width is fixed: there is nothing to maximise it to.
    SideWindow::setUp(this, SideWindow::Maximize::refused);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"toolbarHelpScrollArea"_s);
    // Lets the content take the viewport's width, so the labels wrap to it; this matters because
    // the horizontal scroll bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always shown keeps the viewport's width constant, so the text does not wrap
    // anew when the height changes.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(20, 20, 20, 20);
    // The lists and the locale are moved from here, so anything that needs them, such as the
    // window title, has to come earlier.
    paddedLayout->addWidget(
        new ToolbarHelpView(std::move(items), std::move(notes), std::move(locale), padded));
    // The scroll area takes ownership of the widget, which was created without a parent. Its
    // layout must be in place before this call for the content to show.
    scroll->setWidget(padded);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setFixedWidth(windowWidth);
    setMinimumHeight(windowMinimumHeight);
    // The ideal height of 560 is only the opening size; the user can shrink the window to 320 or
    // make it taller.
    resize(windowWidth, windowIdealHeight);
}

} // namespace OwlcrestUI
