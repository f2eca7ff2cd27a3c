#pragma once

#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/siteselection/Binding.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace NightcastMonitor {

// Tells every SharedSetting in the process that a key of the shared store was written, so each window
// holding the same key redraws at once. It also passes on changes the other process made on disk (the
// store's file watcher), as a write of every key. GUI thread only.
class SharedSettingNotifier : public QObject
{
    Q_OBJECT

public:
    static SharedSettingNotifier& instance();

signals:
    void written(const QString& key);
    // The store was read again from disk: any key may hold something new.
    void reread();

private:
    SharedSettingNotifier();
};

// The part of a SharedSetting that does not depend on its value type: the key, and the signal its owner
// redraws on.
class SharedSettingBase : public QObject
{
    Q_OBJECT

public:
    const QString& key() const { return m_key; }

    // What the key holds as it is, unvalidated: for a view that shows a value another version or a script
    // left as what it is rather than as the default it reads as.
    QVariant storedValue() const { return store().value(m_key); }

signals:
    // The value under the key changed, whoever wrote it; so did an unreadable value it holds.
    void valueChanged();

protected:
    SharedSettingBase(QString key, QObject* owner);

    static QSettings& store();
    // Written through before anyone hears of it, so every reader, the widget included, sees it.
    void wrote();

private:
    // Compares what the key reads as now with what it read as before, and emits on a difference.
    virtual bool refresh() = 0;

    QString m_key;
};

// One value of the shared store under one key, as an ordinary readable and writable value, made from the
// key's row of the store's table (NightcastKit::SharedSettingsTable): it reads and validates exactly as
// the shared…() readers do, so a stored value that fails validation reads as the row's default here too.
// Writes store what the row stores (integers as integers, texts as texts), so the widget's readers see
// what the application wrote.
template<typename T> class SharedSetting : public SharedSettingBase
{
public:
    explicit SharedSetting(const NightcastSupport::Setting<T>& setting, QObject* owner = nullptr)
        : SharedSettingBase(setting.key, owner)
        , m_setting(setting)
        , m_lastSeen(value())
        , m_lastStored(storedValue())
        , m_lastUnreadable(m_setting.holdsUnreadable(store()))
    {}

    T defaultValue() const { return m_setting.defaultValue(); }

    T value() const { return m_setting.read(store()); }

    void setValue(const T& value)
    {
        if (NightcastSupport::writeKeepingUnreadable(store(), m_setting, value))
            wrote();
    }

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
        QVariant stored = storedValue();
        const bool unreadable = m_setting.holdsUnreadable(store());
        const bool changed =
            now != m_lastSeen || ((unreadable || m_lastUnreadable) && stored != m_lastStored);
        m_lastSeen = std::move(now);
        m_lastStored = std::move(stored);
        m_lastUnreadable = unreadable;
        return changed;
    }

    NightcastSupport::Setting<T> m_setting;
    T m_lastSeen;
    QVariant m_lastStored;
    bool m_lastUnreadable;
};

} // namespace NightcastMonitor
