/*
 * Carries changes of the shared settings store to the objects that present its values. A local
 * write goes through wrote, which syncs the store and then emits written on the single notifier; a
 * change reported by the store itself arrives as reread. Both end in refresh, whose result decides
 * whether valueChanged is emitted.
 */
#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include "NightcastKit/settings/SharedSettings.h"

namespace NightcastMonitor {

SharedSettingNotifier& SharedSettingNotifier::instance()
{
    static SharedSettingNotifier notifier;
    return notifier;
}

SharedSettingNotifier::SharedSettingNotifier()
{
    connect(&NightcastKit::AppGroup::sharedStore(), &NightcastSupport::SettingsStore::changed, this,
            &SharedSettingNotifier::reread);
}

SharedSettingBase::SharedSettingBase(QString key, QObject* owner)
    : QObject(owner)
    , m_key(std::move(key))
{
    connect(&SharedSettingNotifier::instance(), &SharedSettingNotifier::written, this,
            [this](const QString& writtenKey) {
                // The key is compared first, so a write to another key does not cost a read here.
                if (writtenKey == m_key && refresh())
                    emit valueChanged();
            });
    connect(&SharedSettingNotifier::instance(), &SharedSettingNotifier::reread, this, [this] {
        if (refresh())
            emit valueChanged();
    });
}

QSettings& SharedSettingBase::store()
{
    return *NightcastKit::AppGroup::defaults();
}

void SharedSettingBase::wrote()
{
    store().sync();
    emit SharedSettingNotifier::instance().written(m_key);
}

} // namespace NightcastMonitor
