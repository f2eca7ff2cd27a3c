#pragma once

#include <QLatin1String>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

namespace NightcastSupport {

// A text value's default is kept as a literal so that a table of settings can be constexpr.
template<typename T> struct SettingDefault
{
    using type = T;
};
template<> struct SettingDefault<QString>
{
    using type = QLatin1String;
};

// A text, when the store holds one: the settings file holds text, so a string is what a value of any
// other type (a list, a byte array, a serialised variant) is not.
std::optional<QString> storedText(const QVariant& value);
// An integer as the store holds it (an int, or text of one); none for anything else, including numbers
// beyond an int, which are never cut down to one.
std::optional<int> storedInteger(const QVariant& value);
// A boolean, or one of the two words an INI file gives a boolean back as; none for anything else.
std::optional<bool> storedBoolean(const QVariant& value);

template<typename T> QVariant asStored(const T& value)
{
    return QVariant::fromValue(value);
}

// One key of a settings store, as a row of that store's table: the key, the value's type, what it reads
// as when the store holds nothing valid, and the rule a stored value must pass. Every reader and writer of
// the key goes through its row, so a key, its default and its validation are written once.
template<typename T> struct Setting
{
    QLatin1String key;
    typename SettingDefault<T>::type fallback;
    // The value a stored value reads as; none when it fails validation (it then reads as the default and
    // is left in the store as it is).
    std::optional<T> (*parse)(const QVariant& stored);
    // What is written for a value: integers as integers, texts as texts, so the other process reads them.
    QVariant (*toStored)(const T& value) = &asStored<T>;
    // For a value that reads but that an overwrite would still lose part of (a list with a fault further
    // on): false keeps a copy before the write. None: a value that reads is whole.
    bool (*whole)(const QVariant& stored) = nullptr;

    T defaultValue() const { return T(fallback); }

    // What the key holds, validated; the default when it holds nothing valid.
    T read(const QSettings& store) const { return parse(store.value(key)).value_or(defaultValue()); }

    // True when the key holds something that does not read as a whole value, which a write would lose.
    bool holdsUnreadable(const QSettings& store) const
    {
        if (!store.contains(key))
            return false;
        const QVariant stored = store.value(key);
        return !parse(stored) || (whole && !whole(stored));
    }

    void write(QSettings& store, const T& value) const { store.setValue(key, toStored(value)); }
};

// Before a value that does not read is overwritten, it is copied to the first free "<key>.unreadable",
// "<key>.unreadable.2", … (a copy of the same value already kept is not made twice), so a value written
// by a newer or broken program is never simply lost. False when all copies are taken: the caller then
// leaves the value alone and writes nothing.
bool keepUnreadableCopy(QSettings& store, const QString& key);

// The same for a table row: true when the key holds nothing unreadable or its copy is kept.
template<typename T> bool keepUnreadable(QSettings& store, const Setting<T>& setting)
{
    return !setting.holdsUnreadable(store) || keepUnreadableCopy(store, setting.key);
}

// Writes `value` under the row's key, keeping an unreadable value first; false, with nothing written, when
// that value could not be kept.
template<typename T> bool writeKeepingUnreadable(QSettings& store, const Setting<T>& setting, const T& value)
{
    if (!keepUnreadable(store, setting))
        return false;
    setting.write(store, value);
    return true;
}

} // namespace NightcastSupport
