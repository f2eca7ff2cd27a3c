#pragma once

#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/siteselection/Binding.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <type_traits>

namespace NightcastMonitor {

// Tells every SharedSetting in the process that a key of the shared store was written, so each window
// holding the same key redraws at once. GUI thread only.
class SharedSettingNotifier : public QObject
{
    Q_OBJECT

public:
    static SharedSettingNotifier& instance();

signals:
    void written(const QString& key);

private:
    SharedSettingNotifier() = default;
};

// The part of a SharedSetting that does not depend on its value type: the key, and the signal its owner
// redraws on.
class SharedSettingBase : public QObject
{
    Q_OBJECT

public:
    const QString& key() const { return m_key; }

signals:
    // The value under the key changed, whoever in this process wrote it.
    void valueChanged();

protected:
    SharedSettingBase(QString key, QObject* owner);

    QVariant storedValue() const;
    void store(const QVariant& value);

private:
    // Compares what the key reads as now with what it read as before, and emits on a difference.
    virtual bool refresh() = 0;

    QString m_key;
};

// One value of the shared store under one key, as an ordinary readable and writable value: a key that
// holds nothing of the right type reads as the default. No validation happens here; the value's users
// validate (the refresh rules for the hours, the units preference for its text). Integers are stored as
// integers and texts as texts, so the widget's readers see what the application wrote.
template<typename T> class SharedSetting : public SharedSettingBase
{
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, int> || std::is_same_v<T, bool>,
                  "the shared store holds texts, integers and booleans");

public:
    SharedSetting(T defaultValue, const QString& key, QObject* owner = nullptr)
        : SharedSettingBase(key, owner)
        , m_default(std::move(defaultValue))
        , m_lastSeen(value())
    {}

    const T& defaultValue() const { return m_default; }

    T value() const
    {
        const QVariant stored = storedValue();
        if constexpr (std::is_same_v<T, QString>) {
            if (stored.typeId() == QMetaType::QString)
                return stored.toString();
        } else if constexpr (std::is_same_v<T, bool>) {
            // The INI file gives a boolean back as its word.
            if (stored.typeId() == QMetaType::Bool)
                return stored.toBool();
            if (const QString word = stored.toString(); word == u"true" || word == u"false")
                return word == u"true";
        } else {
            if (const auto number = NightcastKit::storedInteger(stored))
                return *number;
        }
        return m_default;
    }

    void setValue(const T& value) { store(QVariant::fromValue(value)); }

    // For controls that edit the value in place.
    Binding<T> binding()
    {
        return Binding<T>([this] { return value(); }, [this](const T& newValue) { setValue(newValue); },
                          [this](QObject* context, std::function<void()> onChange) {
                              return QObject::connect(this, &SharedSettingBase::valueChanged, context,
                                                      [onChange = std::move(onChange)] { onChange(); });
                          });
    }

private:
    bool refresh() override
    {
        T now = value();
        if (now == m_lastSeen)
            return false;
        m_lastSeen = std::move(now);
        return true;
    }

    T m_default;
    T m_lastSeen;
};

} // namespace NightcastMonitor
