// Loads the bundled catalog the way the application does and prints how many sites it holds. Built
// without the build tree's data folder, so it sees only the bundles laid out around its own executable.
#include "NightcastKit/Catalog.h"

#include <cstdio>

int main()
{
    std::printf("%lld\n", static_cast<long long>(NightcastKit::Catalog::bundled().allLocations().size()));
    return 0;
}
