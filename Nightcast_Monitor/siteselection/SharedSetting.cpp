#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include "NightcastKit/settings/SharedSettings.h"

namespace NightcastMonitor {

SharedSettingNotifier& SharedSettingNotifier::instance()
{
    static SharedSettingNotifier notifier;
    return notifier;
}

SharedSettingBase::SharedSettingBase(QString key, QObject* owner)
    : QObject(owner)
    , m_key(std::move(key))
{
    connect(&SharedSettingNotifier::instance(), &SharedSettingNotifier::written, this,
            [this](const QString& writtenKey) {
                if (writtenKey == m_key && refresh())
                    emit valueChanged();
            });
}

QVariant SharedSettingBase::storedValue() const
{
    return NightcastKit::AppGroup::defaults()->value(m_key);
}

void SharedSettingBase::store(const QVariant& value)
{
    {
        // Written through before anyone hears of it, so every reader, the widget included, sees it.
        const std::unique_ptr<QSettings> settings = NightcastKit::AppGroup::defaults();
        NightcastKit::keepUnreadableValue(*settings, m_key);
        settings->setValue(m_key, value);
        settings->sync();
    }
    emit SharedSettingNotifier::instance().written(m_key);
}

} // namespace NightcastMonitor
