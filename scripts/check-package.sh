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

# What a default install brings: GeoClue's stack (ModemManager, wpa_supplicant, Avahi) is only suggested,
# and what the programs use when it is there (Qt's own translations, the Wayland platform) is recommended.
names() { printf '%s\n' "$@" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$' | sort -u; }
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
suggests=$(dpkg-deb -f "$deb" Suggests)
for wanted in qt6-translations-l10n qt6-wayland; do
  names "$recommends" | grep -qx "$wanted" || { echo "check-package: $wanted is not recommended" >&2; exit 1; }
done
names "$suggests" | grep -qx geoclue-2.0 || { echo "check-package: GeoClue is not suggested" >&2; exit 1; }
# Everything apt installs by default for the package, as far as this machine's package lists know it.
closure=$(apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
  $(names "$depends" "$recommends") 2>/dev/null | grep -v '^ ' | sort -u)
names "$depends" | grep -qxF -f - <(printf '%s\n' "$closure") ||
  { echo "check-package: apt knows none of the dependencies; run apt-get update" >&2; exit 1; }
pulled=$(printf '%s\n' "$closure" | grep -xE 'geoclue-2.0|modemmanager|wpasupplicant|avahi-daemon' || true)
[ -z "$pulled" ] || { echo "check-package: a default install pulls in:" $pulled >&2; exit 1; }
echo "check-package: GeoClue and its services are not among the $(printf "%s\n" "$closure" | wc -l) names a default install may bring"

# The launchers and the metainfo as installed: valid, each program they start in the package, every
# text translated into each language the package has translations for, the launcher's actions there.
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml
actions=$(python3 - "$root" <<'PYTHON'
import configparser, pathlib, re, shlex, sys
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
faults = []
# English is the texts' own language; its file holds only plural forms.
languages = sorted(re.sub(r"^nightcast_|\.qm$", "", p.name) for p in root.glob("usr/share/*/translations/nightcast_*.qm"))
languages = [language for language in languages if language != "en"]
if not languages:
    faults.append("the package holds no translations")
programs = {p.name for p in (root / "usr/bin").iterdir()}
launchers = {}
for path in sorted((root / "usr/share/applications").glob("*.desktop")):
    entry = configparser.RawConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    launchers[path.name] = entry
    main = entry["Desktop Entry"]
    # Without TryExec, an entry copied elsewhere (a login entry, a pinned launcher) outlives the program.
    if main.get("TryExec") not in programs:
        faults.append(f"{path.name}: TryExec {main.get('TryExec')!r} is not a packaged program")
    for group in entry.sections():
        exec_line = entry[group].get("Exec")
        if exec_line and shlex.split(exec_line)[0] not in programs:
            faults.append(f"{path.name} [{group}]: Exec starts {exec_line!r}, not a packaged program")
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            if key in entry[group]:
                for language in languages:
                    if not entry[group].get(f"{key}[{language}]"):
                        faults.append(f"{path.name} [{group}]: {key} has no {language} translation")
    actions = [a for a in main.get("Actions", "").split(";") if a]
    for action in actions:
        if f"Desktop Action {action}" not in entry:
            faults.append(f"{path.name}: action {action} has no group")
        else:
            print("ACTION", entry[f"Desktop Action {action}"]["Exec"])
app = launchers.get("com.larkspur.NightcastMonitor.desktop")
names = {app[s]["Name"] for s in app.sections() if s.startswith("Desktop Action ")} if app else set()
for wanted in ("New Window", "New Overview Window"):
    if wanted not in names:
        faults.append(f"the application's launcher has no {wanted} action")

for path in sorted((root / "usr/share/metainfo").glob("*.metainfo.xml")):
    component = ET.parse(path).getroot()
    for launchable in component.iter("launchable"):
        if launchable.get("type") == "desktop-id" and launchable.text not in launchers:
            faults.append(f"{path.name}: launchable {launchable.text} is not a packaged launcher")
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    # Each English element is followed by its translations: a parent holds as many of each.
    def check(parent):
        children = [c for c in parent if isinstance(c.tag, str)]
        for tag in ("name", "summary", "caption", "keyword", "p", "li"):
            english = [c for c in children if c.tag == tag and c.get(lang) is None]
            for language in languages:
                translated = [c for c in children if c.tag == tag and c.get(lang) == language]
                if len(translated) != len(english):
                    faults.append(f"{path.name}: {len(english)} <{tag}> in <{parent.tag}>, "
                                  f"{len(translated)} in {language}")
        for child in children:
            check(child)
    check(component)

for fault in faults:
    print(f"check-package: {fault}", file=sys.stderr)
sys.exit(1 if faults else 0)
PYTHON
)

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

# Each launcher action's command line is one the program takes: with --help after it, it answers.
while read -r _ command; do
  [ -n "$command" ] || continue
  read -r -a words <<<"$command"
  run "$root/usr/bin/${words[0]}" "${words[@]:1}" --help >/dev/null ||
    { echo "check-package: the launcher action '$command' is not a command line the program takes" >&2; exit 1; }
done <<<"$actions"
echo "check-package: the launchers, their actions and translations are in place"

# The man pages name only pages the package installs, and FILES names every folder the programs wrote
# under the cache home in the runs above (the font cache is not theirs).
written=$(cd "$work/cache" && find . -mindepth 1 -type d -links 2 | sed 's|^\./||' | grep -v '^fontconfig' || true)
[ -n "$written" ] || { echo "check-package: the runs above stored no chart" >&2; exit 1; }
for page in "$root"/usr/share/man/man1/*.1.gz; do
  text=$(MANWIDTH=1000 LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null)
  for named in $(printf '%s\n' "$text" | sed -n '/^SEE ALSO/,/^[A-Z]/p' | grep -oE '[a-z0-9.-]+\(1\)' | sed 's/(1)//'); do
    [ -f "$root/usr/share/man/man1/$named.1.gz" ] ||
      { echo "check-package: $(basename "$page") refers to $named(1), which is not installed" >&2; exit 1; }
  done
  for folder in $written; do
    printf '%s\n' "$text" | grep -qF "\$XDG_CACHE_HOME/$folder" ||
      { echo "check-package: $(basename "$page") does not name \$XDG_CACHE_HOME/$folder under FILES" >&2; exit 1; }
  done
done
echo "check-package: the man pages name what is installed and written:" $written

echo "check-package: $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "check-package: Depends: $(dpkg-deb -f "$deb" Depends)"
echo "check-package: Recommends: $recommends; Suggests: $suggests"
echo "check-package: took $(( $(date +%s) - started )) s"
