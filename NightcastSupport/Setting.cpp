/*
 * Turns stored variants into a text, an int or a boolean, or none when the value does not fit, and
 * saves an unreadable value under a spare key. A caller about to overwrite such a value calls
 * keepUnreadableCopy first and writes only if it returns true.
 */
#include "NightcastSupport/Setting.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace NightcastSupport {

namespace {

// More copies of one key than any fault makes; past them the value is left as it is.
constexpr int maxCopies = 16;

QString copyKey(const QString& key, int number)
{
    const QString first = key + u".unreadable"_s;
    return number == 1 ? first : first + u'.' + QString::number(number);
}

} // namespace

std::optional<QString> storedText(const QVariant& value)
{
    // toString() would also convert numbers and byte arrays, so the type is tested first.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<int> storedInteger(const QVariant& value)
{
    // QVariant::toInt() accepts a text beyond the range of an int and keeps its low 32 bits.
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // 2147483648 fits a qlonglong but is one past the largest int, so it reads as none.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

std::optional<bool> storedBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QString word = value.toString();
    // The match is exact: "True" and "1" read as none.
    if (word == u"true")
        return true;
    if (word == u"false")
        return false;
    return std::nullopt;
}

bool keepUnreadableCopy(QSettings& store, const QString& key)
{
    const QVariant value = store.value(key);
    for (int number = 1; number <= maxCopies; ++number) {
        const QString copy = copyKey(key, number);
        if (!store.contains(copy)) {
            store.setValue(copy, value);
            return true;
        }
        // Repeated calls with the same value stop here, so they use up no further keys.
        if (store.value(copy) == value)
            return true;
    }
    qWarning("The setting %s holds a value that cannot be read, and %d copies of such values are kept "
             "already; it is left as it is",
             qPrintable(key), maxCopies);
    return false;
}

} // namespace NightcastSupport
