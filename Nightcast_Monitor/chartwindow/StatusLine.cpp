#include "Nightcast_Monitor/chartwindow/StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_busy(new QProgressBar(this))
{
    setObjectName(u"statusLine"_s);
    m_label->setObjectName(u"statusLabel"_s);
    m_busy->setObjectName(u"statusBusyIndicator"_s);
    // An empty range makes the bar an indeterminate busy indicator.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedSize(48, qMax(8, fontMetrics().height() / 2));
    m_busy->setVisible(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_busy, 0, Qt::AlignVCenter);
    layout->addWidget(m_label, 1);

    m_ageTimer.setInterval(60 * 1000);
    connect(&m_ageTimer, &QTimer::timeout, this, &StatusLine::ageChanged);
    m_ageTimer.start();
}

QString StatusLine::text() const
{
    return m_label->text();
}

void StatusLine::setText(const QString& text)
{
    m_label->setText(text);
}

bool StatusLine::isBusy() const
{
    return !m_busy->isHidden();
}

void StatusLine::setBusy(bool busy)
{
    m_busy->setVisible(busy);
}

} // namespace NightcastMonitor
