#pragma once

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace NightcastMonitor {

// A note under a control in Settings: smaller, quieter, wrapped to the form's width.
inline QLabel* makeSettingsNote(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace NightcastMonitor
