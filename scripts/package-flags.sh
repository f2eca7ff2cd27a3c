# Sourced by scripts/package.sh and scripts/test.sh: the CMake settings of the package's build (Release,
# Debian's hardening flags, installed under /usr), as the array package_cmake_args. A test build
# configured with them (NIGHTCAST_TEST_AS_PACKAGE=1) compiles every object as the package does, so the
# package can then be made in the same folder: turning the packaged-build option on recompiles only the
# shell library's core, and the rest is only relinked.
# Run from the checkout's root: the flags map that folder to "." in debug information and __FILE__.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Given on the command line, not through the environment, so a configured folder takes them too.
package_cmake_args=(
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=/usr
)
