// The shell's strings-table reader on any text: entries or nothing, never a crash.
#include "OwlcrestLib/OwlcrestCore/Bundle.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(NightcastFuzz::bytes(data, size));
    const QHash<QString, QString> table = OwlcrestCore::parseStringsTable(text);
    // Every entry came out of the text, so there cannot be more of them than quote pairs in it.
    FUZZ_CHECK(table.size() <= text.count(u'"') / 4 + 1);
    return 0;
}
