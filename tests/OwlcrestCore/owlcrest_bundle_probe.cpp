// Usage: owlcrest-bundle-probe NAME FOLDER...
// Requires the bundle NAME in the given folders; prints its path when found.
#include "OwlcrestLib/OwlcrestCore/Bundle.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QStringList places;
    for (int i = 2; i < argc; ++i)
        places << QString::fromLocal8Bit(argv[i]);
    const auto bundle = OwlcrestCore::Bundle::require(QString::fromLocal8Bit(argv[1]), places);
    std::printf("%s\n", qPrintable(bundle.path()));
    return 0;
}
