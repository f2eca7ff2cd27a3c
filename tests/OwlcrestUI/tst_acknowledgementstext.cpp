/*
 * Checks how acknowledgements written in Markdown become formatted text. `attributed` reads inline
 * marks only and keeps the line breaks, `styled` also gives the bold runs a colour, and
 * `inlineText` reads full Markdown, blocks included. Each returns a document fragment, which the
 * helpers below break down into runs or plain lines that can be compared.
 */
#include "OwlcrestLib/OwlcrestUI/about/AcknowledgementsText.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;
namespace Text = OwlcrestUI::AcknowledgementsText;

namespace {

// The text's runs as (text, bold, colour) in order.
struct Run
{
    QString text;
    bool bold;
    QColor color; // invalid when the run sets none
};

// A fragment cannot be walked by itself, so it is put into an empty document and read block by
// block. A run ends where the format changes or the block ends, and line breaks make no run of
// their own: "**Title**\nplain and **more**" gives three.
QList<Run> runs(const QTextDocumentFragment& fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    QList<Run> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Without a foreground property, foreground() still returns a brush with a valid
            // colour. Asking for the property first keeps "no colour set" apart from black.
            result.append(
                {it.fragment().text(), format.fontWeight() >= QFont::Bold,
                 format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor()});
        }
    }
    return result;
}

QStringList lines(const QTextDocumentFragment& fragment)
{
    return fragment.toPlainText().split(u'\n');
}

} // namespace

class TestAcknowledgementsText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attributedKeepsLineBreaks()
    {
        const auto text = Text::attributed(u"**Site list**\nNames from a database.\n\nThanks to all."_s);
        // The blank line holds a no-break space, which plain text shows as a space.
        QCOMPARE(lines(text),
                 (QStringList{u"Site list"_s, u"Names from a database."_s, u" "_s, u"Thanks to all."_s}));
    }

    // Only inline markup is read: what would start a block at a line's start stays as written.
    void attributedReadsNoBlocks_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("heading") << u"# Title"_s << u"# Title"_s;
        QTest::newRow("bullet") << u"- item"_s << u"- item"_s;
        QTest::newRow("star bullet") << u"* item"_s << u"* item"_s;
        QTest::newRow("numbered") << u"1. first"_s << u"1. first"_s;
        QTest::newRow("quote") << u"> said"_s << u"> said"_s;
        QTest::newRow("rule") << u"---"_s << u"---"_s;
        // The four leading spaces must survive as well.
        QTest::newRow("indented code") << u"    code"_s << u"    code"_s;
        QTest::newRow("fence") << u"```"_s << u"```"_s;
        QTest::newRow("setext underline") << u"Title\n==="_s << u"Title\n==="_s;
        // From here on the marks are inline ones, so they are read and vanish from the plain text.
        // The link keeps only its label here; its address is checked in linksStayLinks.
        QTest::newRow("bold at line start") << u"**Bold** text"_s << u"Bold text"_s;
        QTest::newRow("italic and code") << u"_it_ and `code`"_s << u"it and code"_s;
        QTest::newRow("link") << u"see [site](https://example.invalid/)"_s << u"see site"_s;
    }
    void attributedReadsNoBlocks()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(Text::attributed(markdown).toPlainText(), plain);
    }

    void styledColoursBoldRunsOnly()
    {
        // An arbitrary colour, so a match cannot come from a default.
        const QColor primary(0x12, 0x34, 0x56);
        const auto parts = runs(Text::styled(u"**Title**\nplain and **more**"_s, primary));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].text, u"Title"_s);
        QVERIFY(parts[0].bold);
        QCOMPARE(parts[0].color, primary);
        QCOMPARE(parts[1].text, u"plain and "_s);
        QVERIFY(!parts[1].bold);
        // The plain run must carry no colour at all, so that it takes on the colour of whatever
        // widget draws it.
        QVERIFY(!parts[1].color.isValid());
        QCOMPARE(parts[2].text, u"more"_s);
        QCOMPARE(parts[2].color, primary);
    }

    void linksStayLinks()
    {
        QTextDocument document;
        // No colour is passed, so this also covers `styled` with its default argument.
        QTextCursor(&document).insertFragment(Text::styled(u"see [site](https://example.invalid/page)"_s));
        QStringList anchors;
        // The text is a single block, so walking the first one is enough: "see " is plain and
        // "site" carries the address.
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                anchors.append(it.fragment().charFormat().anchorHref());
        }
        QCOMPARE(anchors, QStringList{u"https://example.invalid/page"_s});
    }

    // Unlike in attributedReadsNoBlocks, the "#" and "-" marks are consumed here. Each block
    // becomes one line, and the blank lines between blocks leave nothing behind.
    void inlineReadsFullMarkdown()
    {
        const auto text = Text::inlineText(u"# Title\n\n- one\n- two\n\nA **bold** word"_s);
        QCOMPARE(lines(text), (QStringList{u"Title"_s, u"one"_s, u"two"_s, u"A bold word"_s}));
    }

    // Markdown that yields nothing readable falls back to the text as written, unstyled.
    void unreadableMarkdownIsShownPlain()
    {
        // A lone link definition is valid Markdown that renders to nothing, which is the case the
        // fallback exists for.
        const QString definitionOnly = u"[logo]: https://example.invalid/logo.svg"_s;
        QCOMPARE(Text::inlineText(definitionOnly).toPlainText(), definitionOnly);
        // The comparison above has shown that there is text, so this loop does look at some runs.
        for (const Run& run : runs(Text::inlineText(definitionOnly)))
            QVERIFY(!run.bold);
        QCOMPARE(Text::attributed(definitionOnly).toPlainText(), definitionOnly);
    }
};

QTEST_MAIN(TestAcknowledgementsText)
#include "tst_acknowledgementstext.moc"
