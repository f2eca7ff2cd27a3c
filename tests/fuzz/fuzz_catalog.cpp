// The catalog decoder on any text: a verdict, never a crash, and what it accepts survives encoding.
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/catalog/Geo.h"
#include "tests/fuzz/FuzzSupport.h"

using NightcastKit::Catalog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json = NightcastFuzz::bytes(data, size);
    const auto decoded = Catalog::decode(json);
    if (const auto* problem = std::get_if<QString>(&decoded)) {
        FUZZ_CHECK(!problem->isEmpty());
        return 0;
    }
    const Catalog& catalog = std::get<Catalog>(decoded);
    // The encoded text is QJsonDocument's, so decoding it again may take the other decoder than the
    // input did; both must agree on what the catalog is.
    const QByteArray encoded = catalog.encode();
    const auto again = Catalog::decode(encoded);
    FUZZ_CHECK(std::holds_alternative<Catalog>(again));
    FUZZ_CHECK(std::get<Catalog>(again) == catalog);
    FUZZ_CHECK(std::get<Catalog>(again).encode() == encoded);

    // The derived lists agree with each other.
    FUZZ_CHECK(catalog.byKey().size() <= catalog.allLocations().size());
    for (const auto& location : catalog.allLocations())
        FUZZ_CHECK(catalog.location(location.site.key).has_value());
    catalog.search(QString::fromUtf8(json.left(16)), 10);
    catalog.nearest(45, -93, 5);
    return 0;
}
