// Runs every file under the given folders through the harness once: the seed corpora as a plain test,
// for compilers without libFuzzer.
#define NIGHTCAST_FUZZ_REPLAY_MAIN
#include "tests/fuzz/FuzzSupport.h"

#include <QDirIterator>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    NightcastFuzz::ensureApplication();
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray input = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                   std::size_t(input.size()));
            ++files;
        }
    }
    std::printf("%d inputs replayed\n", files);
    // A corpus that went missing must not pass as a clean run.
    return files > 0 ? 0 : 1;
}
