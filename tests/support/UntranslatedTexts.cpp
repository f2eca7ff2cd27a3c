/*
 * Finds texts on screen that stayed English although the language has its own translation for
 * them. TranslatedSources::load() gathers the English sources from the .ts file and the shell
 * library's tables, and add() sorts them into exact texts and, for those with placeholders,
 * patterns. untranslatedTexts() then sends a window, its child widgets and its actions through one
 * Walk, whose check() looks texts up with sourceOf() and collects the hits. Both sides are
 * normalised by withoutMnemonics(), so a change there has to suit sources and shown texts alike.
 */
#include "tests/support/UntranslatedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace NightcastTest {

namespace {

// A single & is dropped and an escaped && ends up as one &: "&File" gives "File", and "&&&Quit"
// first becomes "&&Quit" and then "&Quit".
QString withoutMnemonics(QString text)
{
    static const QRegularExpression mnemonic(uR"(&(?!&))"_s);
    return text.remove(mnemonic).replace(u"&&"_s, u"&"_s).trimmed();
}

// A placeholder: %1 to %99, %n, or the strings tables' %@.
const QRegularExpression& placeholder()
{
    static const QRegularExpression pattern(uR"(%(\d{1,2}|n|@)|%L\d)"_s);
    return pattern;
}

// Letters outside the placeholders: a source of placeholders and punctuation alone ("%1 %2/%3") would
// match any text.
bool hasWords(QString text)
{
    text.remove(placeholder());
    qsizetype letters = 0;
    for (QChar c : std::as_const(text))
        letters += c.isLetter();
    // A source needs three letters once its placeholders are gone: "%1 km" keeps two and is
    // refused, "%1 min" keeps three and counts.
    return letters >= 3;
}

std::optional<QString> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// "key" = "value"; lines of a strings table.
QHash<QString, QString> stringsTable(const QString& text)
{
    // Both groups take a backslash together with the character after it, so an escaped quote does
    // not end the string. The option lets ^ match at each line start; text of another form is
    // passed over.
    static const QRegularExpression line(uR"re(^\s*"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re"_s,
                                         QRegularExpression::MultilineOption);
    QHash<QString, QString> table;
    for (auto match = line.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        QString value = found.captured(2);
        value.replace(u"\\\""_s, u"\""_s).replace(u"\\n"_s, u"\n"_s).replace(u"\\\\"_s, u"\\"_s);
        table.insert(found.captured(1), value);
    }
    return table;
}

} // namespace

TranslatedSources TranslatedSources::load(const QString& language, QString& problem)
{
    TranslatedSources sources;
    const QString tsPath =
        QStringLiteral(NIGHTCAST_SOURCE_DIR "/translations/nightcast_") + language + u".ts"_s;
    const auto ts = readFile(tsPath);
    if (!ts) {
        problem = u"cannot read "_s + tsPath;
        return {};
    }
    QXmlStreamReader xml(*ts);
    QString source, translation;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            source.clear();
            translation.clear();
            finished = true;
        } else if (xml.isStartElement() && xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            // Any type attribute, such as "unfinished", keeps the message out, since its English
            // text is still to be expected on screen.
            finished = xml.attributes().value(u"type"_s).isEmpty();
            // Plural forms sit in child elements, which readElementText() would otherwise report
            // as an error; their texts are joined, which is enough for the comparison in add().
            translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement() && xml.name() == u"message" && finished) {
            sources.add(source, translation);
        }
    }
    if (xml.hasError()) {
        problem = tsPath + u": "_s + xml.errorString();
        return {};
    }

    // The shell library's tables, of its core and of its widgets.
    for (const QString& bundle : {u"OwlcrestLib/OwlcrestCore/resources/OwlcrestLib_OwlcrestCore.bundle/"_s,
                                  u"OwlcrestLib/OwlcrestUI/resources/OwlcrestLib_OwlcrestUI.bundle/"_s}) {
        const QString folder = QStringLiteral(NIGHTCAST_SOURCE_DIR "/") + bundle;
        const auto english = readFile(folder + u"en.lproj/Localizable.strings"_s);
        const auto translated = readFile(folder + language + u".lproj/Localizable.strings"_s);
        if (!english || !translated) {
            problem = u"cannot read the shell library's strings tables in "_s + folder;
            return {};
        }
        const QHash<QString, QString> theirs = stringsTable(*translated);
        const QHash<QString, QString> ours = stringsTable(*english);
        for (auto it = ours.cbegin(); it != ours.cend(); ++it)
            sources.add(it.value(), theirs.value(it.key()));
    }
    return sources;
}

// Keeps a source under its normalised text, with the original as the value that sourceOf()
// returns. Sources with fewer than three letters are refused, so what is stored is never empty and
// an empty result of sourceOf() can only mean no match.
void TranslatedSources::add(const QString& source, const QString& translation)
{
    const QString plain = withoutMnemonics(source);
    // Nothing to tell apart when the language keeps the English words ("Nightcast Monitor").
    if (translation.trimmed().isEmpty() || withoutMnemonics(translation) == plain || !hasWords(plain))
        return;
    if (!plain.contains(placeholder())) {
        m_plain.insert(plain, source);
        return;
    }
    // Literal pieces are escaped and each placeholder becomes ".*". For "Loaded %1 of %2" the
    // first match spans 7 to 9, so "Loaded " is taken and from becomes 9; the second adds " of ",
    // and nothing is left for the tail.
    QString pattern;
    qsizetype from = 0;
    for (auto match = placeholder().globalMatch(plain); match.hasNext();) {
        const auto found = match.next();
        pattern += QRegularExpression::escape(plain.mid(from, found.capturedStart() - from)) + u".*"_s;
        from = found.capturedEnd();
    }
    pattern += QRegularExpression::escape(plain.mid(from));
    // Anchored, so a pattern has to cover the whole text and not just part of a longer one; the
    // option lets a filled-in value contain line breaks.
    m_patterns.append({QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                          QRegularExpression::DotMatchesEverythingOption),
                       source});
}

QString TranslatedSources::sourceOf(const QString& shown) const
{
    const QString plain = withoutMnemonics(shown);
    if (plain.isEmpty())
        return {};
    // Exact texts go first, as a hash lookup is cheap and a pattern could fit the same text; among
    // the patterns the first one added wins.
    if (const auto it = m_plain.constFind(plain); it != m_plain.cend())
        return *it;
    for (const auto& [pattern, source] : m_patterns)
        if (pattern.match(plain).hasMatch())
            return source;
    return {};
}

namespace {

// Visits widgets and actions and records hits in faults. One object serves a whole window, because
// m_actions remembers the actions already seen; it holds the sources by reference, so they have to
// outlive it.
class Walk
{
public:
    Walk(const TranslatedSources& sources)
        : m_sources(sources)
    {}

    void widget(QWidget* widget)
    {
        const QString where = name(widget);
        if (widget->isWindow())
            check(where + u" title"_s, widget->windowTitle());
        check(where + u" tool tip"_s, widget->toolTip());
        check(where + u" status tip"_s, widget->statusTip());
        check(where + u" what's this"_s, widget->whatsThis());
        check(where + u" accessible name"_s, widget->accessibleName());
        check(where + u" accessible description"_s, widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            document(where, label->text(), label->textFormat());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            check(where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            check(where + u" placeholder"_s, edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                check(where + u" item"_s, combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                check(where + u" tab"_s, tabs->tabText(i));
        if (auto* browser = qobject_cast<QTextBrowser*>(widget))
            lines(where, browser->document()->toPlainText());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            model(where, view->model(), QModelIndex());
        if (auto* menu = qobject_cast<QMenu*>(widget))
            check(where + u" title"_s, menu->title());
        for (QAction* action : widget->actions())
            this->action(where, action);
    }

    // An action can hang on several widgets and menus; it is reported under the first owner that
    // reaches it, and the set of seen actions also ends a loop of menus.
    void action(const QString& owner, QAction* action)
    {
        if (action->isSeparator() || m_actions.contains(action))
            return;
        m_actions.insert(action);
        const QString where =
            owner + u" > "_s + (action->objectName().isEmpty() ? action->text() : action->objectName());
        check(where, action->text());
        check(where + u" tool tip"_s, action->toolTip());
        check(where + u" status tip"_s, action->statusTip());
        check(where + u" icon text"_s, action->iconText());
        if (QMenu* menu = action->menu()) {
            // Menus that fill themselves as they open show their items only then.
            emit menu->aboutToShow();
            check(where + u" title"_s, menu->title());
            for (QAction* item : menu->actions())
                this->action(where, item);
            emit menu->aboutToHide();
        }
    }

    QStringList faults;

private:
    static QString name(const QWidget* widget)
    {
        const QString object = widget->objectName();
        return QString::fromLatin1(widget->metaObject()->className()) +
               (object.isEmpty() ? QString() : u" "_s + object);
    }

    void check(const QString& where, const QString& text)
    {
        if (text.isEmpty())
            return;
        const QString source = m_sources.sourceOf(text);
        if (!source.isEmpty())
            faults.append(where + u": "_s + text);
    }

    // The whole text goes first because one source can span lines, then each line because a text
    // can be put together from several sources. A single part is skipped, being the whole text
    // already.
    void lines(const QString& where, const QString& text)
    {
        check(where, text);
        const QStringList parts = text.split(u'\n', Qt::SkipEmptyParts);
        if (parts.size() > 1)
            for (const QString& part : parts)
                check(where, part);
    }

    void document(const QString& where, const QString& text, Qt::TextFormat format)
    {
        // AutoText is decided as QLabel does it. Rich text is laid out first, so tags do not stand
        // between a shown text and its source.
        if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text))) {
            lines(where, text);
            return;
        }
        QTextDocument document;
        if (format == Qt::MarkdownText)
            document.setMarkdown(text);
        else
            document.setHtml(text);
        lines(where, document.toPlainText());
    }

    void model(const QString& where, const QAbstractItemModel* model, const QModelIndex& parent)
    {
        // Bounded: a list of the whole catalog is data, and its first rows show the texts around it.
        const int rows = std::min(model->rowCount(parent), 50);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                check(where + u" item"_s, index.data(Qt::DisplayRole).toString());
                check(where + u" item tool tip"_s, index.data(Qt::ToolTipRole).toString());
                check(where + u" item accessible"_s, index.data(Qt::AccessibleTextRole).toString());
                // Children hang under column 0 by Qt's convention, so going down from the other
                // columns could visit them repeatedly. The row limit applies anew at each level.
                if (column == 0 && model->hasChildren(index))
                    this->model(where, model, index);
            }
        }
        // Headers belong to the model as a whole, so the condition on parent keeps the recursion
        // from checking them again for nested rows.
        for (int section = 0; section < model->columnCount(parent) && !parent.isValid(); ++section)
            check(where + u" header"_s, model->headerData(section, Qt::Horizontal).toString());
    }

    const TranslatedSources& m_sources;
    QSet<QAction*> m_actions;
};

} // namespace

QStringList untranslatedTexts(QWidget* window, const TranslatedSources& sources)
{
    Walk walk(sources);
    walk.widget(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        walk.widget(child);
    // Last, so actions already reached through a widget or menu keep that more telling location;
    // only those reached through neither are reported as "action".
    for (QAction* action : window->findChildren<QAction*>())
        walk.action(u"action"_s, action);
    walk.faults.removeDuplicates();
    return walk.faults;
}

} // namespace NightcastTest
