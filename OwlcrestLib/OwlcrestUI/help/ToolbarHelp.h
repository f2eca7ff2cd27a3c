#pragma once

#include <QHashFunctions>
#include <QList>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <optional>

namespace OwlcrestUI {

namespace ToolbarHelp {

inline constexpr QStringView windowID = u"owlcrest-toolbar-help";

} // namespace ToolbarHelp

// One row of the toolbar help: a system symbol, its title and what it does.
struct ToolbarHelpItem
{
    QString id;
    QString symbol;
    QString title;
    QString detail;

    // Without an id, the id is the symbol, "|" and the title.
    ToolbarHelpItem(const std::optional<QString>& id, QString symbol, QString title, QString detail);

    // The library's standard rows, for the controls it supplies; without a detail, its own text.
    static ToolbarHelpItem locationArrow(const QString& title,
                                         const std::optional<QString>& detail = std::nullopt,
                                         const std::optional<QLocale>& locale = std::nullopt);
    static ToolbarHelpItem locationPin(const QString& title,
                                       const std::optional<QString>& detail = std::nullopt,
                                       const std::optional<QLocale>& locale = std::nullopt);
    static ToolbarHelpItem recents(const std::optional<QString>& detail = std::nullopt,
                                   const std::optional<QLocale>& locale = std::nullopt);

    bool operator==(const ToolbarHelpItem&) const = default;
};

inline size_t qHash(const ToolbarHelpItem& item, size_t seed = 0)
{
    return qHashMulti(seed, item.id, item.symbol, item.title, item.detail);
}

// A note after the rows; notes are told apart by their title.
struct ToolbarHelpNote
{
    QString title;
    QString detail;

    const QString& id() const { return title; }

    bool operator==(const ToolbarHelpNote&) const = default;
};

// The heading, one row per item and one block per note.
class ToolbarHelpView : public QWidget
{
    Q_OBJECT

public:
    ToolbarHelpView(QList<ToolbarHelpItem> items, QList<ToolbarHelpNote> notes,
                    std::optional<QLocale> locale = std::nullopt, QWidget* parent = nullptr);
};

// The single toolbar help window: the view in a vertical scroll area, 460 wide, from 320 high.
class ToolbarHelpWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int windowWidth = 460;
    static constexpr int windowMinimumHeight = 320;
    static constexpr int windowIdealHeight = 560;

    ToolbarHelpWindow(const QString& appName, QList<ToolbarHelpItem> items, QList<ToolbarHelpNote> notes,
                      std::optional<QLocale> locale = std::nullopt, QWidget* parent = nullptr);
};

} // namespace OwlcrestUI
