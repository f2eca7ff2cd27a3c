#include "OwlcrestLib/OwlcrestUI/about/AcknowledgementsText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace OwlcrestUI::AcknowledgementsText {

namespace {

constexpr auto features =
    QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML);

// Qt's parser has no failure result; text that yields nothing readable is taken as a failed parse.
std::optional<QTextDocumentFragment> parsed(const QString& markdown, QTextDocument& document)
{
    document.setMarkdown(markdown, features);
    if (document.toPlainText().trimmed().isEmpty() && !markdown.trimmed().isEmpty())
        return std::nullopt;
    return QTextDocumentFragment(&document);
}

// Escapes what would start a block at the beginning of a line, so only inline markup is read there.
QString withoutBlockMarkers(const QString& line)
{
    static const QRegularExpression orderedList(u"^(\\d{1,9})([.)])(\\s|$)"_s);
    static const QRegularExpression bullet(u"^[-+*](\\s|$)"_s);
    static const QRegularExpression rule(u"^([-*_])(\\s*\\1){2,}\\s*$"_s);
    static const QRegularExpression heading(u"^#{1,6}(\\s|$)"_s);
    static const QRegularExpression setextOrFence(u"^(=+|`{3,}|~{3,})"_s);
    static const QRegularExpression referenceDefinition(u"^\\[[^\\]]*\\]:"_s);

    if (const auto match = orderedList.match(line); match.hasMatch())
        return match.captured(1) + QLatin1Char('\\') + line.mid(match.captured(1).size());
    if (bullet.match(line).hasMatch() || rule.match(line).hasMatch() || heading.match(line).hasMatch() ||
        setextOrFence.match(line).hasMatch() || referenceDefinition.match(line).hasMatch() ||
        line.startsWith(u'>') || line.startsWith(u'|'))
        return QLatin1Char('\\') + line;
    return line;
}

// Leading white space becomes no-break spaces (so indentation stays and never makes a code block); an
// empty line holds one no-break space, so it stays an empty line instead of ending a paragraph.
QString keptLine(const QString& line)
{
    qsizetype indent = 0;
    QString lead;
    while (indent < line.size() && (line.at(indent) == u' ' || line.at(indent) == u'\t')) {
        lead += line.at(indent) == u'\t' ? u"&nbsp;&nbsp;&nbsp;&nbsp;"_s : u"&nbsp;"_s;
        ++indent;
    }
    const QString rest = line.mid(indent);
    if (rest.isEmpty())
        return lead.isEmpty() ? u"&nbsp;"_s : lead;
    return lead + (lead.isEmpty() ? withoutBlockMarkers(rest) : rest);
}

} // namespace

QTextDocumentFragment inlineText(const QString& markdown)
{
    QTextDocument document;
    return parsed(markdown, document).value_or(QTextDocumentFragment::fromPlainText(markdown));
}

QTextDocumentFragment attributed(const QString& markdown)
{
    QString normalized = markdown;
    normalized.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QStringList lines = normalized.split(u'\n');
    for (QString& line : lines)
        line = keptLine(line);
    // Two trailing spaces make each line break a hard break; each becomes a block of its own, and
    // blocks without margins read as plain line breaks.
    QTextDocument document;
    auto fragment = parsed(lines.join(u"  \n"_s), document);
    if (!fragment)
        return QTextDocumentFragment::fromPlainText(markdown);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setTopMargin(0);
    block.setBottomMargin(0);
    cursor.mergeBlockFormat(block);
    return QTextDocumentFragment(&document);
}

QTextDocumentFragment styled(const QString& markdown, const QColor& primary)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(attributed(markdown));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (!run.isValid() || run.charFormat().fontWeight() < QFont::Bold)
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(run.position());
            cursor.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setForeground(primary);
            cursor.mergeCharFormat(format);
        }
    }
    return QTextDocumentFragment(&document);
}

QTextDocumentFragment styled(const QString& markdown)
{
    return styled(markdown, QGuiApplication::palette().color(QPalette::WindowText));
}

void setLabelText(QLabel* label, const QTextDocumentFragment& text)
{
    label->setTextFormat(Qt::RichText);
    label->setText(text.toHtml());
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
}

} // namespace OwlcrestUI::AcknowledgementsText
