#include "NightcastKit/chart/Starvault.h"

#include "NightcastKit/network/ServiceHost.h"
#include "NightcastKit/settings/SharedSettings.h"

#include <cmath>
#include <mutex>

using namespace Qt::StringLiterals;

namespace NightcastKit::Starvault {

namespace {

QString encodedKey(const QString& key)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}

QUrl parsed(const QString& text)
{
    return QUrl(text, QUrl::StrictMode);
}

// NIGHTCAST_CHART_HOST, normalised; empty when unset or blank. A value that is not a host or host:port
// would reshape every address after "https://", so it is ignored, with one warning per value.
QString hostFromEnvironment()
{
    const QString configured = qEnvironmentVariable("NIGHTCAST_CHART_HOST").trimmed();
    if (configured.isEmpty())
        return {};
    const auto parsed = ServiceHost::parse(configured);
    if (const auto* accepted = std::get_if<QString>(&parsed))
        return *accepted;
    static std::mutex mutex;
    static QString& warnedAbout = *new QString;
    const std::lock_guard lock(mutex);
    if (warnedAbout != configured) {
        warnedAbout = configured;
        qWarning("NIGHTCAST_CHART_HOST is ignored: %s",
                 qPrintable(std::get<ServiceHost::Refusal>(parsed).message));
    }
    return {};
}

} // namespace

QString host()
{
    if (const QString configured = hostFromEnvironment(); !configured.isEmpty())
        return configured;
    // Read afresh each time, so the widget follows a choice made in the application's Settings.
    const QString chosen = sharedChartServiceHost(*AppGroup::defaults());
    return chosen.isEmpty() ? builtHost() : chosen;
}

QString builtHost()
{
    return QString::fromUtf8(NIGHTCAST_DEFAULT_CHART_HOST);
}

qint64 cacheBustValue(const QDateTime& at)
{
    const double seconds = static_cast<double>(at.toMSecsSinceEpoch()) / 1000.0;
    return static_cast<qint64>(std::trunc(seconds / cacheBustInterval));
}

QUrl chartImageURL(const QString& key, const QDateTime& at)
{
    return parsed(u"https://"_s + host() + u"/csk/getcsk.php?id="_s + encodedKey(key) + u"&t="_s +
                  QString::number(cacheBustValue(at)));
}

QUrl detailsURL(const QString& key, const QDateTime& at)
{
    return parsed(u"https://"_s + host() + u"/c/"_s + encodedKey(key) + u"key.html?t="_s +
                  QString::number(cacheBustValue(at)));
}

} // namespace NightcastKit::Starvault
