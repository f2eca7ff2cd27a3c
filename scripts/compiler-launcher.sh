# Sourced by the build scripts: when ccache is installed, the array compiler_launcher holds the CMake
# settings that compile through it (NIGHTCAST_CCACHE=0 leaves it out); otherwise it is empty. A folder
# configured once keeps the launcher it was configured with only if every configure names it, so each
# script passes these settings every time.
compiler_launcher=()
if [ "${NIGHTCAST_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
else
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
fi
