#pragma once

#include <QString>
#include <QWidget>

namespace OwlcrestUI {

// An invisible widget placed in a window's content: once it sits in a window, it keeps that window out
// of full screen and gives it a frame autosave name, under which the window's frame is saved in the
// application's settings and restored when a window takes the name.
class WindowSetup : public QWidget
{
    Q_OBJECT

public:
    explicit WindowSetup(QString autosaveName, QWidget* parent = nullptr);

    QString autosaveName() const { return m_autosaveName; }

    // The name a window's frame is saved under; empty when it has none.
    static QString frameAutosaveName(const QWidget* window);
    // Restores the frame saved under the name, if any, and saves the frame under it from then on.
    static void setFrameAutosaveName(QWidget* window, const QString& name);

protected:
    bool event(QEvent* event) override;

private:
    void scheduleApply();

    QString m_autosaveName;
};

} // namespace OwlcrestUI
