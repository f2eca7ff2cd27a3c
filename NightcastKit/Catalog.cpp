/*
 * Turns a JSON catalog of countries, regions and sites into a Catalog that answers lookups by key
 * and text searches, and writes it back as JSON. load() finds the resource bundle and reads the
 * file, decode() tries QuickDecoder where that is compiled in and falls back to Decoder, and the
 * constructor derives the lookup data from the decoded tree. m_allLocations and m_searchStarts run
 * in parallel, one entry per site in catalog order, which is how search() turns a position in
 * m_searchText into a site. bundled() keeps one catalog for the whole process and ends the program
 * if it cannot be loaded.
 */
#include "NightcastKit/Catalog.h"

#include "NightcastSupport/ResourceBundle.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>

#ifdef NIGHTCAST_CATALOG_SIMDJSON
#include <simdjson.h>
#include <string_view>
#endif

using namespace Qt::StringLiterals;

namespace NightcastKit {

// These texts are what encode() writes and what unitsFromRawValue reads back, so the two functions
// must change together. The switch has no default, which lets the compiler warn about an
// enumerator without a text.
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

// The match is exact and case-sensitive: "metric" is accepted, while "Metric" gives no value and
// makes decoding fail.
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
    // A missing coordinate is hashed as 0 together with a false flag, so a site without a latitude
    // hashes differently from one at latitude 0.
    return qHashMulti(seed, site.key, site.name, site.lat.value_or(0), site.lat.has_value(),
                      site.lon.value_or(0), site.lon.has_value());
}

size_t qHash(const Region& region, size_t seed) noexcept
{
    // Equal regions have equal names, slugs and site counts; hashing every site would cost more than it
    // spreads.
    return qHashMulti(seed, region.name, region.slug, region.sites.size());
}

// Only the number of regions goes in, not their contents, for the same reason of cost as with
// Region. Countries that differ only inside their regions share a hash and have to be told apart
// by comparison.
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
    // The buffer starts out uninitialised; only the first m_size bytes have been written, and
    // take() cuts off the rest.
    explicit TextBuilder(qsizetype expected)
        : m_text(expected, Qt::Uninitialized)
    {}

    qsizetype size() const { return m_size; }

    // Reserves count bytes at the end and returns where to write them. The pointer holds only
    // until the next call, since resizing may move the buffer. With a buffer of 160 bytes of which
    // 158 are used, asking for 5 resizes it to 158 + 5 + 10 = 173.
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
            // The first non-ASCII character voids the assumption of one byte per character. The
            // space taken for the whole name is given back and the name is written again from its
            // start: "Zürich" has 6 characters but needs 7 bytes. After append() the pointer out
            // may be stale, hence the immediate return.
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
    : m_generated(std::move(generated))
    , m_countries(std::move(countries))
{
    // Sizing every list and the search text up front saves their repeated growth, which was a good part
    // of building the catalog.
    qsizetype count = 0;
    qsizetype textSize = 0;
    // " <region> <country>\n" for each region, the same for every site of the region.
    QList<QByteArray> placeTexts;
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            // The 3 extra bytes are the two spaces and the line end.
            TextBuilder place(region.name.size() + country.name.size() + 3);
            place.append(QByteArrayLiteral(" "));
            place.appendLowered(region.name);
            place.append(QByteArrayLiteral(" "));
            place.appendLowered(country.name);
            place.append(QByteArrayLiteral("\n"));
            placeTexts.append(place.take());
            count += region.sites.size();
            // Each site's text is its own name followed by the region's place text. Sites "Ames"
            // and "Boone" with the place text " iowa usa\n" need 4 + 5 + 2 * 10 = 29 bytes. Names
            // are counted in characters, so non-ASCII ones can exceed the estimate and make the
            // builder grow.
            textSize += region.sites.size() * placeTexts.constLast().size();
            for (const Site& site : region.sites)
                textSize += site.name.size();
        }
    }
    m_allLocations.reserve(count);
    m_searchStarts.reserve(count);

    TextBuilder searchText(textSize);
    // Walks through placeTexts in step with the regions. Both passes must visit the regions in the
    // same order, and the iterator has to advance for a region without sites too, because the
    // first pass added a text for it as well.
    auto placeText = placeTexts.cbegin();
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            for (const Site& site : region.sites) {
                m_allLocations.append(SiteLocation{site, region, country});
                // Lower-casing maps each character on its own, so the parts can be lowered apart.
                m_searchStarts.append(searchText.size());
                // The start was noted before this append, so it marks the first byte of the site's
                // name. The starts therefore rise strictly, as the binary search in search()
                // requires.
                searchText.appendLowered(site.name);
                searchText.append(*placeText);
            }
            ++placeText;
        }
    }
    m_searchText = searchText.take();

    m_located.reserve(count);
    // A site needs both coordinates to be listed here; one with only a latitude can still be found
    // by key and by search.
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

// Keys are compared exactly, with no lower-casing as in search(). An unknown key gives no value.
std::optional<SiteLocation> Catalog::location(const QString& key) const
{
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.constEnd())
        return std::nullopt;
    return *it;
}

// Finds sites whose name, region and country together contain every word of the query, ignoring
// case and word order. Terms match inside words too, so "mad wis" finds "Madison, Wisconsin".
// Results come in catalog order and stop at limit; a query of nothing but spaces finds nothing.
QList<SiteLocation> Catalog::search(const QString& query, qsizetype limit) const
{
    const QString lowered = query.toLower();
    QList<QStringView> terms;
    qsizetype start = -1;
    // The loop runs one step past the end, where the end counts as a space, so that a term
    // reaching the end of the query is closed too. For "des  moines" it yields "des" and "moines";
    // the doubled space opens no empty term.
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool space = i == lowered.size() || lowered.at(i).isSpace();
        if (space && start >= 0) {
            terms.append(QStringView(lowered).sliced(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }

    QList<SiteLocation> result;
    if (terms.isEmpty())
        return result;

    // Scanning for the longest term finds the candidates in catalog order; each candidate's own text must
    // then hold every term.
    QList<QByteArray> utf8Terms;
    for (const QStringView term : std::as_const(terms))
        utf8Terms.append(term.toUtf8());
    // The list is not empty here, so max_element returns an element that can be dereferenced. A
    // longer term tends to occur less often, which leaves fewer candidates to check.
    const QByteArray& longest =
        *std::max_element(utf8Terms.cbegin(), utf8Terms.cend(),
                          [](const QByteArray& a, const QByteArray& b) { return a.size() < b.size(); });
    const char* const text = m_searchText.constData();
    qsizetype from = 0;
    while (result.size() < limit) {
        const auto* found = static_cast<const char*>(memmem(text + from, size_t(m_searchText.size() - from),
                                                            longest.constData(), size_t(longest.size())));
        if (!found)
            break;
        // The last start at or before the match belongs to the site that was hit. With starts 0,
        // 40 and 85 and a match at 52, upper_bound points to 85, so the index is 1 and the site's
        // text spans 40 to 85. Terms hold no white space and each site's text ends in a line end,
        // so a match cannot run over into the next site.
        const auto next = std::upper_bound(m_searchStarts.cbegin(), m_searchStarts.cend(), found - text);
        const qsizetype index = (next - m_searchStarts.cbegin()) - 1;
        const qsizetype begin = m_searchStarts.at(index);
        const qsizetype end = next == m_searchStarts.cend() ? m_searchText.size() : *next;
        const bool all = std::all_of(utf8Terms.cbegin(), utf8Terms.cend(), [&](const QByteArray& term) {
            return memmem(text + begin, size_t(end - begin), term.constData(), size_t(term.size())) !=
                   nullptr;
        });
        if (all)
            result.append(m_allLocations.at(index));
        // Continuing at the next site's text keeps a site that contains the term several times
        // from being listed twice. After the last site nothing is left to scan and memmem finds no
        // match.
        from = end;
    }
    return result;
}

// Decoding

namespace {

// Decoding stops at the first fault and says where it is, e.g. "countries[2].regions[0].name". The place
// is kept as a list of steps and only spelled out on a fault, so a good catalog costs no path texts.
class Decoder
{
public:
    // Set by the first fault and never cleared, so a Decoder serves for one catalog.
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    // The readers below return empty values after a fault, so the loops test failed() and the
    // partly filled tree is thrown away. Whenever this returns no catalog, error is set; decode()
    // relies on that when it dereferences it.
    std::optional<Catalog> catalog(const QJsonObject& top)
    {
        QString generated = string(top, QLatin1String("generated"));
        const QJsonArray countriesJson = array(top, QLatin1String("countries"));
        QList<Country> countries;
        countries.reserve(countriesJson.size());
        const Scope inCountries(*this, QLatin1String("countries"));
        for (qsizetype i = 0; i < countriesJson.size() && !failed(); ++i) {
            const Scope inCountry(*this, i);
            countries.append(country(countriesJson.at(i)));
        }
        if (failed())
            return std::nullopt;
        return Catalog(std::move(generated), std::move(countries));
    }

private:
    // A key of an object, or (key empty) an index into an array.
    struct Step
    {
        QLatin1String key;
        qsizetype index = 0;
    };
    // The deepest path, that of a site, has six steps: three keys and three indexes. It fits the
    // eight inline places, so the path needs no heap allocation.
    QVarLengthArray<Step, 8> m_path;

    // Adds a step for as long as the enclosing block runs. The destructor removes whatever step is
    // last, so scopes must be named locals that end in reverse order; an unnamed temporary would
    // drop its step at once.
    class Scope
    {
    public:
        Scope(Decoder& decoder, QLatin1String key)
            : m_decoder(decoder)
        {
            m_decoder.m_path.append(Step{key, 0});
        }
        Scope(Decoder& decoder, qsizetype index)
            : m_decoder(decoder)
        {
            m_decoder.m_path.append(Step{QLatin1String(), index});
        }
        ~Scope() { m_decoder.m_path.removeLast(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Decoder& m_decoder;
    };

    // `key` names a member of the current object when the fault is in its value.
    void fail(const QString& what, QLatin1String key = QLatin1String())
    {
        // Decoding may go on for a few more reads after a fault, and those can fail in turn.
        // Keeping the first message makes the report name the original fault.
        if (error)
            return;
        QString path;
        for (const Step& step : m_path) {
            // An index follows its list without a dot, while a key gets one unless it comes first.
            // The steps "countries" and 2 without a key give "countries[2]"; with the key "name"
            // they give "countries[2].name".
            if (step.key.isEmpty()) {
                path += QLatin1Char('[') + QString::number(step.index) + QLatin1Char(']');
            } else {
                if (!path.isEmpty())
                    path += QLatin1Char('.');
                path += step.key;
            }
        }
        if (!key.isEmpty()) {
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += key;
        }
        error = what + u" at "_s + (path.isEmpty() ? u"the top level"_s : path);
    }

    // The value under a required key, or none after reporting it missing.
    std::optional<QJsonValue> required(const QJsonObject& object, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            // No key is passed on, because the fault lies in the object that lacks it: a missing
            // "generated" is reported at the top level.
            fail(u"required key \"%1\" is missing"_s.arg(key));
            return std::nullopt;
        }
        return it.value();
    }

    // An empty text comes back both for a fault and for a value that is really empty, so callers
    // must ask failed() and not look at the result.
    QString string(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isString()) {
            fail(u"expected a string"_s, key);
            return {};
        }
        return value->toString();
    }

    QJsonArray array(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isArray()) {
            fail(u"expected an array"_s, key);
            return {};
        }
        return value->toArray();
    }

    QJsonObject object(const QJsonValue& value)
    {
        if (!value.isObject()) {
            // The caller's Scope has already put this value's index on the path, so there is no
            // key to add.
            fail(u"expected an object"_s);
            return {};
        }
        return value.toObject();
    }

    // Absent and null both mean "no coordinate".
    std::optional<double> optionalNumber(const QJsonObject& object, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd() || it.value().isNull())
            return std::nullopt;
        // QJsonValue reports whole numbers as doubles too, so 45 passes as well as 45.5.
        if (!it.value().isDouble()) {
            fail(u"expected a number or null"_s, key);
            return std::nullopt;
        }
        return it.value().toDouble();
    }

    std::optional<Units> units(const QJsonObject& object)
    {
        const QLatin1String key("units");
        const auto value = required(object, key);
        if (!value)
            return std::nullopt;
        if (!value->isString()) {
            fail(u"expected a string"_s, key);
            return std::nullopt;
        }
        const auto parsed = unitsFromRawValue(value->toString());
        if (!parsed)
            fail(u"\"%1\" is not one of \"imperial\" and \"metric\""_s.arg(value->toString()), key);
        return parsed;
    }

    Site site(const QJsonValue& value)
    {
        Site site;
        const QJsonObject json = object(value);
        if (failed())
            return site;
        site.key = string(json, QLatin1String("key"));
        site.name = string(json, QLatin1String("name"));
        site.lat = optionalNumber(json, QLatin1String("lat"));
        site.lon = optionalNumber(json, QLatin1String("lon"));
        return site;
    }

    Region region(const QJsonValue& value)
    {
        Region region;
        const QJsonObject json = object(value);
        if (failed())
            return region;
        region.name = string(json, QLatin1String("name"));
        region.slug = string(json, QLatin1String("slug"));
        const QJsonArray sites = array(json, QLatin1String("sites"));
        region.sites.reserve(sites.size());
        // Opened only after the region's own keys have been read. Those calls name their key
        // themselves, and an earlier scope would wrongly report a bad "slug" as "sites.slug".
        const Scope inSites(*this, QLatin1String("sites"));
        for (qsizetype i = 0; i < sites.size() && !failed(); ++i) {
            const Scope inSite(*this, i);
            region.sites.append(site(sites.at(i)));
        }
        return region;
    }

    Country country(const QJsonValue& value)
    {
        Country country;
        const QJsonObject json = object(value);
        if (failed())
            return country;
        country.name = string(json, QLatin1String("name"));
        // The fallback never reaches a finished catalog: units() returns no value only after
        // reporting a fault, and that makes catalog() discard the country.
        country.units = units(json).value_or(Units::imperial);
        const QJsonArray regions = array(json, QLatin1String("regions"));
        country.regions.reserve(regions.size());
        const Scope inRegions(*this, QLatin1String("regions"));
        for (qsizetype i = 0; i < regions.size() && !failed(); ++i) {
            const Scope inRegion(*this, i);
            country.regions.append(region(regions.at(i)));
        }
        return country;
    }
};

#ifdef NIGHTCAST_CATALOG_SIMDJSON
// The fast road for a good catalog: simdjson reads the text several times faster than QJsonDocument.
// It gives up on anything that QJsonDocument could read differently or reject (any fault, a number that
// underflows to zero, a text that starts with a byte order mark, which QString drops), and decode() then
// hands the text to Decoder, which gives the verdict and the description of the fault.
class QuickDecoder
{
public:
    // No value means "not decided here" and not "invalid". The partly filled lists are then
    // dropped and decode() starts over from the same bytes.
    static std::optional<Catalog> catalog(const QByteArray& json)
    {
        QString generated;
        QList<Country> countries;
        if (!read(json, generated, countries))
            return std::nullopt;
        // The parser's buffers are freed by now, so the derived fields reuse that memory instead of
        // faulting in fresh pages.
        return Catalog(std::move(generated), std::move(countries));
    }

private:
    template<size_t N> using Fields = std::array<std::optional<simdjson::dom::element>, N>;

    static bool read(const QByteArray& json, QString& generated, QList<Country>& countries)
    {
        // Far beyond any catalog; QJsonDocument's own size limits then decide.
        if (json.size() > 64 * 1024 * 1024)
            return false;
        // Elements and string views point into memory owned by this parser, so every text must be
        // copied into a QString before read() returns.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(json.constData(), size_t(json.size())).get(root) != simdjson::SUCCESS)
            return false;

        simdjson::dom::object top;
        Fields<2> fields;
        simdjson::dom::array countriesJson;
        // Fields are numbered in the order of the keys handed to collect(), so the names and the
        // indexes must be changed together.
        if (root.get_object().get(top) != simdjson::SUCCESS ||
            !collect(top, {"generated", "countries"}, fields) || !string(fields[0], generated) ||
            !array(fields[1], countriesJson))
            return false;
        countries.reserve(qsizetype(countriesJson.size()));
        for (const simdjson::dom::element value : countriesJson) {
            if (!country(value, countries.emplace_back()))
                return false;
        }
        return true;
    }

    static bool startsWithByteOrderMark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF"); }

    // The values of the named keys of an object; with a key given twice the last one counts, as in
    // QJsonDocument. Every value left unused must still hold only numbers QJsonDocument accepts.
    template<size_t N>
    static bool collect(simdjson::dom::object object, const std::array<std::string_view, N>& keys,
                        Fields<N>& fields)
    {
        for (const simdjson::dom::key_value_pair member : object) {
            if (startsWithByteOrderMark(member.key))
                return false;
            // Comparing length and first character settles most mismatches cheaply. Equal lengths
            // also ensure that member.key is not empty before its front() is read, as none of the
            // names passed in is empty.
            const auto known = std::find_if(keys.cbegin(), keys.cend(), [&](std::string_view key) {
                return key.size() == member.key.size() && key.front() == member.key.front() &&
                       key == member.key;
            });
            if (known == keys.cend()) {
                if (!acceptable(member.value))
                    return false;
                continue;
            }
            std::optional<simdjson::dom::element>& field = fields[size_t(known - keys.cbegin())];
            // When a key is repeated, the earlier value is about to be dropped unused, so it has
            // to pass the same check as the value of an unknown key.
            if (field && !acceptable(*field))
                return false;
            field = member.value;
        }
        return true;
    }

    // QJsonDocument refuses a number that rounds to zero without being zero; simdjson reads it as 0.0,
    // so any floating-point zero is left to QJsonDocument (which also turns -0.0 into 0).
    static bool acceptable(simdjson::dom::element value)
    {
        // Lists and objects are searched to any depth, and a single floating-point zero inside is
        // enough to give up. A plain 0 is read as an integer and falls under the default.
        switch (value.type()) {
        case simdjson::dom::element_type::DOUBLE:
            return value.get_double().value_unsafe() != 0;
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array items = value.get_array().value_unsafe();
            return std::all_of(items.begin(), items.end(), acceptable);
        }
        case simdjson::dom::element_type::OBJECT: {
            const simdjson::dom::object members = value.get_object().value_unsafe();
            return std::all_of(
                members.begin(), members.end(),
                [](const simdjson::dom::key_value_pair member) { return acceptable(member.value); });
        }
        default:
            return true;
        }
    }

    // Nearly every text is ASCII, which converts faster as Latin-1.
    static QString toQString(std::string_view utf8)
    {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass for ASCII.
        const bool ascii = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size()))
                     : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

    // The view handed out still points into the parser's memory. A missing value, one of another
    // type or a leading byte order mark gives false.
    static bool text(const std::optional<simdjson::dom::element>& value, std::string_view& out)
    {
        return value && value->get_string().get(out) == simdjson::SUCCESS && !startsWithByteOrderMark(out);
    }

    static bool string(const std::optional<simdjson::dom::element>& value, QString& out)
    {
        std::string_view utf8;
        if (!text(value, utf8))
            return false;
        out = toQString(utf8);
        return true;
    }

    static bool array(const std::optional<simdjson::dom::element>& value, simdjson::dom::array& out)
    {
        return value && value->get_array().get(out) == simdjson::SUCCESS;
    }

    // Absent and null both mean "no coordinate".
    static bool optionalNumber(const std::optional<simdjson::dom::element>& value, std::optional<double>& out)
    {
        if (!value)
            return true;
        switch (value->type()) {
        case simdjson::dom::element_type::NULL_VALUE:
            return true;
        case simdjson::dom::element_type::INT64:
            // Whole numbers have types of their own in simdjson, so a coordinate of 0 is accepted
            // here, while 0.0 takes the DOUBLE branch and sends the catalog to QJsonDocument.
            out = double(value->get_int64().value_unsafe());
            return true;
        case simdjson::dom::element_type::UINT64:
            out = double(value->get_uint64().value_unsafe());
            return true;
        case simdjson::dom::element_type::DOUBLE:
            out = value->get_double().value_unsafe();
            return *out != 0;
        default:
            return false;
        }
    }

    static bool site(simdjson::dom::element value, Site& site)
    {
        simdjson::dom::object json;
        if (value.get_object().get(json) != simdjson::SUCCESS)
            return false;
        Fields<4> fields;
        std::string_view key;
        std::string_view name;
        // Key and name stay views until both are known, so that they can be compared before any
        // text is converted.
        if (!collect(json, {"key", "name", "lat", "lon"}, fields) || !text(fields[0], key) ||
            !text(fields[1], name))
            return false;
        site.key = toQString(key);
        // A one-word name is usually its own key; sharing the text saves an allocation.
        site.name = name == key ? site.key : toQString(name);
        return optionalNumber(fields[2], site.lat) && optionalNumber(fields[3], site.lon);
    }

    static bool region(simdjson::dom::element value, Region& region)
    {
        simdjson::dom::object json;
        if (value.get_object().get(json) != simdjson::SUCCESS)
            return false;
        Fields<3> fields;
        simdjson::dom::array sites;
        if (!collect(json, {"name", "slug", "sites"}, fields) || !string(fields[0], region.name) ||
            !string(fields[1], region.slug) || !array(fields[2], sites))
            return false;
        region.sites.reserve(qsizetype(sites.size()));
        for (const simdjson::dom::element item : sites) {
            if (!site(item, region.sites.emplace_back()))
                return false;
        }
        return true;
    }

    static bool country(simdjson::dom::element value, Country& country)
    {
        simdjson::dom::object json;
        if (value.get_object().get(json) != simdjson::SUCCESS)
            return false;
        Fields<3> fields;
        QString units;
        simdjson::dom::array regions;
        if (!collect(json, {"name", "units", "regions"}, fields) || !string(fields[0], country.name) ||
            !string(fields[1], units) || !array(fields[2], regions))
            return false;
        const auto parsed = unitsFromRawValue(units);
        // Decoder meets the same value again and words the message about it.
        if (!parsed)
            return false;
        country.units = *parsed;
        country.regions.reserve(qsizetype(regions.size()));
        for (const simdjson::dom::element item : regions) {
            if (!region(item, country.regions.emplace_back()))
                return false;
        }
        return true;
    }
};
#endif

QJsonObject encodeSite(const Site& site)
{
    // The tests below ask whether a coordinate is present, not whether it is zero, so 0 is written
    // out. An absent one is left out, which both decoders read back as no coordinate.
    QJsonObject json{{u"key"_s, site.key}, {u"name"_s, site.name}};
    if (site.lat)
        json.insert(u"lat"_s, *site.lat);
    if (site.lon)
        json.insert(u"lon"_s, *site.lon);
    return json;
}

} // namespace

// Returns the catalog or a message saying what is wrong with the text. Only the path through
// QJsonDocument and Decoder words errors, so the messages are the same with and without simdjson.
std::variant<Catalog, QString> Catalog::decode(const QByteArray& json)
{
#ifdef NIGHTCAST_CATALOG_SIMDJSON
    if (auto catalog = QuickDecoder::catalog(json))
        return *std::move(catalog);
#endif

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Text that is not JSON at all is reported by byte offset; faults in well-formed JSON are
    // reported by path through Decoder.
    if (parseError.error != QJsonParseError::NoError)
        return u"invalid JSON at offset %1: %2"_s.arg(parseError.offset).arg(parseError.errorString());
    if (!document.isObject())
        return u"expected an object at the top level"_s;

    Decoder decoder;
    auto catalog = decoder.catalog(document.object());
    if (!catalog)
        return *decoder.error;
    return *std::move(catalog);
}

// Only the tree and the generated text are written. The search text and the lookup tables are left
// out, since the constructor builds them again from these.
QByteArray Catalog::encode() const
{
    QJsonArray countries;
    for (const Country& country : m_countries) {
        QJsonArray regions;
        for (const Region& region : country.regions) {
            QJsonArray sites;
            for (const Site& site : region.sites)
                sites.append(encodeSite(site));
            regions.append(
                QJsonObject{{u"name"_s, region.name}, {u"slug"_s, region.slug}, {u"sites"_s, sites}});
        }
        countries.append(QJsonObject{
            {u"name"_s, country.name}, {u"units"_s, rawValue(country.units)}, {u"regions"_s, regions}});
    }
    const QJsonObject top{{u"generated"_s, m_generated}, {u"countries"_s, countries}};
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

// Loading from the resource bundle

std::variant<Catalog, QString> Catalog::load(const QStringList& places)
{
    // The places are searched by ResourceBundle; each later step has its own message, so a missing
    // bundle, a missing file and a faulty file can be told apart.
    const auto bundle =
        NightcastSupport::ResourceBundle::locate(u"NightcastKit_NightcastKit.bundle"_s, places);
    if (!bundle)
        return u"unable to find bundle named NightcastKit_NightcastKit"_s;

    QFile file(*bundle + u"/catalog.json"_s);
    if (!file.exists())
        return u"catalog.json is missing from NightcastKit resources"_s;

    const QString prefix = u"catalog.json could not be decoded: "_s;
    if (!file.open(QIODevice::ReadOnly))
        return prefix + file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll() returns only bytes, so a read that broke off would look like a shorter file.
    // Asking for the error here reports it as a read fault and not as invalid JSON.
    if (file.error() != QFileDevice::NoError)
        return prefix + file.errorString();

    auto decoded = decode(bytes);
    if (const QString* error = std::get_if<QString>(&decoded))
        return prefix + *error;
    return decoded;
}

namespace {

// qFatal ends the program, so std::get below is reached only with a catalog in hand. The message
// goes through "%s" so that a percent sign in it is not taken as a format.
Catalog loadBundledOrStop()
{
    auto loaded = Catalog::load(NightcastSupport::ResourceBundle::searchPlaces());
    if (const QString* message = std::get_if<QString>(&loaded))
        qFatal("%s", qUtf8Printable(*message));
    return std::get<Catalog>(std::move(loaded));
}

} // namespace

const Catalog& Catalog::bundled()
{
    // The static local is built on the first call, and C++ makes other threads calling at that
    // moment wait for it. Later calls return the same object, so references to it stay valid until
    // the program exits.
    static const Catalog catalog = loadBundledOrStop();
    return catalog;
}

} // namespace NightcastKit
