#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace NightcastMonitor {

// The Settings group for a fixed position that "Use My Location" takes instead of asking the location
// service: for machines without one, and for working offline. The position is kept once both fields
// read as coordinates (decimal degrees or degrees, minutes and seconds) and the box is ticked; unticking
// it removes the position.
class ManualPositionSettings : public QGroupBox
{
    Q_OBJECT

public:
    explicit ManualPositionSettings(QWidget* parent = nullptr);

    static QString useText();
    // What is wrong with the fields, or empty.
    QString problemText() const;

private:
    void store();
    void showStored();

    QCheckBox* m_use;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QLabel* m_problem;
};

} // namespace NightcastMonitor
