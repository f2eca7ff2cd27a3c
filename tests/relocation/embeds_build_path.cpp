// The control for the build-path scan: a program that does hold the build folder's path in its data.
#include <cstdio>

int main()
{
    std::puts(NIGHTCAST_BUILD_PATH);
    return 0;
}
