/*
 * Works on the list of recent site keys as plain values: JSON text is parsed into keys, changed
 * copies are returned, and keys are turned into text again. Nothing here reads or writes a store,
 * so the caller has to save the result.
 */
#include "NightcastKit/sites/Recents.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace NightcastKit::Recents {

QStringList keys(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return {};
    const QJsonArray array = document.array();
    QStringList result;
    result.reserve(array.size());
    // One element that is not a text must not cost the user the rest of the list.
    for (const QJsonValue& value : array) {
        if (value.isString())
            result.append(value.toString());
    }
    return result;
}

QString json(const QStringList& keys)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact));
}

QStringList adding(const QString& key, const QStringList& list)
{
    QStringList result{key};
    for (const QString& entry : list) {
        // Tested before each append, with `key` already counted: a new key before 25 others keeps
        // the first 24 and drops the last, while a key already among 25 distinct ones only moves
        // to the front.
        if (result.size() == maxCount)
            break;
        if (entry != key)
            result.append(entry);
    }
    return result;
}

QStringList removing(const QString& key, const QStringList& list)
{
    QStringList result;
    for (const QString& entry : list) {
        if (entry != key)
            result.append(entry);
    }
    return result;
}

QList<SiteLocation> locations(const QString& json, const Catalog& catalog)
{
    QList<SiteLocation> result;
    const QHash<QString, SiteLocation>& byKey = catalog.byKey();
    for (const QString& key : keys(json)) {
        // The limit counts sites found, not keys read, so with 30 distinct keys of which the first
        // 5 are unknown, the other 25 are all returned.
        if (result.size() == maxCount)
            break;
        const auto it = byKey.constFind(key);
        if (it != byKey.constEnd())
            result.append(*it);
    }
    return result;
}

} // namespace NightcastKit::Recents
