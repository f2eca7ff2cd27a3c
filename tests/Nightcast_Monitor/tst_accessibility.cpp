/*
 * Reads chart windows, the settings, the site picker and the chart key through Qt's accessibility
 * tree, as a screen reader does, and checks the names, roles, states and descriptions found there.
 * One fixture, started once with its local chart server, is reset before each test, and cleanup
 * waits for load loops to end so that no download runs on into the next test. Tests that need a
 * chart open a window, wait until its model holds an image and then read the tree. The key's test
 * builds its view alone, without window or download.
 */
#include "NightcastKit/Accessibility.h"
#include "NightcastKit/AppIdentity.h"
#include "NightcastKit/key/Legend.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/LegendView.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;

namespace {

// Qt keeps the interface in its own cache and drops it with the object, so callers neither delete
// it nor use it after the widget is gone. The result is null for an object without an interface.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every control below `root` that has no accessible name, as "role (object name)" texts. Hidden ones
// count too: the toolbar's overflow button shows only in a narrow window.
QStringList unnamedControls(QAccessibleInterface* root)
{
    // Only these roles are required to have a name; an unnamed element of another role passes, so
    // a new kind of control must be added here to be checked.
    static const QList<QAccessible::Role> controls{
        QAccessible::PushButton,   QAccessible::CheckBox,   QAccessible::RadioButton,
        QAccessible::ComboBox,     QAccessible::ButtonMenu, QAccessible::ButtonDropDown,
        QAccessible::EditableText, QAccessible::SpinBox,    QAccessible::Slider,
        QAccessible::Link,         QAccessible::MenuItem,   QAccessible::PageTab,
        QAccessible::ProgressBar,
    };
    QStringList unnamed;
    // A name made of spaces counts as missing, since nothing would be spoken for it.
    if (controls.contains(root->role()) && root->text(QAccessible::Name).trimmed().isEmpty()) {
        // An interface need not stand for a QObject, so the object name may stay empty. The role
        // is written in hexadecimal: an unnamed push button called okButton is reported as "2b
        // (okButton)".
        const QString name = root->object() ? root->object()->objectName() : QString();
        unnamed.append(QString::number(root->role(), 16) + u" ("_s + name + u')');
    }
    // The walk goes on below controls too, named or not, so one call reports each gap in the tree
    // instead of stopping at the first. A null child is skipped.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i))
            unnamed += unnamedControls(child);
    }
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program starts: before anything asks for the tree.
        QGuiApplication::setApplicationDisplayName(NightcastKit::AppIdentity::displayName);
        NightcastKit::Accessibility::nameApplicationByDisplayName();
        QString problem;
        // When this check fails, Qt Test runs none of the tests, and the output gives the server's
        // reason.
        QVERIFY2(m_fixture.start(problem), qPrintable(problem));
    }
    void init() { m_fixture.reset(); }
    // The windows are locals of the tests and already destroyed here. Their loops may need the
    // event loop to finish, so the count is polled rather than compared once.
    void cleanup() { QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0); }

    void everyControlOfTheChartWindowHasAName()
    {
        // The key is on, so that its rows are part of the tree that gets searched.
        const auto window = m_fixture.open({u"Madison"_s, true});
        QTRY_VERIFY(!window->model().image().isNull());
        const QStringList unnamed = unnamedControls(accessible(window.get()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    }

    void everyControlOfSettingsAndThePickerHasAName()
    {
        // The callback does nothing: the test only reads the view and chooses nothing in it.
        SettingsView settings{[](WindowId) {}};
        settings.show();
        QStringList unnamed = unnamedControls(accessible(&settings));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));

        const auto window = m_fixture.open();
        window->chooseSite();
        // The sheet is looked up without waiting, so chooseSite() has to create it before it
        // returns; only its appearance on screen may come later.
        auto* sheet = window->findChild<SitePickerSheet*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        unnamed = unnamedControls(accessible(sheet));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
        sheet->close();
    }

    // Screen readers and the task switcher tell the application and its windows apart by these names.
    void applicationAndWindowsAreNamedForPeople()
    {
        QCOMPARE(accessible(qApp)->role(), QAccessible::Application);
        // This name rests on the two calls in initTestCase that set the display name and apply it
        // to the application's interface.
        QCOMPARE(accessible(qApp)->text(QAccessible::Name), u"Nightcast Monitor"_s);
        const auto window = m_fixture.open({u"Madison"_s, true});
        QCOMPARE(accessible(window.get())->text(QAccessible::Name),
                 u"Madison, Wisconsin — Nightcast Monitor"_s);
        // indexOfChild() gives -1 for an interface that is not a child, so this shows that the
        // window can be reached from the root of the tree.
        QVERIFY(accessible(qApp)->indexOfChild(accessible(window.get())) >= 0);
    }

    // The chart takes the focus as a graphic (a client area is skipped), and its description follows the
    // cell cursor; the key's button reads as a switch that is on while the key shows; the status line's
    // busy indicator is named.
    void chartWindowPartsTellWhatTheyAre()
    {
        // The key starts hidden, so the toggle further down switches it on first and then off.
        const auto window = m_fixture.open({u"Madison"_s, false});
        auto* busy = window->findChild<QProgressBar*>(u"statusBusyIndicator"_s);
        QVERIFY(busy);
        QCOMPARE(accessible(busy)->text(QAccessible::Name), u"Loading chart"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!window->model().image().isNull(), 10000);

        auto* view = window->findChild<QWidget*>(u"chartImageView"_s);
        QVERIFY(view);
        QAccessibleInterface* chart = accessible(view);
        QCOMPARE(chart->role(), QAccessible::Graphic);
        QVERIFY(chart->state().focusable);
        QCOMPARE(chart->text(QAccessible::Name), u"Chart colors"_s);
        // A widget receives the focus only in the active window, so the window is activated before
        // setFocus().
        window->activateWindow();
        view->setFocus();
        QTRY_VERIFY(!chart->text(QAccessible::Description).isEmpty());
        const QString first = chart->text(QAccessible::Description);
        QTRY_VERIFY(chart->state().focused);
        // One step of the cursor can land on a cell with the same description, so Shift+Up is
        // repeated until the text differs. After 30 presses without a change the next check fails.
        for (int i = 0; i < 30 && chart->text(QAccessible::Description) == first; ++i)
            QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        QVERIFY(chart->text(QAccessible::Description) != first);

        QAction* toggle = window->findChild<QAction*>(u"toggleKeyAction"_s);
        auto* toolbar = window->findChild<QToolBar*>(u"chartToolbar"_s);
        QVERIFY(toggle && toolbar);
        // widgetForAction() returns the button the toolbar made for the action; its interface, not
        // the action, is what a screen reader meets.
        QAccessibleInterface* keyButton = accessible(toolbar->widgetForAction(toggle));
        QCOMPARE(keyButton->text(QAccessible::Name), u"Chart Key"_s);
        QVERIFY(keyButton->state().checkable);
        QVERIFY(!keyButton->state().checked);
        QVERIFY(keyButton->actionInterface());
        // The switch is worked through the accessibility interface, without mouse or keyboard, to
        // show that assistive tools can operate it.
        keyButton->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(window->showsKey());
        QVERIFY(keyButton->state().checked);
        // The name stays the same while the key shows; on and off are told by the checked state
        // alone.
        QCOMPARE(keyButton->text(QAccessible::Name), u"Chart Key"_s);
        // Triggering the action clears the button as well: both must report one shared state.
        toggle->trigger();
        QVERIFY(!keyButton->state().checked);
    }

    // Name, description and busy state follow the chart through loading, a chart and a failure.
    void chartCanvasTellsItsState()
    {
        // Set before the window opens, the delay leaves 1.5 seconds in which the loading texts can
        // be read before the chart replaces them.
        m_fixture.delayCharts(u"Madison"_s, 1500);
        const auto window = m_fixture.open({u"Madison"_s, false});
        auto* canvas = window->findChild<ChartCanvas*>(u"chartCanvas"_s);
        QVERIFY(canvas);
        QAccessibleInterface* graphic = accessible(canvas);
        QCOMPARE(graphic->role(), QAccessible::Graphic);
        QCOMPARE(graphic->text(QAccessible::Name), u"Forecast chart for Madison, Wisconsin"_s);
        QCOMPARE(graphic->text(QAccessible::Description), u"Loading chart"_s);
        QVERIFY(graphic->state().busy);

        QTRY_VERIFY_WITH_TIMEOUT(!window->model().image().isNull(), 10000);
        // The pattern is open at its end, so both "21:05" and "9:05 PM" match, whichever way the
        // time is written.
        static const QRegularExpression updated(
            u"^Forecast chart for Madison, Wisconsin, updated today at \\d{1,2}:\\d{2}"_s);
        QVERIFY2(updated.match(graphic->text(QAccessible::Description)).hasMatch(),
                 qPrintable(graphic->text(QAccessible::Description)));
        QVERIFY(!graphic->state().busy);

        // The fault must be in place before the window asks for Sydney, or a normal chart could
        // arrive.
        m_fixture.setFaults({{u"Sydney"_s, QJsonObject{{u"status"_s, 503}}}});
        window->setWindowSiteKey(u"Sydney"_s);
        // The name changes with the site at once, without waiting for the server; the description
        // follows when the answer is in. The same interface serves throughout because the canvas
        // stays.
        QCOMPARE(graphic->text(QAccessible::Name), u"Forecast chart for Sydney, New South Wales"_s);
        QTRY_COMPARE(graphic->text(QAccessible::Description),
                     u"Chart unavailable: The Nightcast Chart server answered with status 503."_s);
        QVERIFY(!graphic->state().busy);
    }

    // One child per row, titled as the row, listing its entries in order, in the key's units.
    void keyReadsAsRowsOfEntries()
    {
        LegendView view(Units::metric, 1242);
        view.resize(view.sizeHint());
        view.show();
        QAccessibleInterface* key = accessible(&view);
        QCOMPARE(key->text(QAccessible::Name), u"Chart key"_s);
        const QList<LegendSection> sections = Legend::sections(Units::metric);
        QCOMPARE(key->childCount(), int(sections.size()));
        for (int row = 0; row < key->childCount(); ++row) {
            QAccessibleInterface* rowInterface = key->child(row);
            // Going down by child() and back by indexOfChild() and parent() must agree, since
            // assistive tools walk the tree in both directions. The parent is compared as a
            // pointer, so it has to be the very same interface.
            QCOMPARE(key->indexOfChild(rowInterface), row);
            QCOMPARE(rowInterface->parent(), key);
            QCOMPARE(rowInterface->text(QAccessible::Name), sections[row].title);
            QCOMPARE(rowInterface->childCount(), int(sections[row].swatches.size()));
            for (int entry = 0; entry < rowInterface->childCount(); ++entry)
                QCOMPARE(rowInterface->child(entry)->text(QAccessible::Name),
                         sections[row].swatches[entry].label);
        }
        // A row's description joins the labels of its entries with commas, in the order of the
        // swatches.
        QVERIFY(key->child(0)->text(QAccessible::Description).startsWith(u"Overcast, 90% covered, "_s));
        QVERIFY(key->child(3)->text(QAccessible::Description).startsWith(u">72 km/h, 46 to 72 km/h"_s));

        // The interface obtained earlier is read again, so it must take units from the view as
        // they are now. The bounds are rounded conversions: 72 km/h is 44.7 mph, shown as 45, and
        // 46 km/h is 28.6 mph, shown as 29.
        view.setUnits(Units::imperial);
        QVERIFY(key->child(3)->text(QAccessible::Description).startsWith(u">45 mph, 29 to 45 mph"_s));
        QCOMPARE(key->child(5)->child(0)->text(QAccessible::Name), u"< -40°F"_s);
    }

private:
    // Lives as long as the test object, and so longer than the windows each test opens from it.
    ChartWindowFixture m_fixture;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
