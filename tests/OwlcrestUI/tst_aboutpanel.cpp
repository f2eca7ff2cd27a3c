/*
 * Tests the About window through its object names, from the menu command that opens it to the link
 * on its logo. The window is created once and kept: closing only hides it, and each later show
 * fills the same window with new texts. It therefore carries over from one slot to the next, and
 * each slot first shows it with the texts and locale it needs. Checks that depend on the event
 * loop wait with the QTRY macros instead of looking once.
 */
#include "OwlcrestLib/OwlcrestCore/AppVersion.h"
#include "OwlcrestLib/OwlcrestCore/LibraryInfo.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"
#include "ShellTestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;
using namespace NightcastTest;

namespace {

const QString appName = u"Nightcast Monitor"_s;
const QString acknowledgements = u"**Site list**\nNames and places from an open database.\nSecond line."_s;

// Gives the names in the order of the parent's child list, which is how the tests see what comes
// first. Without the content widget the list is empty, so a waiting compare simply tries again.
// Labels nested deeper are left out.
QStringList boxLabels(QWidget* window)
{
    auto* content = window->findChild<QWidget*>(u"aboutAcknowledgementsContent"_s);
    QStringList names;
    if (!content)
        return names;
    for (QLabel* label : content->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Also false for each label while the window itself is hidden, so the window has to be
        // shown first.
        if (label->isVisible())
            names.append(label->objectName());
    }
    return names;
}

// topLevelWidgets lists hidden windows too, so a second About window would be counted even if it
// were not on screen.
QList<QWidget*> aboutWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"aboutWindow")
            windows.append(widget);
    }
    return windows;
}

} // namespace

class TestAboutPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. QSettings objects made without names of their own use
    // these two, which keeps the tests away from a real application's settings.
    void initTestCase()
    {
        QApplication::setOrganizationName(u"larkspur-test"_s);
        QApplication::setApplicationName(u"AboutPanelTest"_s);
    }

    void menuItemShowsOneWindow()
    {
        AboutCommand command{appName, acknowledgements, std::nullopt, QLocale(u"en"_s)};
        QObject owner;
        QAction* action = command.makeAction(&owner);
        QCOMPARE(action->text(), u"About Nightcast Monitor"_s);
        QCOMPARE(action->objectName(), u"aboutAction"_s);

        action->trigger();
        QWidget* first = AboutPanel::window();
        QVERIFY(first);
        QTRY_VERIFY(first->isVisible());
        // Closing must hide the window and not delete it, since the same pointer is used and
        // compared again below.
        first->close();
        QVERIFY(!first->isVisible());

        action->trigger();
        QCOMPARE(AboutPanel::window(), first);
        QTRY_VERIFY(first->isVisible());
        // Triggered while the window is still open: it must be reused, not joined by a second one.
        action->trigger();
        QCOMPARE(aboutWindows().size(), 1);
        QCOMPARE(aboutWindows().first(), first);
    }

    void linesAndTexts()
    {
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"es"_s));
        QWidget* window = AboutPanel::window();
        // The expected texts are built for the same locale as the window, so the label checks
        // below hold for whatever version the build has.
        const auto lines = AboutPanel::lines(appName, QLocale(u"es"_s));
        QCOMPARE(lines.appVersion, AppVersion::display(QLocale(u"es"_s)));
        QCOMPARE(lines.libraryVersion, LibraryInfo::aboutLine(QLocale(u"es"_s)));
        QCOMPARE(lines.heading, u"Agradecimientos"_s);
        QCOMPARE(window->findChild<QLabel*>(u"aboutAppName"_s)->text(), appName);
        QCOMPARE(window->findChild<QLabel*>(u"aboutAppVersion"_s)->text(), lines.appVersion);
        QCOMPARE(window->findChild<QLabel*>(u"aboutLibraryVersion"_s)->text(), lines.libraryVersion);
        QCOMPARE(window->findChild<QLabel*>(u"aboutHeading"_s)->text(), u"Agradecimientos"_s);
        QVERIFY(window->findChild<QLabel*>(u"aboutCopyright"_s)->text().contains(u"Owlcrest"_s));

        // Each choice rebuilds the texts in the locale it is given.
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        QCOMPARE(AboutPanel::window(), window);
        // Waits until one heading is left, so that findChild below can't pick up the Spanish one
        // from the earlier build.
        QTRY_COMPARE(window->findChildren<QLabel*>(u"aboutHeading"_s).size(), 1);
        QCOMPARE(window->findChild<QLabel*>(u"aboutHeading"_s)->text(), u"Acknowledgements"_s);
    }

    // Shown first without and then with a dedication, so the label has to be added at the top of a
    // window that already exists.
    void dedicationComesFirst()
    {
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        QTRY_COMPARE(boxLabels(AboutPanel::window()),
                     (QStringList{u"aboutHeading"_s, u"aboutAcknowledgements"_s}));
        AboutPanel::show(appName, acknowledgements, u"For the night sky"_s, QLocale(u"en"_s));
        QTRY_COMPARE(boxLabels(AboutPanel::window()),
                     (QStringList{u"aboutDedication"_s, u"aboutHeading"_s, u"aboutAcknowledgements"_s}));
        QCOMPARE(AboutPanel::window()->findChild<QLabel*>(u"aboutDedication"_s)->text(),
                 u"For the night sky"_s);
    }

    void acknowledgementsKeepBreaksAndBoldIsPrimary()
    {
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        auto* label = AboutPanel::window()->findChild<QLabel*>(u"aboutAcknowledgements"_s);
        // The label holds HTML. Reading it into a document gives back the plain lines, without the
        // asterisks and with both breaks kept.
        QTextDocument document;
        document.setHtml(label->text());
        QCOMPARE(document.toPlainText(),
                 u"Site list\nNames and places from an open database.\nSecond line."_s);
        // The first fragment of the first block is the bold title. Its colour is compared with the
        // parent's palette, as the label's own colour is the secondary one.
        const QTextCharFormat title = document.begin().begin().fragment().charFormat();
        QCOMPARE(title.foreground().color(), label->parentWidget()->palette().color(QPalette::WindowText));
        // The rest is drawn in the label's own, secondary colour.
        QVERIFY(label->palette().color(label->foregroundRole()) != title.foreground().color());
    }

    void windowCannotResizeOrGoFullScreen()
    {
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        QWidget* window = AboutPanel::window();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->width(), AboutPanelView::panelWidth);
        // Equal smallest and largest sizes leave no room for resizing.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(WindowChrome::collectionBehavior(window).testFlag(WindowChrome::fullScreenNone));
        // Full screen is asked for in spite of the flags, and the window must leave it by itself
        // while staying visible. That can take a few events, hence the wait.
        window->showFullScreen();
        QTRY_VERIFY(!window->isFullScreen());
        QVERIFY(window->isVisible());
    }

    void draggedByItsBackground()
    {
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        QWidget* window = AboutPanel::window();
        QTRY_VERIFY(window->isVisible());
        const QPoint before = window->pos();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(4, 4));
        // Built by hand so that the event reports the left button as held during the move. From
        // the press at (4, 4) to (34, 24) is 30 across and 20 down, the distance the window must
        // travel.
        QMouseEvent move(QEvent::MouseMove, QPointF(34, 24), window->mapToGlobal(QPointF(34, 24)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(34, 24));
        QTRY_COMPARE(window->pos(), before + QPoint(30, 20));
    }

    // An icon drawn from an SVG file lists no sizes; the panel shows it all the same, never the maker's
    // logo in its place.
    void svgApplicationIconIsShown()
    {
        QTemporaryDir dir;
        QFile svg(dir.filePath(u"icon.svg"_s));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                  "<rect width='64' height='64' fill='#12c456'/></svg>");
        svg.close();
        const QIcon icon(svg.fileName());
        QVERIFY(icon.availableSizes().isEmpty());
        QApplication::setWindowIcon(icon);
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        // Reset right after the show, before any check can leave the slot, so later tests don't
        // get this icon. The panel must have taken it by then.
        QApplication::setWindowIcon(QIcon());
        QWidget* window = AboutPanel::window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* shown = window->findChild<QLabel*>(u"aboutAppIcon"_s);
        QVERIFY(shown);
        // On screen, as the window draws it.
        const QImage drawn = window->grab().toImage();
        // The image counts device pixels and the widgets logical ones: at a ratio of 2 a centre at
        // (40, 40) is the pixel (80, 80).
        const QPoint centre = shown->mapTo(window, shown->rect().center()) * drawn.devicePixelRatio();
        QCOMPARE(drawn.pixelColor(centre).name(), u"#12c456"_s);
        auto* logo = window->findChild<QToolButton*>(u"aboutLogoLink"_s);
        const QPoint logoCentre = logo->mapTo(window, logo->rect().center()) * drawn.devicePixelRatio();
        // The logo has to differ in colour, so the match above can't come from the logo.
        QVERIFY(drawn.pixelColor(logoCentre) != drawn.pixelColor(centre));
    }

    void logoOpensTheGroupPage()
    {
        // Has to exist before the click, or the address would go to the real browser.
        UrlRecorder browser;
        AboutPanel::show(appName, acknowledgements, std::nullopt, QLocale(u"en"_s));
        auto* logo = AboutPanel::window()->findChild<QToolButton*>(u"aboutLogoLink"_s);
        QVERIFY(logo);
        QVERIFY(!logo->icon().isNull());
        logo->click();
        QCOMPARE(browser.opened, QList<QUrl>{AboutPanel::groupURL()});
        QCOMPARE(AboutPanel::groupURL().path(), u"/larkspur/owlcrest/index.html"_s);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestAboutPanel)
#include "tst_aboutpanel.moc"
