/*
 * Supplies the wording and the accessibility nodes through which assistive technology reads a
 * chart and its colour key. The texts that name a site are built on chartName, while the key
 * becomes a tree of TextNode objects, with a row for each legend section and a child for each
 * swatch. Nodes register with Qt on construction and are kept as ids from then on, so a node that
 * Qt has already deleted is looked up as null and not through a dangling pointer. LegendRowCache
 * holds the ids of the built rows and replaces them when the units change.
 */
#include "NightcastKit/Accessibility.h"

#include "NightcastKit/key/Legend.h"

#include <QAccessibleObject>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace NightcastKit::Accessibility {

namespace {

// Gives the free functions below a static tr() without a QObject. Translations are looked up under
// the context named in the macro, so changing that name would orphan the existing ones.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::Accessibility)
};

class DisplayNamedApplication : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QGuiApplication::applicationDisplayName();
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* displayNamedApplication(const QString&, QObject* object)
{
    // Qt asks the factory about other objects too. Returning null leaves those to the remaining
    // factories and to Qt's own interfaces.
    if (object && object == QCoreApplication::instance())
        return new DisplayNamedApplication;
    return nullptr;
}

} // namespace

void nameApplicationByDisplayName()
{
    // The comma expression gives the void call a value, so a static initialiser can hold it and
    // repeated calls install the factory only once.
    static const bool installed = (QAccessible::installFactory(displayNamedApplication), true);
    Q_UNUSED(installed);
}

void forgetDescription(QObject* object)
{
    if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
}

QString chartName(const QString& siteName)
{
    if (siteName.isEmpty())
        return Texts::tr("Forecast chart");
    return Texts::tr("Forecast chart for %1").arg(siteName);
}

QString chartUpdated(const QString& siteName, const QDateTime& fetchedAt, const QDateTime& now)
{
    const QDateTime local = fetchedAt.toLocalTime();
    const QLocale locale;
    const QString time = locale.toString(local.time(), QLocale::ShortFormat);
    // Both dates are compared in local time, since the day can differ from the UTC one: 23:30 UTC
    // is already tomorrow at UTC+1.
    if (local.date() == now.toLocalTime().date())
        return Texts::tr("%1, updated today at %2").arg(chartName(siteName), time);
    return Texts::tr("%1, updated %2 at %3")
        .arg(chartName(siteName), locale.toString(local.date(), QLocale::ShortFormat), time);
}

QString chartLoading()
{
    return Texts::tr("Loading chart");
}

QString chartUnavailable(const QString& error)
{
    return Texts::tr("Chart unavailable: %1").arg(error);
}

TextNode::TextNode(QAccessibleInterface* parent, QAccessible::Role role, QString name, QString description)
    : m_parent(parent)
    , m_role(role)
    , m_name(std::move(name))
    , m_description(std::move(description))
{
    // Registration hands the node to Qt's registry and gives it the id that addChild and
    // legendRows ask for. Nodes must therefore be made with new and never deleted directly.
    QAccessible::registerAccessibleInterface(this);
}

TextNode::~TextNode()
{
    releaseNodes(m_children);
}

void TextNode::addChild(TextNode* child)
{
    m_children.append(QAccessible::uniqueId(child));
}

QWindow* TextNode::window() const
{
    return m_parent ? m_parent->window() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TextNode::relations(QAccessible::Relation) const
{
    return {};
}

QAccessibleInterface* TextNode::child(int index) const
{
    return index >= 0 && index < m_children.size() ? QAccessible::accessibleInterface(m_children.at(index))
                                                   : nullptr;
}

int TextNode::indexOfChild(const QAccessibleInterface* child) const
{
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        if (QAccessible::accessibleInterface(m_children.at(i)) == child)
            return int(i);
    }
    return -1;
}

QString TextNode::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return m_name;
    case QAccessible::Description:
        return m_description;
    default:
        return {};
    }
}

QRect TextNode::rect() const
{
    return m_parent ? m_parent->rect() : QRect();
}

QAccessible::State TextNode::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

void releaseNodes(const QList<QAccessible::Id>& ids)
{
    for (const QAccessible::Id id : ids) {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }
}

QList<QAccessible::Id> legendRows(QAccessibleInterface* parent, Units units)
{
    QList<QAccessible::Id> rows;
    for (const LegendSection& section : Legend::sections(units)) {
        QStringList labels;
        for (const LegendSwatch& swatch : section.swatches)
            labels.append(swatch.label);
        auto* row =
            new TextNode(parent, QAccessible::List, section.title, QLocale().createSeparatedList(labels));
        for (const QString& label : std::as_const(labels))
            row->addChild(new TextNode(row, QAccessible::ListItem, label));
        rows.append(QAccessible::uniqueId(row));
    }
    return rows;
}

const QList<QAccessible::Id>& LegendRowCache::rows(QAccessibleInterface* parent, Units units)
{
    if (m_rows.isEmpty() || units != m_units) {
        // The old rows go first, because overwriting m_rows would lose the only ids by which they
        // can be released. An empty list also counts as not yet built, so the initial value of
        // m_units does not matter.
        releaseNodes(m_rows);
        m_rows = legendRows(parent, units);
        m_units = units;
    }
    return m_rows;
}

QAccessibleInterface* LegendRowCache::row(QAccessibleInterface* parent, Units units, int index)
{
    // Asking for the rows may rebuild them, so interfaces obtained under other units must not be
    // kept across this call.
    const QList<QAccessible::Id>& ids = rows(parent, units);
    return index >= 0 && index < ids.size() ? QAccessible::accessibleInterface(ids.at(index)) : nullptr;
}

int LegendRowCache::indexOf(QAccessibleInterface* parent, Units units, const QAccessibleInterface* child)
{
    const QList<QAccessible::Id>& ids = rows(parent, units);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (QAccessible::accessibleInterface(ids.at(i)) == child)
            return int(i);
    }
    return -1;
}

} // namespace NightcastKit::Accessibility
