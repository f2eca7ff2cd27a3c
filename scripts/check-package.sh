#!/usr/bin/env bash
# Builds the Debian package, lints it, and runs it the way it is installed: unpacked into a temporary root
# with the build tree's data folder out of the way, so a resource missing from the package cannot be found
# anywhere else. Fails on any lintian error, on the build's absolute path in a packaged program, or when
# an unpacked program cannot do its work.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

build=${NIGHTCAST_PACKAGE_BUILD_DIR:-build/package}
deb=$(NIGHTCAST_PACKAGE_BUILD_DIR="$build" bash scripts/package.sh | tail -n 1)
echo "check-package: built $deb"

echo "check-package: lintian"
lintian --fail-on error --tag-display-limit 0 --info "$deb"

work=$(mktemp -d "${TMPDIR:-/tmp}/nightcast-package.XXXXXX")
data="$build/share"
server=""
cleanup() {
  [ -n "$server" ] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  [ -d "$work/hidden-share" ] && mv "$work/hidden-share" "$data"
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
dpkg-deb -x "$deb" "$root"

# A packaged program must not name the places it was built in; such a path is a lookup of files that
# exist only on the build machine, and makes the build depend on where it ran.
build_dir=$(cd "$build" && pwd)
for program in "$root"/usr/bin/*; do
  for place in "$(pwd)" "$build_dir"; do
    if strings -a "$program" | grep -F -- "$place"; then
      echo "check-package: $program holds the build's path $place" >&2
      exit 1
    fi
  done
done

for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
  lexgrog "$page"
done

# The local chart service is not packaged; it runs from a copy laid out as installed, with its own data.
mkdir -p "$work/server/bin"
cp "$build/bin/nightcast-chart-server" "$work/server/bin/"
cp -r "$data" "$work/server/share"
"$work/server/bin/nightcast-chart-server" --port 0 --tls >"$work/server.out" 2>"$work/server.log" &
server=$!
for _ in $(seq 300); do
  [ "$(wc -l <"$work/server.out")" -ge 2 ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
[ "$(wc -l <"$work/server.out")" -ge 2 ] || { echo "check-package: the chart server did not start" >&2; exit 1; }
port=$(sed -n 1p "$work/server.out")
certificate=$(sed -n 2p "$work/server.out")

# The build tree's resources go out of the way while the unpacked programs run.
mv "$data" "$work/hidden-share"

mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
# The data folders are empty ones of their own, so resources installed on this machine cannot stand in for
# the package's.
mkdir -p "$work/no-data"
run() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_DATA_DIRS="$work/no-data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
    LANG=C.UTF-8 TZ=UTC "$@"
}

version=$(run "$root/usr/bin/nightcast-monitor" --version)
echo "check-package: $version"
case "$version" in
  "Nightcast Monitor "*) ;;
  *) echo "check-package: unexpected version text" >&2; exit 1 ;;
esac

run NIGHTCAST_CHART_HOST="127.0.0.1:$port" NIGHTCAST_EXTRA_CA="$certificate" \
  "$root/usr/bin/nightcast-widget" --snapshot "$work/snapshot.png" --site Minneapolis
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$work/snapshot.png")
[ "$size" = "1528x764" ] || { echo "check-package: snapshot is $size, not 1528x764" >&2; exit 1; }
grep -q "GET /csk/getcsk.php?id=Minneapolis" "$work/server.log" ||
  { cat "$work/server.log" >&2; echo "check-package: no chart was asked for" >&2; exit 1; }
echo "check-package: the unpacked widget rendered a $size chart"

echo "check-package: $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "check-package: Depends: $(dpkg-deb -f "$deb" Depends)"
echo "check-package: took $(( $(date +%s) - started )) s"
