#include "Nightcast_Monitor/chartwindow/ChartToolbar.h"

#include "NightcastKit/Accessibility.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsMenu.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// Set on a toolbar button that switches something on and off, holding whether it is on now.
constexpr char switchedOnProperty[] = "nightcastSwitchedOn";

// The key's button keeps one name ("Chart Key") and tells screen readers whether the key is shown through
// its checked state, as Qt presents a checkable tool button: a check box. Its action cannot be checkable:
// the menus say what choosing the item does ("Show Chart Key", "Hide Chart Key") and a check mark beside
// that would contradict it.
class SwitchButtonAccessible : public QAccessibleWidget
{
public:
    explicit SwitchButtonAccessible(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::CheckBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return OwlcrestUI::Mnemonics::stripped(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->property(switchedOnProperty).toBool();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() || name == toggleAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* switchButtonAccessible(const QString&, QObject* object)
{
    auto* button = qobject_cast<QToolButton*>(object);
    if (button && button->property(switchedOnProperty).isValid())
        return new SwitchButtonAccessible(button);
    return nullptr;
}

} // namespace

ChartToolbar::ChartToolbar(const LocationCommandTable& commands, ChartActions* chartActions, QWidget* parent)
    : QToolBar(parent)
    , m_chartActions(chartActions)
    , m_useMyLocationRule(commands.useMyLocation.enabled)
{
    setObjectName(u"chartToolbar"_s);
    setWindowTitle(tr("Toolbar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Icon and title, as the desktop's style places them, measured again when the desktop's theme changes.
    setToolButtonStyle(Qt::ToolButtonFollowStyle);
    OwlcrestUI::followsThemeChanges(this);
    // Qt's overflow button appears when the window is too narrow for every item, and has no name.
    if (auto* overflow = findChild<QToolButton*>(u"qt_toolbar_ext_button"_s))
        overflow->setAccessibleName(tr("More Toolbar Items"));

    // The location group's items are the shell's controls, which bring their own symbols and states.
    const auto useMyLocation = [this] {
        if (!m_location.isLocating && m_location.useCurrentLocation)
            m_location.useCurrentLocation();
    };
    m_locationArrow = new OwlcrestUI::LocationArrowButton({.title = commands.useMyLocation.toolbarLabel,
                                                           .help = commands.useMyLocation.toolTip,
                                                           .action = useMyLocation},
                                                          this);
    m_locationArrow->setObjectName(commands.useMyLocation.objectName);
    m_locationPin = new OwlcrestUI::LocationPinButton(
        commands.chooseSite.toolbarLabel, commands.chooseSite.toolTip,
        [this] {
            if (m_location.editLocation)
                m_location.editLocation();
        },
        this);
    m_locationPin->setObjectName(commands.chooseSite.objectName);
    m_recentsMenu = new OwlcrestUI::RecentsMenu(
        {}, commands.recents.toolTip, std::nullopt,
        [this] {
            if (const auto& chart = m_chartActions->chart(); chart && chart->manageRecents)
                chart->manageRecents();
        },
        [this](QMenu* menu) { menu->addAction(m_chartActions->makeDefault()); }, this);
    m_recentsMenu->setObjectName(commands.recents.objectName);

    addAction(m_locationArrow);
    addAction(m_locationPin);
    addWidget(m_recentsMenu);
    OwlcrestUI::ToolbarGroupGap::addTo(this);
    // The chart group: the window's own chart actions, the very ones its menus show.
    addActions(m_chartActions->actions(CommandGroups::toolbarChart));
    static const bool accessibleInstalled = (QAccessible::installFactory(switchButtonAccessible), true);
    Q_UNUSED(accessibleInstalled);
    m_keyButton = qobject_cast<QToolButton*>(widgetForAction(m_chartActions->toggleKey()));
    if (m_keyButton) {
        m_keyButton->setProperty(switchedOnProperty, false);
        // Qt described the button as it appeared, before it was marked.
        NightcastKit::Accessibility::forgetDescription(m_keyButton);
    }
}

void ChartToolbar::update(const ChartMenuActions& chart, const OwlcrestUI::LocationMenuActions& location)
{
    m_location = location;
    if (m_keyButton && m_keyButton->property(switchedOnProperty).toBool() != chart.showsKey) {
        m_keyButton->setProperty(switchedOnProperty, chart.showsKey);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(m_keyButton, changed);
        QAccessible::updateAccessibility(&event);
    }
    m_locationArrow->setActive(location.isLocating);
    m_locationArrow->setDisabledState(!isAllowed(m_useMyLocationRule, &chart, location.isLocating));

    QList<std::tuple<QString, QString, bool>> recents;
    for (const OwlcrestUI::RecentsMenuItem& item : chart.recents)
        recents.append({item.id, item.title, item.isInUse});
    if (recents != m_shownRecents) {
        m_shownRecents = recents;
        m_recentsMenu->setItems(chart.recents);
    }
}

} // namespace NightcastMonitor
