/*
 * Runs the application on a desktop set to one language and compares what its windows show with a
 * row of expected texts for that language. The language that must result is worked out once from
 * two environment variables, before an application object exists, and the matching row is kept for
 * the tests. One test visits chosen places, from the menu bar to the status line, and compares
 * exact texts; the other opens a list of windows and collects the texts that stayed English. Both
 * start their own application on top of the shared fixture, and chart loading must have ended
 * before the next test begins.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/application/NightcastMonitorApp.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/commands/WindowId.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "OwlcrestLib/OwlcrestCore/LibraryLanguage.h"
#include "OwlcrestLib/OwlcrestUI/common/Mnemonics.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/support/UntranslatedTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;

namespace {

// What one language reads like, in the places that come from the application, the shell library and Qt.
struct Expected
{
    // In menu bar order and without mnemonic marks, since menuTitles strips each & before the
    // comparison.
    QStringList menuBar;
    QString settingsTitle;
    // Looked for inside a longer text, so it need not be the whole label.
    QString acknowledgementsHeading;
    QString cancelButton;
    QString pickerTitle;
    // Keeps its &, because it is compared with the button's raw text: a translation that moves the
    // mnemonic fails as well.
    QString useMyLocation;
    QString keyFirstRow;
    // Just the part before the time, with its trailing space, as the rest changes with the clock.
    QString statusPrefix;
};

// The values follow the field order of Expected. A field added there needs its value at the same
// place in each of the four rows.
const Expected english{{u"File"_s, u"Edit"_s, u"View"_s, u"Location"_s, u"Help"_s},
                       u"Settings"_s,
                       u"Ownership"_s,
                       u"Cancel"_s,
                       u"Choose Site"_s,
                       u"Use &My Location"_s,
                       u"Cloud Cover"_s,
                       u"Updated today at "_s};
const Expected spanish{{u"Archivo"_s, u"Edición"_s, u"Ver"_s, u"Ubicación"_s, u"Ayuda"_s},
                       u"Ajustes"_s,
                       u"Propiedad"_s,
                       u"Cancelar"_s,
                       u"Elegir lugar"_s,
                       u"Usar mi &ubicación"_s,
                       u"Nubosidad"_s,
                       u"Actualizado hoy a las "_s};
const Expected german{{u"Datei"_s, u"Bearbeiten"_s, u"Ansicht"_s, u"Standort"_s, u"Hilfe"_s},
                      u"Einstellungen"_s,
                      u"Eigentum"_s,
                      u"Abbrechen"_s,
                      u"Ort wählen"_s,
                      u"&Meinen Standort verwenden"_s,
                      u"Bewölkung"_s,
                      u"Heute um "_s};
// The apostrophe in the last text is the typographic one; the comparison is character by
// character, so a straight one would not match.
const Expected french{{u"Fichier"_s, u"Édition"_s, u"Affichage"_s, u"Lieu"_s, u"Aide"_s},
                      u"Paramètres"_s,
                      u"Propriété"_s,
                      u"Annuler"_s,
                      u"Choisir un site"_s,
                      u"Utiliser &ma position"_s,
                      u"Couverture nuageuse"_s,
                      u"Mis à jour aujourd’hui à "_s};

// The table of languages the walk knows; a language the product ships goes here too.
const QHash<QString, Expected>& expectations()
{
    // Built on the first call and kept for the run, so the reference returned stays valid.
    static const QHash<QString, Expected> table{
        {u"en"_s, english}, {u"es"_s, spanish}, {u"de"_s, german}, {u"fr"_s, french}};
    return table;
}

// The caller must pass a ChartWindow: the static_cast does not check it.
QStringList menuTitles(QWidget* window)
{
    QStringList titles;
    // Actions without a menu are passed over. text() returns a copy, so stripping the & leaves the
    // action itself unchanged.
    for (const QAction* action : static_cast<ChartWindow*>(window)->menuBar()->actions())
        if (action->menu())
            titles.append(action->text().remove(u'&'));
    return titles;
}

// Every control of `window` the keyboard reaches, by its own mnemonic or its label's, each letter once;
// what falls short, as "object name: problem" texts.
QStringList mnemonicProblems(QWidget* window)
{
    // Maps a control to the text of the label it is the buddy of, as a line edit or combo box has
    // no mnemonic of its own.
    QHash<QWidget*, QString> labelled;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            labelled.insert(label->buddy(), label->text());
    QStringList problems;
    // The first control with a letter keeps it; a second or third one is reported against that
    // first one.
    QHash<QChar, QString> owners;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show once the window does, so the result does
        // not depend on the window being on screen already. Controls on hidden pages are left out
        // and may reuse a letter.
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window))
            continue;
        // Other focusable widgets, such as a scroll area, count only when a label names them as
        // its buddy. Combo boxes and line edits count even without a label, so that a forgotten
        // one is noticed.
        if (!qobject_cast<QAbstractButton*>(control) && !labelled.contains(control) &&
            !qobject_cast<QComboBox*>(control) && !qobject_cast<QLineEdit*>(control))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        // For a control that is no button and has no label, value() gives an empty title.
        const QString title = button ? button->text() : labelled.value(control);
        const QChar letter = OwlcrestUI::Mnemonics::of(title);
        if (letter.isNull())
            problems.append(control->objectName() + u": no mnemonic in \""_s + title + u'"');
        else if (owners.contains(letter))
            problems.append(control->objectName() + u": "_s + letter + u" is also "_s + owners.value(letter));
        else
            owners.insert(letter, control->objectName());
    }
    return problems;
}

} // namespace

// Runs once per desktop language and set of shipped languages (see CMakeLists.txt), each time on a desktop
// whose languages are that one, then English: the whole application is in one language, the first shipped
// one on the list.
class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Codes separated by commas, such as "en,es". Spaces are not trimmed, so a code must
        // follow its comma directly.
        const QStringList shipped = qEnvironmentVariable("NIGHTCAST_TEST_SHIPPED").split(u',');
        const QString desktop = qEnvironmentVariable("NIGHTCAST_TEST_DESKTOP_LANGUAGE");
        // Checks the test's own setup first: on a desktop in another language the later
        // comparisons would mean nothing. left(2) turns "es-ES" into "es", and an empty list gives
        // an empty string, which fails here.
        QCOMPARE(QLocale::system().uiLanguages().value(0).left(2), desktop);
        const QStringList preferred =
            NightcastKit::Translations::install(QLocale::system().uiLanguages(), shipped);
        // The library gets the list that install returned, not the desktop's, so that both settle
        // on the same language.
        LibraryLanguage::setHostLocalizations(preferred);
        // With "en,es" shipped, a Spanish desktop gives "es" and a French one gives "en", its
        // second language.
        m_language = shipped.contains(desktop) ? desktop : u"en"_s;
        QCOMPARE(preferred.value(0), m_language);
        // Without this check value() would hand back an empty row, and the failures would show up
        // far from their cause.
        QVERIFY2(expectations().contains(m_language), "a shipped language the walk has no row for");
        m_expected = expectations().value(m_language);
        QString problem;
        QVERIFY2(m_fixture.start(problem), qPrintable(problem));
    }

    // QtTest calls this after each test function. It waits for the count to reach zero, so that
    // loading begun by one test's application cannot run on into the next.
    void cleanup() { QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0); }

    void oneLanguageThroughout()
    {
        NightcastMonitorApp app;
        app.start();
        QWidget* window = app.chartWindows().value(0);
        QVERIFY(window);
        QCOMPARE(menuTitles(window), m_expected.menuBar);

        // Gives null if the window opened is of another type, which the next line catches.
        auto* settings = qobject_cast<SettingsView*>(app.openWindow(WindowId::settings));
        QVERIFY(settings);
        QCOMPARE(settings->windowTitle(), m_expected.settingsTitle);
        // Each translation places its own mnemonics, so a clash can exist in one language and not
        // in another; hence the check runs in every language walked.
        const QStringList problems = mnemonicProblems(settings);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
        settings->close();

        auto* about = window->findChild<QAction*>(u"aboutAction"_s);
        QVERIFY(about);
        about->trigger();
        QWidget* panel = app.aboutWindow();
        QVERIFY(panel);
        auto* acknowledgements = panel->findChild<QLabel*>(u"aboutAcknowledgements"_s);
        QVERIFY(acknowledgements);
        // On failure the first 200 characters are printed, enough to see the language without the
        // whole text.
        QVERIFY2(acknowledgements->text().contains(m_expected.acknowledgementsHeading),
                 qPrintable(acknowledgements->text().left(200)));
        panel->close();

        auto* chartWindow = static_cast<ChartWindow*>(window);
        chartWindow->chooseSite();
        // The picker is looked up as a child of the chart window, so it can be found only after
        // chooseSite has made it.
        auto* picker = chartWindow->findChild<SitePickerSheet*>();
        QVERIFY(picker);
        QCOMPARE(picker->windowTitle(), m_expected.pickerTitle);
        QCOMPARE(picker->findChild<QPushButton*>(u"useMyLocationButton"_s)->text(), m_expected.useMyLocation);
        picker->close();

        auto* key = window->findChild<QWidget*>(u"chartKeyView"_s);
        QVERIFY(key);
        // The row's text is read through the accessibility interface, the way a screen reader gets
        // it; child 0 is the first row.
        QCOMPARE(QAccessible::queryAccessibleInterface(key)->child(0)->text(QAccessible::Name),
                 m_expected.keyFirstRow);

        // The status line's time is in the language's format: 24-hour in Spanish, AM/PM in US English.
        QTRY_VERIFY_WITH_TIMEOUT(!static_cast<ChartWindow*>(window)->model().image().isNull(), 20000);
        const QString status = window->findChild<QLabel*>(u"statusLabel"_s)->text();
        QVERIFY2(status.startsWith(m_expected.statusPrefix), qPrintable(status));
        // An afternoon hour tells the two formats apart: 15:05 is "3:05 PM" on a 12-hour clock,
        // while a morning time could look alike in both.
        const QString time = QLocale().toString(QTime(15, 5), QLocale::ShortFormat);
        QCOMPARE(time, m_language == u"en"_s ? u"3:05 PM"_s : u"15:05"_s);

        // Qt's own standard buttons follow as well.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        // The box is not shown; its button has its text from construction on.
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), m_expected.cancelButton);
    }

    // Whatever a window shows, menus, tool tips and accessible names included, is in the one language:
    // no text with a translation of its own shows in English, in any window the application opens.
    void noWindowShowsEnglishWhereTranslated()
    {
        if (m_language == u"en"_s)
            QSKIP("An English-only build shows English");
        QString problem;
        const auto sources = NightcastTest::TranslatedSources::load(m_language, problem);
        // With a nearly empty table of sources every window would pass, so a table that failed to
        // load must stop the test here.
        QVERIFY2(sources.size() > 100, qPrintable(problem));

        // The overview shows the recent sites: one metric, one imperial, so its key is titled.
        NightcastKit::setSharedRecentsJSON(*NightcastKit::AppGroup::defaults(),
                                           NightcastKit::Recents::json({u"Calgary"_s, u"Duluth"_s}));
        // Created after the recent sites are stored, so that they are there when the overview
        // opens.
        NightcastMonitorApp app;
        app.start();
        auto* chartWindow = app.chartWindows().value(0);
        QVERIFY(chartWindow);
        QTRY_VERIFY_WITH_TIMEOUT(!chartWindow->model().image().isNull(), 20000);
        // The picker stays open, so that the loop at the end finds it as a window over the chart
        // window.
        chartWindow->chooseSite();
        QList<QWidget*> windows{chartWindow};
        // The list is kept by hand: a new WindowId is covered once it is added here.
        for (WindowId id : {WindowId::overview, WindowId::settings, WindowId::recents, WindowId::ownSites,
                            WindowId::addSite, WindowId::privacyPolicy, WindowId::toolbarHelp}) {
            QWidget* window = app.openWindow(id);
            QVERIFY2(window, qPrintable(QString::number(int(id))));
            windows.append(window);
        }
        chartWindow->findChild<QAction*>(u"aboutAction"_s)->trigger();
        QVERIFY(app.aboutWindow());
        windows.append(app.aboutWindow());
        // The overview's cells while their charts arrive, and once they have.
        QTRY_VERIFY_WITH_TIMEOUT(
            !app.overviewWindows().value(0)->findChildren<QWidget*>(u"overviewCell"_s).isEmpty(), 20000);

        auto* keyTitle = app.overviewWindows().value(0)->findChild<QLabel*>(u"keyTitleLabel"_s);
        QVERIFY(keyTitle);
        // The title is filled in some time after the label exists, so its text is waited for.
        QTRY_VERIFY(!keyTitle->text().isEmpty());

        // Gathered over all the windows before the check, so that one run names every fault.
        QStringList faults;
        for (QWidget* window : windows) {
            // The site picker and the Add Site form are windows of their own, over another.
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (shown->isVisible() && shown->parentWidget() == window && !windows.contains(shown))
                    faults += NightcastTest::untranslatedTexts(shown, sources);
            faults += NightcastTest::untranslatedTexts(window, sources);
        }
        // The same fault can turn up in several windows; identical lines are reported once.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    // Started in initTestCase and kept as a member, so it lasts through both tests.
    ChartWindowFixture m_fixture;
    Expected m_expected;
    // The language the application must show, which is English when the desktop's own is not
    // shipped.
    QString m_language;
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
