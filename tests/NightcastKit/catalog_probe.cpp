// Loads the bundled catalog the way the application does and prints how many sites it holds; with
// "--quit", starts reading it as the programs do and ends at once, as a second launch that hands over does,
// and prints whether the read was still running once the application object had gone.
#include "NightcastKit/catalog/Catalog.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--quit") == 0) {
        NightcastKit::Catalog::prefetchBundled();
        {
            const QCoreApplication app(argc, argv);
        }
        std::printf("%d\n", NightcastKit::Catalog::isPrefetching() ? 1 : 0);
        return 0;
    }
    std::printf("%lld\n", static_cast<long long>(NightcastKit::Catalog::bundled().allLocations().size()));
    return 0;
}
