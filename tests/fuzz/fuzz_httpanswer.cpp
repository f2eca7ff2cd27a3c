// The HTTPS transport's answer reader on any bytes, delivered in any pieces. The first byte says whether
// the stream ends by a close (bit 0) and how many cut points follow (bits 1-4), each two bytes (little
// endian, taken modulo the stream's length); the rest is what the server sends. However the bytes are cut,
// the reader must come to the same result as when they arrive at once, within its bounds.
#include "NightcastKit/network/HttpAnswerReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <vector>

using NightcastKit::HttpAnswerReader;
using NightcastKit::HttpFailure;

namespace {

// Small enough that bodies past it are common; below the size the expansion check starts at, whose
// verdict depends on how much arrived when, by design.
constexpr qint64 maxBody = 256 * 1024;
static_assert(maxBody < HttpAnswerReader::expansionCheckedFrom);

HttpAnswerReader readInPieces(const QByteArray& stream, const std::vector<qsizetype>& cuts, bool endsByClose)
{
    HttpAnswerReader reader(maxBody);
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.read(stream.mid(from, cut - from));
        from = cut;
    }
    reader.read(stream.mid(from));
    if (endsByClose)
        reader.endOfStream();
    return reader;
}

void checkBounds(const HttpAnswerReader& reader)
{
    using Result = HttpAnswerReader::Result;
    FUZZ_CHECK(reader.body().size() <= maxBody);
    FUZZ_CHECK((reader.result() == Result::failed) == (reader.failure() != HttpFailure::none));
    if (reader.result() == Result::failed || reader.result() == Result::tooLarge)
        FUZZ_CHECK(reader.body().isEmpty());
    if (reader.result() == Result::tooLarge || reader.result() == Result::redirect)
        FUZZ_CHECK(reader.hasHead() && reader.status());
    if (reader.result() == Result::redirect)
        FUZZ_CHECK(!reader.location().isEmpty() && *reader.status() >= 300 && *reader.status() < 400);
    if (reader.status())
        FUZZ_CHECK(*reader.status() >= 100 && *reader.status() <= 999);
    if (reader.result() == Result::answered)
        FUZZ_CHECK(reader.hasHead());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = NightcastFuzz::bytes(data, size);
    const std::uint8_t flags = NightcastFuzz::takeByte(input);
    const bool endsByClose = flags & 1;
    std::vector<std::uint16_t> points;
    for (int i = 0; i < (flags >> 1 & 0x0f); ++i) {
        const std::uint8_t low = NightcastFuzz::takeByte(input);
        points.push_back(std::uint16_t(low | NightcastFuzz::takeByte(input) << 8));
    }
    const QByteArray& stream = input;
    std::vector<qsizetype> cuts;
    for (const std::uint16_t point : points)
        cuts.push_back(stream.isEmpty() ? 0 : qsizetype(point) % stream.size());
    std::sort(cuts.begin(), cuts.end());

    const HttpAnswerReader whole = readInPieces(stream, {}, endsByClose);
    const HttpAnswerReader pieces = readInPieces(stream, cuts, endsByClose);
    checkBounds(whole);
    checkBounds(pieces);
    FUZZ_CHECK(whole.result() == pieces.result());
    FUZZ_CHECK(whole.failure() == pieces.failure());
    FUZZ_CHECK(whole.hasHead() == pieces.hasHead());
    FUZZ_CHECK(whole.status() == pieces.status());
    FUZZ_CHECK(whole.body() == pieces.body());
    FUZZ_CHECK(whole.location() == pieces.location());
    if (whole.hasHead())
        FUZZ_CHECK(whole.header("Content-Type") == pieces.header("Content-Type"));
    return 0;
}
