/*
 * Folds text so that a search ignores case, accents and apostrophe style. fold() walks the UTF-16
 * units, lower-cases ASCII itself and hands the rest, with ' and ` and joined surrogate pairs, to
 * appendFolded. That settles apostrophes first, then lower-cases, then spells out or decomposes,
 * appending to the same output. Nothing is carried from one character to the next.
 */
#include "NightcastKit/catalog/SearchFolding.h"

#include <QChar>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace NightcastKit::SearchFolding {

namespace {

bool isApostrophe(char32_t c)
{
    switch (c) {
    case U'\'':
    case U'\u2018':
    case U'\u2019':
    case U'\u02BB':
    case U'\u02BC':
    case U'`':
    case U'\u00B4':
        return true;
    default:
        return false;
    }
}

// Letters a canonical decomposition leaves as they are, as people type them without the keyboard.
const char* spelledOut(char32_t c)
{
    // Lower-case letters are enough here, since appendFolded lowers first: Æ becomes æ, then "ae".
    switch (c) {
    case U'ß':
        return "ss";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ø':
        return "o";
    case U'ł':
        return "l";
    case U'đ':
    case U'ð':
        return "d";
    case U'þ':
        return "th";
    case U'ı':
        return "i";
    default:
        return nullptr;
    }
}

void appendFolded(QString& out, char32_t c)
{
    if (isApostrophe(c)) {
        out += u'\'';
        return;
    }
    if (c < 0x80) {
        out += QChar(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
        return;
    }
    const QString lowered = QString::fromUcs4(&c, 1).toLower();
    // Lowering can give more than one code point: İ becomes i and a combining dot, which the mark
    // check below drops.
    for (const char32_t l : lowered.toUcs4()) {
        if (const char* spelled = spelledOut(l)) {
            out += QLatin1String(spelled);
            continue;
        }
        const QString decomposed = QString::fromUcs4(&l, 1).normalized(QString::NormalizationForm_D);
        for (const char32_t d : decomposed.toUcs4()) {
            if (QChar::category(d) != QChar::Mark_NonSpacing)
                out += QString::fromUcs4(&d, 1);
        }
    }
}

} // namespace

QString fold(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        // The two ASCII apostrophe forms skip this shortcut, so isApostrophe decides them.
        if (unit.unicode() < 0x80 && unit != u'\'' && unit != u'`') {
            const char16_t u = unit.unicode();
            out += QChar(u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u);
            continue;
        }
        char32_t c = unit.unicode();
        // A pair uses up two units, hence the extra step of i; a surrogate without its partner
        // goes on alone.
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text.at(i + 1));
            ++i;
        }
        appendFolded(out, c);
    }
    return out;
}

} // namespace NightcastKit::SearchFolding
