#pragma once

#include <QLabel>

namespace NightcastMonitor {

// A file's path in a row of controls: cut in the middle with an ellipsis when the row is too narrow, so
// both the start of the path and the file's name stay in view, with the whole path in its tool tip. It
// asks for no width of its own, so a long path never squeezes the buttons beside it.
class ElidedPathLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedPathLabel(QWidget* parent = nullptr);

    // The whole text, shown in full where it fits.
    void setPath(const QString& path);
    // The text as it is drawn at the label's present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace NightcastMonitor
