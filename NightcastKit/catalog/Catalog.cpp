#include "NightcastKit/catalog/Catalog.h"

#include "NightcastKit/catalog/Geo.h"
#include "NightcastKit/catalog/GeoInternal.h"
#include "NightcastKit/catalog/SearchFolding.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace NightcastKit {

QString rawValue(Units units)
{
    switch (units) {
    case Units::imperial:
        return u"imperial"_s;
    case Units::metric:
        return u"metric"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<Units> unitsFromRawValue(QStringView raw)
{
    if (raw == u"imperial")
        return Units::imperial;
    if (raw == u"metric")
        return Units::metric;
    return std::nullopt;
}

QString SiteLocation::displayName() const
{
    return site.name + u", "_s + region.name;
}

size_t qHash(const Site& site, size_t seed) noexcept
{
    return qHashMulti(seed, site.key, site.name, site.lat.value_or(0), site.lat.has_value(),
                      site.lon.value_or(0), site.lon.has_value());
}

size_t qHash(const Region& region, size_t seed) noexcept
{
    // Equal regions have equal names, slugs and site counts; hashing every site would cost more than it
    // spreads.
    return qHashMulti(seed, region.name, region.slug, region.sites.size());
}

size_t qHash(const Country& country, size_t seed) noexcept
{
    return qHashMulti(seed, country.name, static_cast<int>(country.units), country.regions.size());
}

size_t qHash(const SiteLocation& location, size_t seed) noexcept
{
    return qHashMulti(seed, location.site, location.region, location.country);
}

namespace {

// A text written in place: sized once for the expected length and grown only when lower-casing makes a
// name longer in UTF-8.
class TextBuilder
{
public:
    explicit TextBuilder(qsizetype expected)
        : m_text(expected, Qt::Uninitialized)
    {}

    qsizetype size() const { return m_size; }

    char* extend(qsizetype count)
    {
        // The expected length falls short only by the few bytes that non-ASCII names add.
        if (m_size + count > m_text.size())
            m_text.resize(m_size + count + m_text.size() / 16);
        char* const end = m_text.data() + m_size;
        m_size += count;
        return end;
    }

    void append(const QByteArray& bytes)
    {
        std::memcpy(extend(bytes.size()), bytes.constData(), bytes.size());
    }

    // Lower-cased UTF-8 of a name; names are nearly all ASCII, which is lowered here directly.
    void appendLowered(const QString& name)
    {
        char* out = extend(name.size());
        for (const QChar c : name) {
            const char16_t unit = c.unicode();
            if (unit >= 0x80) {
                m_size -= name.size();
                append(name.toLower().toUtf8());
                return;
            }
            *out++ = unit >= u'A' && unit <= u'Z' ? char(unit - u'A' + 'a') : char(unit);
        }
    }

    QByteArray take()
    {
        m_text.resize(m_size);
        return std::move(m_text);
    }

private:
    QByteArray m_text;
    qsizetype m_size = 0;
};

} // namespace

Catalog::Catalog(QString generated, QList<Country> countries)
    : Catalog(std::move(generated), std::move(countries), {})
{}

Catalog::Catalog(QString generated, QList<Country> countries, const QHash<QString, Units>& siteUnits)
    : m_generated(std::move(generated))
    , m_countries(std::move(countries))
    , m_folded(std::make_shared<FoldedText>())
{
    // Sizing every list and the search text up front saves their repeated growth, which was a good part
    // of building the catalog.
    qsizetype count = 0;
    qsizetype textSize = 0;
    // " <region> <country>\n" for each region, the same for every site of the region.
    QList<QByteArray> placeTexts;
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            TextBuilder place(region.name.size() + country.name.size() + 3);
            place.append(QByteArrayLiteral(" "));
            place.appendLowered(region.name);
            place.append(QByteArrayLiteral(" "));
            place.appendLowered(country.name);
            place.append(QByteArrayLiteral("\n"));
            placeTexts.append(place.take());
            count += region.sites.size();
            textSize += region.sites.size() * placeTexts.constLast().size();
            for (const Site& site : region.sites)
                textSize += site.name.size();
        }
    }
    m_allLocations.reserve(count);
    m_searchStarts.reserve(count);

    TextBuilder searchText(textSize);
    auto placeText = placeTexts.cbegin();
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            for (const Site& site : region.sites) {
                const auto units = siteUnits.constFind(site.key);
                if (units == siteUnits.constEnd() || *units == country.units) {
                    m_allLocations.append(SiteLocation{site, region, country});
                } else {
                    Country own = country;
                    own.units = *units;
                    m_allLocations.append(SiteLocation{site, region, std::move(own)});
                }
                // Lower-casing maps each character on its own, so the parts can be lowered apart.
                m_searchStarts.append(searchText.size());
                searchText.appendLowered(site.name);
                searchText.append(*placeText);
            }
            ++placeText;
        }
    }
    m_searchText = searchText.take();

    m_located.reserve(count);
    for (const SiteLocation& location : std::as_const(m_allLocations)) {
        if (location.site.lat && location.site.lon)
            m_located.append(LocatedSite{location, *location.site.lat, *location.site.lon});
    }

    // Inserting from the end lets the first site with a key overwrite later ones: duplicates stay
    // reachable through search only.
    m_byKey.reserve(count);
    for (auto it = m_allLocations.crbegin(); it != m_allLocations.crend(); ++it)
        m_byKey.insert(it->site.key, *it);
}

std::optional<SiteLocation> Catalog::location(const QString& key) const
{
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

QList<QString> searchTerms(const QString& query)
{
    const QString lowered = query.toLower();
    QList<QString> terms;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool space = i == lowered.size() || lowered.at(i).isSpace();
        if (space && start >= 0) {
            terms.append(lowered.sliced(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return terms;
}

bool holdsAll(const char* text, qsizetype begin, qsizetype end, const QList<QByteArray>& terms)
{
    return std::all_of(terms.cbegin(), terms.cend(), [&](const QByteArray& term) {
        return memmem(text + begin, size_t(end - begin), term.constData(), size_t(term.size())) != nullptr;
    });
}

const QByteArray& longestOf(const QList<QByteArray>& terms)
{
    return *std::max_element(terms.cbegin(), terms.cend(),
                             [](const QByteArray& a, const QByteArray& b) { return a.size() < b.size(); });
}

// Where each location's text lies in a text of all of them, one after another.
struct TextSpans
{
    const QByteArray& text;
    const QList<qsizetype>& starts;

    std::pair<qsizetype, qsizetype> span(qsizetype index) const
    {
        const qsizetype end = index + 1 < starts.size() ? starts.at(index + 1) : text.size();
        return {starts.at(index), end};
    }

    qsizetype indexAt(qsizetype offset) const
    {
        return (std::upper_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin()) - 1;
    }
};

} // namespace

struct Catalog::FoldedText
{
    std::once_flag built;
    QByteArray text;
    QList<qsizetype> starts;
};

const Catalog::FoldedText& Catalog::folded() const
{
    std::call_once(m_folded->built, [this] {
        FoldedText& folded = *m_folded;
        folded.starts.reserve(m_allLocations.size());
        QString text;
        // Each region's part is folded once for all its sites.
        QString place;
        QString previousPlace;
        QByteArray foldedPlace;
        for (const SiteLocation& location : m_allLocations) {
            place = u' ' + location.region.name;
            for (const QString& name : location.region.alternateNames)
                place += u' ' + name;
            place += u' ' + location.country.name + u'\n';
            if (place != previousPlace || foldedPlace.isEmpty()) {
                foldedPlace = SearchFolding::fold(place).toUtf8();
                previousPlace = place;
            }
            folded.starts.append(folded.text.size());
            text = location.site.name;
            for (const QString& name : location.site.alternateNames)
                text += u' ' + name;
            folded.text += SearchFolding::fold(text).toUtf8();
            folded.text += foldedPlace;
        }
    });
    return *m_folded;
}

QList<SiteLocation> Catalog::search(const QString& query, qsizetype limit) const
{
    QList<SiteLocation> result;
    const QList<QString> terms = searchTerms(query);
    if (terms.isEmpty() || limit <= 0 || m_allLocations.isEmpty())
        return result;

    QList<QByteArray> exactTerms;
    QList<QByteArray> foldedTerms;
    for (const QString& term : terms) {
        exactTerms.append(term.toUtf8());
        QByteArray folded = SearchFolding::fold(term).toUtf8();
        if (!folded.isEmpty())
            foldedTerms.append(std::move(folded));
    }
    // A term of marks alone folds to nothing and would match everywhere; such a query matches as typed.
    const bool foldedSearch = foldedTerms.size() == exactTerms.size();

    // Each character folds on its own, so every exact match is a folded match as well: one scan of the
    // folded texts finds both kinds, and the exact ones come first.
    const FoldedText& foldedText = folded();
    const TextSpans exact{m_searchText, m_searchStarts};
    const TextSpans loose{foldedSearch ? foldedText.text : m_searchText,
                          foldedSearch ? foldedText.starts : m_searchStarts};
    const QList<QByteArray>& scanTerms = foldedSearch ? foldedTerms : exactTerms;
    const QByteArray& longest = longestOf(scanTerms);
    QList<qsizetype> others;
    const char* const text = loose.text.constData();
    qsizetype from = 0;
    while (result.size() < limit) {
        const auto* found = static_cast<const char*>(memmem(text + from, size_t(loose.text.size() - from),
                                                            longest.constData(), size_t(longest.size())));
        if (!found)
            break;
        const qsizetype index = loose.indexAt(found - text);
        const auto [begin, end] = loose.span(index);
        if (holdsAll(text, begin, end, scanTerms)) {
            const auto [exactBegin, exactEnd] = exact.span(index);
            if (holdsAll(m_searchText.constData(), exactBegin, exactEnd, exactTerms))
                result.append(m_allLocations.at(index));
            else if (others.size() < limit)
                others.append(index);
        }
        from = end;
    }
    for (qsizetype i = 0; i < others.size() && result.size() < limit; ++i)
        result.append(m_allLocations.at(others.at(i)));
    return result;
}

namespace {

// (distance, index into located): comparing pairs keeps equal distances in catalog order.
using Ranked = std::pair<double, qsizetype>;

// The `limit` nearest entries in one pass, nearest first. The nearest found so far are kept in a max-heap,
// and a site whose bound already puts it beyond the farthest of them is passed over without working out
// its distance; the result is the one a sort of all distances gives. Gives up (false) on a coordinate out
// of range, which the bound does not cover and whose distance can come out NaN, with no place in an
// order; the full sort then decides, as it always did.
bool selectNearest(const Geo::detail::Origin& origin, const QList<Catalog::LocatedSite>& located,
                   qsizetype limit, std::vector<Ranked>& heap)
{
    heap.reserve(size_t(limit));
    double floor = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < located.size(); ++i) {
        const Catalog::LocatedSite& entry = located.at(i);
        if (!Geo::detail::bounded(entry.lat, entry.lon))
            return false;
        if (Geo::detail::certainlyBeyond(origin, entry.lat, entry.lon, floor))
            continue;
        const double distance = Geo::detail::distanceFrom(origin, entry.lat, entry.lon);
        if (qsizetype(heap.size()) < limit) {
            heap.emplace_back(distance, i);
            std::push_heap(heap.begin(), heap.end());
        } else if (distance < heap.front().first) {
            std::pop_heap(heap.begin(), heap.end());
            heap.back() = Ranked(distance, i);
            std::push_heap(heap.begin(), heap.end());
        } else {
            continue;
        }
        if (qsizetype(heap.size()) == limit)
            floor = Geo::detail::floorBeyond(heap.front().first);
    }
    std::sort_heap(heap.begin(), heap.end());
    return true;
}

} // namespace

QList<NearbySite> Catalog::nearest(double toLatitude, double longitude, qsizetype limit) const
{
    Q_ASSERT_X(limit >= 0, "Catalog::nearest", "limit must not be negative");
    limit = std::clamp<qsizetype>(limit, 0, m_located.size());
    if (limit == 0)
        return {};

    const Geo::detail::Origin origin(toLatitude, longitude);
    std::vector<Ranked> ranked;
    if (!Geo::detail::bounded(toLatitude, longitude) || !selectNearest(origin, m_located, limit, ranked)) {
        // Sorting every (distance, catalog index) pair; only the first `limit` need to be put in order.
        ranked.clear();
        ranked.reserve(size_t(m_located.size()));
        for (qsizetype i = 0; i < m_located.size(); ++i) {
            const LocatedSite& entry = m_located.at(i);
            ranked.emplace_back(Geo::detail::distanceFrom(origin, entry.lat, entry.lon), i);
        }
        std::partial_sort(ranked.begin(), ranked.begin() + limit, ranked.end());
    }

    QList<NearbySite> result;
    result.reserve(limit);
    for (qsizetype i = 0; i < limit; ++i)
        result.append(NearbySite{m_located.at(ranked[size_t(i)].second).location, ranked[size_t(i)].first});
    return result;
}

} // namespace NightcastKit
