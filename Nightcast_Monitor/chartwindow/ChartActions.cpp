/*
 * Turns the chart command table into QActions and keeps them in step with the chart window in
 * front. The constructor builds the actions, pairs each in m_items with its table member and
 * enable rule, and wires the triggers to whatever m_chart holds. setChart replaces m_chart and
 * calls refresh, which applies the enable rules and switches the key item between its show and
 * hide forms. action() searches the same m_items, so the menu groups and the enable rules work
 * from one list.
 */
#include "Nightcast_Monitor/chartwindow/ChartActions.h"

#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QAction>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

// m_items copies the action pointers, so the header must declare it after them: members are
// initialized in declaration order, whatever the order written here. The actions have this object
// as parent, which deletes them.
ChartActions::ChartActions(const ChartCommandTable& commands, QObject* parent)
    : QObject(parent)
    , m_toggleKeyCommand(commands.toggleKey)
    , m_toggleKey(makeAction(commands.toggleKey, this))
    , m_reload(makeAction(commands.reload, this))
    , m_openDetails(makeAction(commands.openDetails, this))
    , m_copyChart(makeAction(commands.copyChart, this))
    , m_copyChartWithKey(makeAction(commands.copyChartWithKey, this))
    , m_saveChart(makeAction(commands.saveChart, this))
    , m_makeDefault(makeAction(commands.makeDefault, this))
    , m_items{{{&ChartCommandTable::toggleKey, m_toggleKey, commands.toggleKey.enabled},
               {&ChartCommandTable::reload, m_reload, commands.reload.enabled},
               {&ChartCommandTable::openDetails, m_openDetails, commands.openDetails.enabled},
               {&ChartCommandTable::copyChart, m_copyChart, commands.copyChart.enabled},
               {&ChartCommandTable::copyChartWithKey, m_copyChartWithKey, commands.copyChartWithKey.enabled},
               {&ChartCommandTable::saveChart, m_saveChart, commands.saveChart.enabled},
               {&ChartCommandTable::makeDefault, m_makeDefault, commands.makeDefault.enabled}}}
{
    // Each trigger reads the value current at that moment, never one captured when the item was built.
    connect(m_toggleKey, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->toggleKey)
            m_chart->toggleKey();
    });
    connect(m_reload, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->reload)
            m_chart->reload();
    });
    connect(m_openDetails, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->openDetails)
            m_chart->openDetails();
    });
    connect(m_copyChart, &QAction::triggered, this, [this] {
        // One callback serves both copy items, with the flag saying whether the key goes along.
        // Whether it is there at all is also what the withChartImage rule tests.
        if (m_chart && m_chart->copyChart)
            (*m_chart->copyChart)(false);
    });
    connect(m_copyChartWithKey, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->copyChart)
            (*m_chart->copyChart)(true);
    });
    connect(m_saveChart, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->saveChart)
            m_chart->saveChart();
    });
    connect(m_makeDefault, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->makeDefault)
            m_chart->makeDefault();
    });
    refresh();
}

void ChartActions::setChart(std::optional<ChartMenuActions> chart)
{
    m_chart = std::move(chart);
    // refresh runs only here and in the constructor, so a change in the window's state reaches the
    // items only through another setChart call.
    refresh();
}

QAction* ChartActions::action(CommandGroups::Member command) const
{
    // A command added to a menu group needs an entry in m_items too: actions() appends the result
    // without testing for null.
    const auto item = std::find_if(m_items.begin(), m_items.end(),
                                   [command](const Item& candidate) { return candidate.command == command; });
    return item == m_items.end() ? nullptr : item->action;
}

void ChartActions::refresh()
{
    const ChartMenuActions* chart = m_chart ? &*m_chart : nullptr;
    for (const Item& item : m_items)
        item.action->setEnabled(isAllowed(item.enabled, chart));

    const bool showsKey = chart && chart->showsKey;
    const Command& key = m_toggleKeyCommand;
    // While the key is shown, a command without whenOn would give an empty title, so the key
    // command has to carry one.
    const CommandWhenOn shown = showsKey ? key.whenOn.value_or(CommandWhenOn{})
                                         : CommandWhenOn{key.menuTitle, key.toolTip, key.symbol};
    m_toggleKey->setText(shown.menuTitle);
    m_toggleKey->setToolTip(shown.toolTip);
    // m_iconShowsKey starts false because makeAction has already set the off symbol. Two calls in
    // a row with the key shown load the filled icon once.
    if (showsKey != m_iconShowsKey) {
        m_iconShowsKey = showsKey;
        m_toggleKey->setIcon(OwlcrestUI::systemSymbol(shown.symbol));
    }
}

} // namespace NightcastMonitor
