// The recents list rules on any stored text.
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/Recents.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace NightcastKit;

namespace {

// Decoded on the first call only and kept for the process, so later inputs skip the JSON. std::get
// throws if decode() gives its other alternative.
const Catalog& smallCatalog()
{
    static const Catalog catalog = std::get<Catalog>(Catalog::decode(R"({"generated":"fuzz","countries":[
        {"name":"Canada","units":"metric","regions":[{"name":"Alberta","slug":"alberta","sites":[
            {"key":"Calgary","name":"Calgary","lat":51.05,"lon":-114.07},{"key":"Banff","name":"Banff"}]}]}]})"));
    return catalog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = NightcastFuzz::bytes(data, size);
    const QString key = QString::fromUtf8(NightcastFuzz::takeLine(input));
    const QString stored = QString::fromUtf8(input);

    const QStringList keys = Recents::keys(stored);
    // Compares with the parsed keys and not with the stored text, which need not be a list at all.
    FUZZ_CHECK(Recents::keys(Recents::json(keys)) == keys);

    const QStringList added = Recents::adding(key, keys);
    FUZZ_CHECK(!added.isEmpty() && added.first() == key);
    FUZZ_CHECK(added.size() <= Recents::maxCount);
    // Exactly one, also when the key was in the list before: adding must not leave a duplicate.
    FUZZ_CHECK(added.count(key) == 1);

    const QStringList removed = Recents::removing(key, keys);
    FUZZ_CHECK(!removed.contains(key));
    // The count is 0 for a key that was not there, and the size must then stay as it was.
    FUZZ_CHECK(removed.size() == keys.size() - keys.count(key));

    const QList<SiteLocation> locations = Recents::locations(stored, smallCatalog());
    FUZZ_CHECK(locations.size() <= keys.size());
    return 0;
}
