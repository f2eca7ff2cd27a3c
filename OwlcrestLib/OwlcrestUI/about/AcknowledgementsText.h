#pragma once

#include <QColor>
#include <QString>
#include <QTextDocumentFragment>

class QLabel;

// Light Markdown turned into styled text, with Qt's Markdown support. Text that cannot be read as
// Markdown comes back unchanged and unstyled.
namespace OwlcrestUI::AcknowledgementsText {

// Full Markdown: paragraphs, lists, emphasis, links.
QTextDocumentFragment inlineText(const QString& markdown);

// Inline markup only (bold, italic, code, links); every line break and blank line of the text stays,
// and nothing at a line's start turns into a heading, list or quote.
QTextDocumentFragment attributed(const QString& markdown);

// `attributed`, with every bold run in `primary`, so that bold passages stand out of text shown in the
// secondary colour.
QTextDocumentFragment styled(const QString& markdown, const QColor& primary);
QTextDocumentFragment styled(const QString& markdown);

// Shows styled text in a label, with live links opened in the browser.
void setLabelText(QLabel* label, const QTextDocumentFragment& text);

} // namespace OwlcrestUI::AcknowledgementsText
