/*
 * Checks the texts, ids and layout of the toolbar help, and the privacy summary with its window.
 * Help items carry an id that names their row widget, so the tests find rows and notes by object
 * name and then read the labels inside. Texts come either from the caller or from the string
 * tables for a given locale; a text equal to its own key means the table lacked it. Window sizes
 * are measured after show(), and the plain view is measured through heightForWidth() without being
 * shown.
 */
#include "OwlcrestLib/OwlcrestUI/help/PrivacySummary.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

namespace {

// Returns the ids of the rows in child order, which the order test compares with the order of the
// items. The search stays with direct children, and the prefix test skips the heading and the
// notes.
QStringList rowIds(QWidget* view)
{
    QStringList ids;
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The prefix "toolbarHelpRow:" has 15 characters, so mid(15) leaves the id:
        // "toolbarHelpRow:safari|Details" gives "safari|Details". A changed prefix needs a changed
        // number.
        if (child->objectName().startsWith(u"toolbarHelpRow:"))
            ids.append(child->objectName().mid(15));
    }
    return ids;
}

// Collects label texts at any depth. A QLabel showing a picture would add an empty string, so the
// exact comparisons below also require that the icon is not such a label.
QStringList blockTexts(QWidget* block)
{
    QStringList texts;
    for (QLabel* label : block->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

} // namespace

class TestToolbarHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ids_data()
    {
        QTest::addColumn<ToolbarHelpItem>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("symbol");
        // Without an id of its own an item gets symbol, bar and title: "safari" and "Details" give
        // "safari|Details". The next row shows that a given id is kept as it is.
        QTest::newRow("without id") << ToolbarHelpItem(std::nullopt, u"safari"_s, u"Details"_s,
                                                       u"Opens a page."_s)
                                    << u"safari|Details"_s << u"safari"_s;
        QTest::newRow("with id") << ToolbarHelpItem(u"reload"_s, u"arrow.clockwise"_s, u"Reload"_s,
                                                    u"Again."_s)
                                 << u"reload"_s << u"arrow.clockwise"_s;
        QTest::newRow("location arrow") << ToolbarHelpItem::locationArrow(u"Use My Location"_s)
                                        << u"location|Use My Location"_s << u"location"_s;
        QTest::newRow("location pin") << ToolbarHelpItem::locationPin(u"Choose Site"_s)
                                      << u"mappin.and.ellipse|Choose Site"_s << u"mappin.and.ellipse"_s;
        QTest::newRow("recents, English")
            << ToolbarHelpItem::recents(std::nullopt, QLocale(u"en"_s)) << u"clock.arrow.circlepath|Recents"_s
            << u"clock.arrow.circlepath"_s;
        // The title is part of a built id, so the same recents item has another id in Spanish than
        // in English. An id is therefore no key to keep across languages.
        QTest::newRow("recents, Spanish")
            << ToolbarHelpItem::recents(std::nullopt, QLocale(u"es"_s))
            << u"clock.arrow.circlepath|Recientes"_s << u"clock.arrow.circlepath"_s;
    }
    void ids()
    {
        QFETCH(ToolbarHelpItem, item);
        QFETCH(QString, id);
        QFETCH(QString, symbol);
        QCOMPARE(item.id, id);
        QCOMPARE(item.symbol, symbol);
    }

    void equalIdsForEqualSymbolAndTitle()
    {
        const ToolbarHelpItem a(std::nullopt, u"safari"_s, u"Details"_s, u"One."_s);
        const ToolbarHelpItem b(std::nullopt, u"safari"_s, u"Details"_s, u"Two."_s);
        QCOMPARE(a.id, b.id);
        // The detail text counts for equality but not for the id: "One." and "Two." make unequal
        // items with equal ids. Notes follow the same rule, with the id independent of the text.
        QVERIFY(a != b);
        QCOMPARE(ToolbarHelpNote({u"Tip"_s, u"a"_s}).id(), ToolbarHelpNote({u"Tip"_s, u"b"_s}).id());
    }

    void standardDetails()
    {
        const auto own = ToolbarHelpItem::locationArrow(u"Use My Location"_s, u"Finds the nearest chart."_s);
        QCOMPARE(own.detail, u"Finds the nearest chart."_s);
        const auto standard =
            ToolbarHelpItem::locationArrow(u"Use My Location"_s, std::nullopt, QLocale(u"en"_s));
        QVERIFY(!standard.detail.isEmpty());
        // Getting the key back would mean that the table has no entry for it.
        QVERIFY(standard.detail != u"help.item.locationArrow"_s);
        QVERIFY(standard.detail !=
                ToolbarHelpItem::locationArrow(u"Use My Location"_s, std::nullopt, QLocale(u"es"_s)).detail);
        QCOMPARE(ToolbarHelpItem::locationPin(u"Choose"_s, std::nullopt, QLocale(u"en"_s)).title,
                 u"Choose"_s);
        QVERIFY(ToolbarHelpItem::recents(u"Mine."_s).detail == u"Mine."_s);
    }

    void viewShowsRowsInOrderThenNotes()
    {
        // The third item has a symbol without an icon; its row must still appear, in its place.
        const QList<ToolbarHelpItem> items{
            ToolbarHelpItem::locationArrow(u"Use My Location"_s),
            ToolbarHelpItem(std::nullopt, u"safari"_s, u"Details"_s, u"Opens a page."_s),
            ToolbarHelpItem(std::nullopt, u"unknown.symbol"_s, u"Odd"_s, u"No icon."_s)};
        ToolbarHelpView view(items, {{u"Keyboard"_s, u"Every button has a menu item too."_s}},
                             QLocale(u"en"_s));
        QCOMPARE(rowIds(&view),
                 (QStringList{u"location|Use My Location"_s, u"safari|Details"_s, u"unknown.symbol|Odd"_s}));
        // A failed QCOMPARE returns from the test, so the row is known to exist from here on.
        auto* row = view.findChild<QWidget*>(u"toolbarHelpRow:safari|Details"_s);
        QCOMPARE(blockTexts(row), (QStringList{u"Details"_s, u"Opens a page."_s}));
        // The accessible name is the title alone, without the detail.
        QCOMPARE(row->accessibleName(), u"Details"_s);
        auto* note = view.findChild<QWidget*>(u"toolbarHelpNote:Keyboard"_s);
        QVERIFY(note);
        QCOMPARE(blockTexts(note), (QStringList{u"Keyboard"_s, u"Every button has a menu item too."_s}));
        auto* heading = view.findChild<QWidget*>(u"toolbarHelpHeading"_s);
        QCOMPARE(blockTexts(heading).first(), u"The Toolbar"_s);
    }

    // A note adds its block and one stack spacing; no notes add nothing.
    void noNotesAddNoSpace()
    {
        const QList<ToolbarHelpItem> items{ToolbarHelpItem::locationPin(u"Choose Site"_s)};
        ToolbarHelpView without(items, {}, QLocale(u"en"_s));
        ToolbarHelpView with(items, {{u"Tip"_s, u"Short."_s}}, QLocale(u"en"_s));
        // The two direct children are the heading block and the one row. An empty container for
        // the notes would make it three.
        QVERIFY(without.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 2);
        auto* note = with.findChild<QWidget*>(u"toolbarHelpNote:Tip"_s);
        QVERIFY(note);
        // The 14 is the stack spacing between two blocks. The note is measured at the full 420 of
        // the view, so a side margin around the blocks could change its wrapping and upset this
        // sum.
        QCOMPARE(with.heightForWidth(420) - without.heightForWidth(420), 14 + note->heightForWidth(420));
    }

    void windowTitleAndSize()
    {
        ToolbarHelpWindow window(u"Nightcast Monitor"_s, {ToolbarHelpItem::recents()}, {}, QLocale(u"en"_s));
        window.show();
        QCOMPARE(window.objectName(), u"owlcrest-toolbar-help"_s);
        QCOMPARE(window.windowTitle(), u"Nightcast Monitor Toolbar Help"_s);
        QCOMPARE(window.width(), 460);
        // Equal limits fix the width at 460, while the height starts at 560 and may shrink to 320.
        QCOMPARE(window.minimumWidth(), window.maximumWidth());
        QCOMPARE(window.minimumHeight(), 320);
        QCOMPARE(window.height(), 560);
        QVERIFY(window.findChild<QScrollArea*>(u"toolbarHelpScrollArea"_s));
    }

    void privacyTexts()
    {
        for (OwlcrestSite::App app : OwlcrestSite::allCases) {
            for (const char* language : {"en", "es"}) {
                const QLocale locale(QString::fromLatin1(language));
                const QString shortText = PrivacySummary::shortText(app, locale).toPlainText();
                QVERIFY(!shortText.isEmpty());
                // A missing text would come back as its key, which starts with this prefix.
                QVERIFY(!shortText.startsWith(u"privacy.short."_s));
                QVERIFY(shortText.contains(u"account"_s) || shortText.contains(u"cuenta"_s));
            }
        }
        // The chart service and the location rule, in this application's summary.
        const QString nightcast =
            PrivacySummary::shortText(OwlcrestSite::App::nightcastMonitor, QLocale(u"en"_s)).toPlainText();
        QVERIFY(nightcast.contains(u"chart service"_s));
        QVERIFY(nightcast.contains(u"Use My Location"_s));
    }

    void privacyMoreLinksToThePolicy()
    {
        QTextDocument document;
        // Going through HTML into a document turns the link into character formats that the loop
        // can read.
        document.setHtml(PrivacySummary::moreText(OwlcrestSite::App::astrolabix, QLocale(u"en"_s)).toHtml());
        QStringList anchors;
        // Walks the fragments of the first text block. Comparing the whole list afterwards
        // requires exactly one link there, leading to the policy of this application: a second
        // link, or none, fails.
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                anchors.append(it.fragment().charFormat().anchorHref());
        }
        QCOMPARE(anchors, QStringList{OwlcrestSite::privacyPolicy(OwlcrestSite::App::astrolabix).toString()});
    }

    void privacyWindow()
    {
        PrivacyPolicyWindow window(OwlcrestSite::App::nightcastMonitor, QLocale(u"es"_s));
        window.show();
        QCOMPARE(window.objectName(), u"privacy-policy"_s);
        QCOMPARE(window.windowTitle(), u"Resumen de privacidad"_s);
        // Retries because the width may settle only after show() has returned; the checks on
        // heights below rely on the final size.
        QTRY_COMPARE(window.width(), PrivacyPolicyWindow::windowWidth);
        QCOMPARE(window.minimumSize(), window.maximumSize());
        auto* shortLabel = window.findChild<QLabel*>(u"privacyShortText"_s);
        auto* moreLabel = window.findChild<QLabel*>(u"privacyMoreText"_s);
        QVERIFY(shortLabel && moreLabel);
        QVERIFY(shortLabel->openExternalLinks());
        // Wrapped in full, not cut off: the window holds both texts at their wrapped height.
        QVERIFY(moreLabel->mapTo(&window, QPoint(0, moreLabel->height())).y() <= window.height() - 20);
        // The height a wrapped label needs depends on its width, so it is asked for at the width
        // the label really has.
        QCOMPARE(shortLabel->height(), shortLabel->heightForWidth(shortLabel->width()));
    }
};

QTEST_MAIN(TestToolbarHelp)
#include "tst_toolbarhelp.moc"
