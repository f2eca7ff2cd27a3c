#pragma once

#include <QLabel>
#include <QLocale>
#include <optional>

namespace OwlcrestUI {

// Small caption-sized labels in the secondary colour that mark a recents row.

// Marks the place the window is using now.
class InUseBadge : public QLabel
{
    Q_OBJECT

public:
    explicit InUseBadge(const std::optional<QLocale>& locale = std::nullopt, QWidget* parent = nullptr);
};

// Marks the default place.
class DefaultBadge : public QLabel
{
    Q_OBJECT

public:
    explicit DefaultBadge(const std::optional<QLocale>& locale = std::nullopt, QWidget* parent = nullptr);
};

} // namespace OwlcrestUI
