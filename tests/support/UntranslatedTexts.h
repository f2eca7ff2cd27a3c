#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QWidget;

namespace NightcastTest {

// The English texts that have a translation of their own in one language: the product's .ts file and the
// shell library's strings tables. A text shown on screen that is one of them was not translated.
class TranslatedSources
{
public:
    // From the source tree's translations/nightcast_<language>.ts and the shell's <language>.lproj tables;
    // empty, with `problem` set, when one of them cannot be read.
    static TranslatedSources load(const QString& language, QString& problem);

    // The source text `shown` is, with mnemonics ignored and placeholders standing for anything; empty
    // when `shown` is none of them.
    QString sourceOf(const QString& shown) const;
    qsizetype size() const { return m_plain.size() + m_patterns.size(); }

private:
    void add(const QString& source, const QString& translation);

    QHash<QString, QString> m_plain;
    QList<std::pair<QRegularExpression, QString>> m_patterns;
};

// Every text `window` shows or tells assistive technology (titles, labels, buttons, tool tips, list and
// combo box items, text browsers, its actions and menus, submenus included) that is the English source
// of a translated text, as "where: text" lines.
QStringList untranslatedTexts(QWidget* window, const TranslatedSources& sources);

} // namespace NightcastTest
