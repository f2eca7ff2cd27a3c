#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace NightcastKit::Starvault {

// The width of one cache-bust slot, in seconds: every address formed within one slot is the same.
inline constexpr double cacheBustInterval = 1800.0;

// The chart service's host (or host:port): NIGHTCAST_CHART_HOST when it holds one, else the one chosen
// in Settings, else the host chosen at build time.
QString host();

// The host chosen at build time, which the other two override.
QString builtHost();

// The slot number of a date: its seconds since 1970-01-01 UTC divided by cacheBustInterval, truncated
// toward zero.
qint64 cacheBustValue(const QDateTime& at);

// https://<host>/csk/getcsk.php?id=<key>&t=<slot>. Catalog keys go in unchanged; any character outside
// letters, digits and "-._~" is percent-encoded, so no key can add a query item or change the path.
QUrl chartImageURL(const QString& key, const QDateTime& at);

// https://<host>/c/<key>key.html?t=<slot>, the site's details page, with the key encoded as above.
QUrl detailsURL(const QString& key, const QDateTime& at);

} // namespace NightcastKit::Starvault
