#pragma once

#include "NightcastKit/key/Units.h"

#include <QAccessibleInterface>
#include <QDateTime>
#include <QList>
#include <QString>

// What assistive technology reads for a chart and its colour key, shared by the chart window and the
// widget.
namespace NightcastKit::Accessibility {

// "Forecast chart for Madison, Wisconsin"; "Forecast chart" without a site.
QString chartName(const QString& siteName);

// "Forecast chart for Madison, Wisconsin, updated today at 10:57" (or on an earlier date), in the
// application's locale.
QString chartUpdated(const QString& siteName, const QDateTime& fetchedAt,
                     const QDateTime& now = QDateTime::currentDateTime());

QString chartLoading();

// Makes the application's root in the accessibility tree carry its display name
// (QGuiApplication::applicationDisplayName), which is what screen readers and the desktop's accessibility
// inspector list it by; Qt's own root gives the application name, which names the settings store and the
// data folders and is no name for people. Call once the application object exists and before anything
// asks for the tree.
void nameApplicationByDisplayName();

// Drops what Qt has cached as the description of `object`, so the next question goes to the factories
// again. Qt describes a widget as it is made, before the class a factory recognises is complete, and keeps
// that description; a constructor whose class has its own description calls this at its end.
void forgetDescription(QObject* object);
QString chartUnavailable(const QString& error);

// A piece of text in the accessibility tree that is no widget of its own: a row of the colour key or one
// of its entries. Qt's registry owns every node; a node deletes its children through the registry, by
// id, so whichever of the two goes first (the registry empties itself at exit) nothing is deleted twice.
class TextNode : public QAccessibleInterface
{
public:
    TextNode(QAccessibleInterface* parent, QAccessible::Role role, QString name, QString description = {});
    ~TextNode() override;
    TextNode(const TextNode&) = delete;
    TextNode& operator=(const TextNode&) = delete;

    void addChild(TextNode* child);

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return int(m_children.size()); }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override;

private:
    QAccessibleInterface* m_parent;
    QAccessible::Role m_role;
    QString m_name;
    QString m_description;
    QList<QAccessible::Id> m_children;
};

// The colour key as text: one node per row with the row's title as its name, its entries in order as
// its description and as one child each. Returns the rows' ids; release them with releaseNodes.
QList<QAccessible::Id> legendRows(QAccessibleInterface* parent, Units units);

// Deletes the nodes that are still registered.
void releaseNodes(const QList<QAccessible::Id>& ids);

// The key's rows for one widget's interface, built on first use and again when the units change.
class LegendRowCache
{
public:
    LegendRowCache() = default;
    ~LegendRowCache() { releaseNodes(m_rows); }
    LegendRowCache(const LegendRowCache&) = delete;
    LegendRowCache& operator=(const LegendRowCache&) = delete;

    const QList<QAccessible::Id>& rows(QAccessibleInterface* parent, Units units);
    QAccessibleInterface* row(QAccessibleInterface* parent, Units units, int index);
    int indexOf(QAccessibleInterface* parent, Units units, const QAccessibleInterface* child);

private:
    QList<QAccessible::Id> m_rows;
    Units m_units = Units::imperial;
};

} // namespace NightcastKit::Accessibility
