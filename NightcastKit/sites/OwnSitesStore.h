#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSites.h"

#include <QSettings>
#include <functional>
#include <optional>

namespace NightcastKit::OwnSitesStore {

// The user's own sites as the shared store holds them, so the widget sees what the application saved.
struct Stored
{
    QList<OwnSite> sites;
    // Set when a list is stored but cannot be read: then no site is used and the text stays as it is.
    std::optional<QString> problem;
};

Stored read(const QSettings& store);

// Stores `sites`. A stored text that does not read as a list is first copied into a file beside the
// store, which the message names; when that copy cannot be made nothing is written and the message says
// why. Gives the message about the copy, if any. Whether the list was written is what the file holds
// afterwards: a store file with lines it cannot read still takes the list, and says so only when it
// did not.
struct WriteResult
{
    bool written = false;
    std::optional<QString> backupPath;
    std::optional<QString> error;
};
WriteResult write(QSettings& store, const QList<OwnSite>& sites);

// Stores the sites with `site` in the place of the one keyed `replacing` (matched ignoring case), or
// added at the end when there is none; a new site beyond OwnSites::maximumSites is refused.
WriteResult save(QSettings& store, const OwnSite& site, const std::optional<QString>& replacing);
// Stores the sites without the one keyed `key`.
WriteResult remove(QSettings& store, const QString& key);

// Adds the sites of a catalog file (the shipped catalog's format) to the stored ones; a site whose key
// is already one of them takes its place. A file that cannot be read, or is refused, changes nothing,
// and the message names the file and, for a refused one, the place inside it.
struct ImportResult
{
    qsizetype imported = 0;
    std::optional<QString> error;
    std::optional<QString> backupPath;
};
ImportResult importCatalogFile(QSettings& store, const QString& path);

// The two halves of importCatalogFile. Reading and checking the file touches no store, so it may run on
// any thread, and asks `cancelled` between its steps (then it gives no sites and no message that matters).
std::variant<QList<OwnSite>, QString> readCatalogFile(const QString& path,
                                                      const std::function<bool()>& cancelled = {});
// Adds sites readCatalogFile gave to the stored ones, refused when more than OwnSites::maximumSites would
// be kept; `path` is the file named in the messages.
ImportResult addImported(QSettings& store, const QList<OwnSite>& imported, const QString& path);

// The shipped catalog with the own sites of the shared store (AppGroup::defaults()) under
// OwnSites::countryName(); the shipped catalog alone when the stored list is missing or unreadable.
// Rebuilt only when the stored text changes; callable from any thread.
Catalog catalog();

} // namespace NightcastKit::OwnSitesStore
