// Version files and version comparison on any bytes.
#include "OwlcrestLib/OwlcrestCore/UpdateCheck.h"
#include "OwlcrestLib/OwlcrestCore/VersionNumber.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace OwlcrestCore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = NightcastFuzz::bytes(data, size);
    // Parsed before takeLine and takeByte, which eat the input from the front.
    const auto published = UpdateCheck::parse(input);
    if (published) {
        FUZZ_CHECK(input.size() <= UpdateCheck::maximumFileSize);
        FUZZ_CHECK(published->number.components().has_value());
        FUZZ_CHECK(published->number.build >= 0);
    }

    // Two versions from the first two lines: comparison is a strict order wherever both have numbers.
    const QString first = QString::fromUtf8(NightcastFuzz::takeLine(input));
    const QString second = QString::fromUtf8(NightcastFuzz::takeLine(input));
    // Builds run from 0 to 255, and a missing byte counts as 0. The input "1.2\n1.3\n\x05" gives
    // 1.2 build 5 and 1.3 build 0.
    const VersionNumber a{first, qint64(NightcastFuzz::takeByte(input))};
    const VersionNumber b{second, qint64(NightcastFuzz::takeByte(input))};
    FUZZ_CHECK(!(a.isNewer(b) && b.isNewer(a)));
    FUZZ_CHECK(!a.isNewer(a));
    // A version without readable components is neither newer nor older than another, whatever the
    // builds say.
    if (!a.components() || !b.components())
        FUZZ_CHECK(!a.isNewer(b) && !b.isNewer(a));
    // The results from here on are not checked: these calls only have to return.
    parseInteger(first);
    if (published) {
        const auto result = UpdateCheck::evaluate(a, *published, OwlcrestSite::App::nightcastMonitor);
        Q_UNUSED(result);
    }
    return 0;
}
