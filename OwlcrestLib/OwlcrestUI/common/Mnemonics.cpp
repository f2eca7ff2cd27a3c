/*
 * Handles the "&" that marks a mnemonic letter in a menu title: reading it, removing it, escaping
 * it and choosing a place for it. The public assignAll overloads pass their actions to the
 * file-local one, which shares one set of taken letters among the titles of a single menu.
 */
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::Mnemonics {

namespace {

void assignAll(const QWidget* owner, const QList<QAction*>& actions)
{
    // Marked letters are gathered before any is handed out, so a later "&Open" keeps o and an
    // earlier "Options" gets p.
    QSet<QChar> taken;
    for (const QAction* action : actions)
        if (const QChar letter = of(action->text()); !letter.isNull())
            taken.insert(letter);
    for (QAction* action : actions) {
        // An action lent by the host is the host's, and may stand in other menus where it reads as it is.
        const bool ours = action->parent() == owner || action->menu();
        // A submenu's title action belongs to the submenu itself, so the parent test alone would
        // leave it out.
        if (ours && !action->isSeparator() && !action->text().isEmpty() && of(action->text()).isNull())
            action->setText(assign(action->text(), taken));
    }
}

} // namespace

QChar of(const QString& title)
{
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != u'&')
            continue;
        if (title[i + 1] != u'&')
            return title[i + 1].toLower();
        // Steps over an escaped pair, so the second "&" of "&&B" is not read as marking b.
        ++i;
    }
    return {};
}

QString stripped(const QString& title)
{
    QString plain;
    plain.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // The character after a mark is kept whatever it is; a single "&" at the end is dropped.
        if (title[i] == u'&' && ++i >= title.size())
            break;
        plain.append(title[i]);
    }
    return plain;
}

QString escaped(const QString& text)
{
    QString result = text;
    return result.replace(u"&"_s, u"&&"_s);
}

QString assign(const QString& title, QSet<QChar>& taken)
{
    if (const QChar letter = of(title); !letter.isNull()) {
        taken.insert(letter);
        return title;
    }
    // With s taken, "Save As" passes over S and picks index 5, giving "Save &As".
    const auto pick = [&](bool wordStartsOnly) -> qsizetype {
        for (qsizetype i = 0; i < title.size(); ++i) {
            const bool wordStart = i == 0 || !title[i - 1].isLetterOrNumber();
            if (title[i].isLetterOrNumber() && (wordStart || !wordStartsOnly) &&
                !taken.contains(title[i].toLower()))
                return i;
        }
        return -1;
    };
    qsizetype at = pick(true);
    if (at < 0)
        at = pick(false);
    if (at < 0)
        return title;
    taken.insert(title[at].toLower());
    QString marked = title;
    return marked.insert(at, u'&');
}

void assignAll(QMenu* menu)
{
    assignAll(menu, menu->actions());
}

void assignAll(QMenuBar* menuBar)
{
    assignAll(menuBar, menuBar->actions());
}

} // namespace OwlcrestUI::Mnemonics
