#pragma once

#include <QChar>
#include <QSet>
#include <QString>

class QMenu;
class QMenuBar;

namespace OwlcrestUI::Mnemonics {

// The letter a title marks with "&" (lower case), or a null character when it marks none.
QChar of(const QString& title);

// The title as other texts quote it: the marks gone, "&&" back to one "&".
QString stripped(const QString& title);

// A text that is data, not a title (a site's name): its "&" shown as itself.
QString escaped(const QString& text);

// `title` with a mark on the first letter not in `taken`, starts of words first; a title that marks a
// letter already keeps it. The letter is added to `taken`; with none free the title stays unmarked.
QString assign(const QString& title, QSet<QChar>& taken);

// Marks every item the menu made (and every submenu title) that has no mark yet, around the letters the
// others already mark, so each item has a letter of its own. Actions the host lent keep their text: give
// them their own marks.
void assignAll(QMenu* menu);
void assignAll(QMenuBar* menuBar);

} // namespace OwlcrestUI::Mnemonics
