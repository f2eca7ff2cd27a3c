/*
 * Finds resource folders on disk and answers lookups for files and translated strings inside them.
 * A Bundle holds just an absolute path; the string tables live in a process-wide cache keyed by
 * file path, so Bundle objects for the same path share them. On the first lookup in a table the
 * file is read and run through StringsReader, and later lookups use the stored result.
 */
#include "OwlcrestLib/OwlcrestCore/Bundle.h"

#include "NightcastSupport/ResourceBundle.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace OwlcrestCore {

namespace {

// Tables are read once per file and kept for the life of the process; lookups may come from any thread.
const QHash<QString, QString>& cachedTable(const QString& filePath)
{
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> tables;
    QMutexLocker lock(&mutex);
    auto it = tables.constFind(filePath);
    if (it == tables.constEnd()) {
        QHash<QString, QString> entries;
        QFile file(filePath);
        if (file.open(QIODevice::ReadOnly))
            entries = parseStringsTable(QString::fromUtf8(file.readAll()));
        // A file that could not be opened is stored as an empty table, so it is not tried again
        // and its keys keep falling back to themselves.
        it = tables.insert(filePath, entries);
    }
    return *it;
}

// A single forward pass over the text with one shared position. It keeps a reference to the text,
// which must outlive the reader.
class StringsReader
{
public:
    explicit StringsReader(const QString& text)
        : m_text(text)
    {}

    QHash<QString, QString> entries()
    {
        QHash<QString, QString> result;
        while (skipSpaceAndComments()) {
            const auto key = quoted();
            skipSpaceAndComments();
            const bool hasEquals = take(u'=');
            skipSpaceAndComments();
            const auto value = hasEquals ? quoted() : std::nullopt;
            skipSpaceAndComments();
            const bool hasEnd = take(u';');
            // A repeated key replaces the earlier value, so the last entry wins.
            if (key && value && hasEnd)
                result.insert(*key, *value);
            else if (peek() != u'"') // a broken entry ends where the next one begins
                skipPastLine();
        }
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which matches none of the characters the
        // parser looks for.
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }

    bool take(char16_t c)
    {
        if (peek() != QChar(c))
            return false;
        ++m_pos;
        return true;
    }

    // Returns false at the end of the text.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                ++m_pos;
            } else if (peek() == u'/' && peek(1) == u'*') {
                const qsizetype end = m_text.indexOf(u"*/"_s, m_pos + 2);
                // An unclosed comment swallows the rest of the text.
                m_pos = end < 0 ? m_text.size() : end + 2;
            } else if (peek() == u'/' && peek(1) == u'/') {
                skipPastLine();
            } else {
                return true;
            }
        }
        return false;
    }

    void skipPastLine()
    {
        const qsizetype end = m_text.indexOf(u'\n', m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1;
    }

    std::optional<QString> quoted()
    {
        if (!take(u'"'))
            return std::nullopt;
        QString out;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                return out;
            // A string may not run over a line break. The break is already consumed, so parsing
            // resumes on the next line and one missing quote does not swallow the entries after
            // it.
            if (c == u'\n')
                return std::nullopt;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const QChar escaped = m_text.at(m_pos++);
            if (escaped == u'n')
                out += u'\n';
            else if (escaped == u't')
                out += u'\t';
            else
                out += escaped;
        }
        return std::nullopt;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QHash<QString, QString> parseStringsTable(const QString& text)
{
    return StringsReader(text).entries();
}

QStringList Bundle::searchPlaces()
{
    return NightcastSupport::ResourceBundle::searchPlaces();
}

std::optional<Bundle> Bundle::open(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    // The absolute path keeps the bundle, and the cache keys built from it, independent of later
    // changes to the working directory.
    return Bundle(QFileInfo(path).absoluteFilePath());
}

std::optional<Bundle> Bundle::locate(const QString& name, const QStringList& places)
{
    if (const auto path = NightcastSupport::ResourceBundle::locate(name + u".bundle"_s, places))
        return open(*path);
    return std::nullopt;
}

Bundle Bundle::require(const QString& name, const QStringList& places)
{
    auto bundle = locate(name, places);
    // qFatal does not return, so the dereference below is reached with a bundle present.
    if (!bundle)
        qFatal("unable to find bundle named %s", qUtf8Printable(name));
    return *bundle;
}

std::optional<QString> Bundle::pathForResource(const QString& name, const QString& type) const
{
    const QString candidate = m_path + QLatin1Char('/') + name + QLatin1Char('.') + type;
    if (!QFileInfo::exists(candidate))
        return std::nullopt;
    return candidate;
}

QString Bundle::localizedString(const QString& key, const QString& table) const
{
    const auto& entries = cachedTable(m_path + QLatin1Char('/') + table + u".strings"_s);
    return entries.value(key, key);
}

} // namespace OwlcrestCore
