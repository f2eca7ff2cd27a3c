#pragma once

#include <QString>
#include <QTest>

namespace NightcastTest {

// The keys that open a window's menus from the keyboard, and the menu each opens: the same in every
// window with a menu bar.
inline void addMenuKeyRows()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("menu");

    QTest::newRow("Alt+F opens File")
        << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << u"fileMenu"_s;
    QTest::newRow("Alt+E opens Edit")
        << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::AltModifier) << u"editMenu"_s;
    QTest::newRow("Alt+V opens View")
        << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::AltModifier) << u"viewMenu"_s;
    QTest::newRow("Alt+L opens Location")
        << int(Qt::Key_L) << Qt::KeyboardModifiers(Qt::AltModifier) << u"locationMenu"_s;
    QTest::newRow("Alt+H opens Help")
        << int(Qt::Key_H) << Qt::KeyboardModifiers(Qt::AltModifier) << u"helpMenu"_s;
    QTest::newRow("F10 opens the first menu") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << u"fileMenu"_s;
}

} // namespace NightcastTest
