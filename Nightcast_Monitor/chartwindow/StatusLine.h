#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace NightcastMonitor {

// The chart window's status line: its text and, while a download runs, a small busy indicator. The
// text holds an age ("3 hours ago"), so the line asks for it again every minute.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isBusy() const;
    void setBusy(bool busy);

signals:
    // A minute passed; the owner recomputes the text.
    void ageChanged();

private:
    QLabel* m_label;
    QProgressBar* m_busy;
    QTimer m_ageTimer;
};

} // namespace NightcastMonitor
