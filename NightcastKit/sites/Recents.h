#pragma once

#include "NightcastKit/catalog/Catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace NightcastKit::Recents {

// The recently shown sites are one list of site keys, newest first, kept in the shared store as a
// compact JSON array of strings. Every change goes: keys(), adding() or removing(), json(), write back.

inline constexpr qsizetype maxCount = 25;

// The keys of a stored JSON array of strings; anything else (empty text, invalid JSON, another
// top-level value) reads as an empty list; elements that are not strings are skipped.
QStringList keys(const QString& json);

// ["a","b"], without whitespace.
QString json(const QStringList& keys);

// `key` first, every earlier occurrence of it dropped, cut to maxCount.
QStringList adding(const QString& key, const QStringList& list);

// Every occurrence of `key` dropped.
QStringList removing(const QString& key, const QStringList& list);

// The stored keys the catalog knows, in list order, at most maxCount of them (what menus and lists show;
// a longer list is none this program wrote); unknown keys are skipped, not removed.
QList<SiteLocation> locations(const QString& json, const Catalog& catalog);

} // namespace NightcastKit::Recents
