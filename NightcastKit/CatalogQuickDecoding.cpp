#include "NightcastKit/CatalogInternal.h"

#include <algorithm>
#include <array>
#include <simdjson.h>
#include <string_view>

namespace NightcastKit {

namespace {

// The fast road for a good catalog: simdjson reads the text several times faster than QJsonDocument.
// It gives up on anything that QJsonDocument could read differently or reject (any fault, a number that
// underflows to zero, a text that starts with a byte order mark, which QString drops), and Catalog::decode
// then hands the text to the QJsonDocument decoder, which gives the verdict and the description of the fault.
class QuickDecoder
{
public:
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
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(json.constData(), size_t(json.size())).get(root) != simdjson::SUCCESS)
            return false;

        simdjson::dom::object top;
        Fields<2> fields;
        simdjson::dom::array countriesJson;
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
        const bool ascii = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size()))
                     : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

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

} // namespace

std::optional<Catalog> decodeWithSimdjson(const QByteArray& json)
{
    return QuickDecoder::catalog(json);
}

} // namespace NightcastKit
