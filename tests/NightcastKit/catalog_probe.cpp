// Loads the bundled catalog the way the application does and prints how many sites it holds.
#include "NightcastKit/catalog/Catalog.h"

#include <cstdio>

int main()
{
    std::printf("%lld\n", static_cast<long long>(NightcastKit::Catalog::bundled().allLocations().size()));
    return 0;
}
