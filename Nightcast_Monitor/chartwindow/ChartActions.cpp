#include "Nightcast_Monitor/chartwindow/ChartActions.h"

#include "NightcastKit/Starvault.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QAction>
#include <QKeySequence>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

QAction* makeAction(QObject* parent, const QString& objectName, const QString& text,
                    const QKeySequence& shortcut = {})
{
    auto* action = new QAction(text, parent);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

} // namespace

ChartActions::ChartActions(QObject* parent)
    : QObject(parent)
    , m_toggleKey(
          makeAction(this, u"toggleKeyAction"_s, u"Show Chart Key"_s, QKeySequence(Qt::CTRL | Qt::Key_L)))
    , m_reload(makeAction(this, u"reloadAction"_s, u"Reload Chart"_s, QKeySequence(Qt::CTRL | Qt::Key_R)))
    , m_openDetails(makeAction(this, u"openDetailsAction"_s, u"Open Details Page"_s))
    , m_copyChart(makeAction(this, u"copyChartAction"_s, u"Copy Chart"_s,
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)))
    , m_copyChartWithKey(makeAction(this, u"copyChartWithKeyAction"_s, u"Copy Chart with Key"_s,
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C)))
    , m_makeDefault(makeAction(this, u"makeDefaultAction"_s, u"Make This the Default Site"_s))
{
    // Toolbar labels and tooltips; menus show the full titles.
    m_toggleKey->setIconText(u"Chart Key"_s);
    m_reload->setIconText(u"Reload"_s);
    m_reload->setToolTip(u"Download the chart again"_s);
    m_openDetails->setIconText(u"Details"_s);
    m_openDetails->setToolTip(detailsHelp());
    m_reload->setIcon(OwlcrestUI::systemSymbol(u"arrow.clockwise"_s));
    m_openDetails->setIcon(OwlcrestUI::systemSymbol(u"safari"_s));
    // The toolbar shows the symbols; the menus keep to their titles.
    for (QAction* action : {m_toggleKey, m_reload, m_openDetails})
        action->setIconVisibleInMenu(false);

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
        if (m_chart && m_chart->copyChart)
            (*m_chart->copyChart)(false);
    });
    connect(m_copyChartWithKey, &QAction::triggered, this, [this] {
        if (m_chart && m_chart->copyChart)
            (*m_chart->copyChart)(true);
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
    refresh();
}

QString ChartActions::detailsHelp()
{
    return u"Open this site's page on "_s + QUrl(u"https://"_s + NightcastKit::Starvault::host()).host();
}

void ChartActions::refresh()
{
    const bool focused = m_chart.has_value();
    const bool showsKey = focused && m_chart->showsKey;
    m_toggleKey->setText(showsKey ? u"Hide Chart Key"_s : u"Show Chart Key"_s);
    m_toggleKey->setToolTip(showsKey ? u"Hide the color key under the chart"_s
                                     : u"Show the color key under the chart"_s);
    if (showsKey != m_iconShowsKey || m_toggleKey->icon().isNull()) {
        m_iconShowsKey = showsKey;
        m_toggleKey->setIcon(OwlcrestUI::systemSymbol(showsKey ? u"list.bullet.rectangle.fill"_s
                                                               : u"list.bullet.rectangle"_s));
    }
    m_toggleKey->setEnabled(focused);
    m_reload->setEnabled(focused);
    m_openDetails->setEnabled(focused);
    m_makeDefault->setEnabled(focused);
    const bool canCopy = focused && m_chart->copyChart.has_value();
    m_copyChart->setEnabled(canCopy);
    m_copyChartWithKey->setEnabled(canCopy);
}

} // namespace NightcastMonitor
