#include "Nightcast_Monitor/chartwindow/StatusLine.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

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
    m_busy->setAccessibleName(tr("Loading chart"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_busy, 0, Qt::AlignVCenter);
    layout->addWidget(m_label, 1);

    connect(&m_ageTimer, &NightcastKit::ChartAge::ChangeTimer::due, this, &StatusLine::ageChanged);
}

QString StatusLine::text() const
{
    return m_label->text();
}

void StatusLine::setText(const QString& text, const QDateTime& changesAt)
{
    m_label->setText(text);
    m_changesAt = changesAt;
    armAgeTimer();
}

bool StatusLine::isOnScreen() const
{
    // A minimised window's children stay visible, and a platform may even call it exposed.
    return isVisible() && !window()->isMinimized();
}

void StatusLine::armAgeTimer()
{
    if (isOnScreen() && m_changesAt.isValid())
        m_ageTimer.arm(m_changesAt);
    else
        m_ageTimer.stop();
}

void StatusLine::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A text that went stale while hidden is asked for now; one still right waits for its change.
    if (isOnScreen() && m_changesAt.isValid() && m_changesAt <= QDateTime::currentDateTimeUtc())
        emit ageChanged();
    else
        armAgeTimer();
}

void StatusLine::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ageTimer.stop();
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
