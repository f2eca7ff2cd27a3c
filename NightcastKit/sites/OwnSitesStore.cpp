/*
 * Keeps the user's own sites as one JSON text under a single settings key, and builds the catalog
 * that includes them. Every change reads the whole list, alters it in memory and hands it to
 * write(), which alone touches the stored text. A list that cannot be decoded reads as empty plus
 * a problem, so the next change starts from no sites, and write() first copies the old text to a
 * file. catalog() reads the shared store separately and caches its result under a mutex.
 */
#include "NightcastKit/sites/OwnSitesStore.h"

#include "NightcastKit/settings/SharedSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace NightcastKit::OwnSitesStore {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::OwnSitesStore)
};

// Nothing stored gives nullopt rather than an empty text, so read() can report a missing list as
// no sites without a problem, and write() makes no backup for it.
std::optional<QString> storedText(const QSettings& store)
{
    const QVariant value = store.value(SettingsKeys::ownSites);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

// ownSites-unreadable-<time>.json beside the store, never one that already exists.
QString backupPathFor(const QSettings& store)
{
    const QString folder = QFileInfo(store.fileName()).absolutePath();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s);
    QString path = folder + u"/ownSites-unreadable-"_s + stamp + u".json"_s;
    // The stamp resolves only to seconds, so a second backup within the same second finds its name
    // taken and ends in "-2", the next in "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + u"/ownSites-unreadable-"_s + stamp + u"-"_s + QString::number(n) + u".json"_s;
    return path;
}

} // namespace

Stored read(const QSettings& store)
{
    const auto text = storedText(store);
    if (!text)
        return {};
    auto decoded = OwnSites::decode(text->toUtf8());
    if (const QString* problem = std::get_if<QString>(&decoded))
        return Stored{.sites = {},
                      .problem = Texts::tr("Your stored sites cannot be read (%1).").arg(*problem)};
    return Stored{.sites = std::get<QList<OwnSite>>(std::move(decoded)), .problem = std::nullopt};
}

// The backup has to succeed before setValue() replaces the text, because the store holds the
// unreadable list in one value and overwriting it would lose it.
WriteResult write(QSettings& store, const QList<OwnSite>& sites)
{
    WriteResult result;
    const auto text = storedText(store);
    if (text && std::holds_alternative<QString>(OwnSites::decode(text->toUtf8()))) {
        const QString path = backupPathFor(store);
        QSaveFile backup(path);
        // QSaveFile writes to a temporary file and puts it under the final name only in commit(),
        // so a failed backup leaves no half-written file at that path.
        if (!backup.open(QIODevice::WriteOnly) || backup.write(text->toUtf8()) < 0 || !backup.commit()) {
            result.error =
                Texts::tr("Your unreadable stored sites could not be kept in %1 (%2), so they were "
                          "not replaced.")
                    .arg(QDir::toNativeSeparators(path), backup.errorString());
            return result;
        }
        // Set before the list itself is written, so the caller learns of the copy even when saving
        // then fails.
        result.backupPath = path;
    }
    const QString encoded = QString::fromUtf8(OwnSites::encode(sites));
    store.setValue(SettingsKeys::ownSites, encoded);
    // A format error is about lines the file held before; whether the list reached the file is what tells.
    result.written = NightcastSupport::SettingsStore::writeThrough(store);
    if (!result.written) {
        result.error = store.status() == QSettings::FormatError
                           ? Texts::tr("Your sites could not be saved: the settings file %1 holds lines that "
                                       "cannot be read.")
                                 .arg(QDir::toNativeSeparators(store.fileName()))
                           : Texts::tr("Your sites could not be saved.");
    }
    return result;
}

WriteResult save(QSettings& store, const OwnSite& site, const std::optional<QString>& replacing)
{
    QList<OwnSite> sites = read(store).sites;
    const auto same = std::find_if(sites.begin(), sites.end(), [&](const OwnSite& own) {
        return replacing && own.key.compare(*replacing, Qt::CaseInsensitive) == 0;
    });
    // A replacement keeps its position and the list's length, so editing still works with 10000
    // sites stored; the limit is tested only when the site would be appended. A `replacing` key
    // that matches nothing also ends in an append.
    if (same != sites.end()) {
        *same = site;
    } else if (sites.size() >= OwnSites::maximumSites) {
        WriteResult result;
        result.error =
            Texts::tr("You have %n site(s), as many as can be kept. Remove one before adding another.",
                      nullptr, int(sites.size()));
        return result;
    } else {
        sites.append(site);
    }
    return write(store, sites);
}

WriteResult remove(QSettings& store, const QString& key)
{
    QList<OwnSite> sites = read(store).sites;
    sites.removeIf([&](const OwnSite& own) { return own.key == key; });
    return write(store, sites);
}

std::variant<QList<OwnSite>, QString> readCatalogFile(const QString& path,
                                                      const std::function<bool()>& cancelled)
{
    // An empty function means the reading cannot be cancelled; it must be tested first, since
    // calling an empty std::function throws.
    const auto stop = [&] { return cancelled && cancelled(); };
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // A catalog of every site on Earth stays far below this; anything larger is not one.
    constexpr qint64 largestFile = 64 * 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly))
        return Texts::tr("%1 could not be read: %2").arg(shown, file.errorString());
    if (file.size() > largestFile)
        return Texts::tr("%1 is too large to be a site catalog.").arg(shown);
    // The read is bounded as well, so a file that grows after the size check cannot fill memory
    // without limit.
    const QByteArray json = file.read(largestFile + 1);
    // Checked between reading and decoding, so a cancelled import skips the decoding; once
    // decoding has begun it runs to its end.
    if (stop())
        return QString();
    auto imported = OwnSites::fromCatalogFile(json, Catalog::bundled());
    if (const QString* error = std::get_if<QString>(&imported))
        return Texts::tr("%1 was not imported: %2").arg(shown, *error);
    return std::get<QList<OwnSite>>(std::move(imported));
}

ImportResult addImported(QSettings& store, const QList<OwnSite>& imported, const QString& path)
{
    ImportResult result;
    const QList<OwnSite> merged = OwnSites::merging(read(store).sites, imported);
    // The limit applies to the merged list, since replaced sites add nothing: 9990 stored and 20
    // imported make 10000 and pass when 10 of them replace stored ones, but 10005 and are refused
    // when only 5 do.
    if (merged.size() > OwnSites::maximumSites) {
        result.error =
            Texts::tr("%1 was not imported: with its sites you would have %2, and at most %3 own sites "
                      "are kept.")
                .arg(QDir::toNativeSeparators(path))
                .arg(merged.size())
                .arg(OwnSites::maximumSites);
        return result;
    }
    const WriteResult written = write(store, merged);
    result.backupPath = written.backupPath;
    if (!written.written) {
        result.error = written.error;
        return result;
    }
    // Counts all sites of the file, including those that took the place of a stored one, so it can
    // exceed the growth of the list.
    result.imported = imported.size();
    return result;
}

ImportResult importCatalogFile(QSettings& store, const QString& path)
{
    auto imported = readCatalogFile(path);
    if (const QString* error = std::get_if<QString>(&imported)) {
        ImportResult result;
        result.error = *error;
        return result;
    }
    return addImported(store, std::get<QList<OwnSite>>(imported), path);
}

Catalog catalog()
{
    const auto text = storedText(*AppGroup::defaults()).value_or(QString());
    static QMutex mutex;
    static QString lastText;
    static std::optional<Catalog> last;
    // The statics below are shared by all callers; the lock is held until the returned copy has
    // been made, so no other thread can replace `last` during the copying.
    const QMutexLocker locker(&mutex);
    // `last` is tested too because lastText starts out empty and would equal the text of a store
    // without a list, leaving nothing to return on the first call.
    if (!last || text != lastText) {
        QList<OwnSite> sites;
        if (!text.isEmpty()) {
            auto decoded = OwnSites::decode(text.toUtf8());
            if (auto* decodedSites = std::get_if<QList<OwnSite>>(&decoded))
                sites = std::move(*decodedSites);
        }
        last = OwnSites::mergedCatalog(Catalog::bundled(), sites);
        lastText = text;
    }
    return *last;
}

} // namespace NightcastKit::OwnSitesStore
