#!/usr/bin/env bash
# Start-up benchmark: times the application from exec to its window mapped and to its chart on screen,
# beside two minimal Qt programs (a QLabel showing the chart from disk; a QNetworkAccessManager download of
# the same chart from the same local TLS server, shown in a QLabel), all under Xvfb and openbox against the
# local chart server, run interleaved round by round. Prints medians, ratios to the references and peak RSS,
# and each ratio the start-up aims at beside its target.
#
#   bash scripts/bench-startup.sh [ROUNDS]     (default 10)
#
# BENCH_STARTUP_CASES="warm snapshot ..." runs only those cases (names as in the `cases` list below).
# BENCH_STARTUP_BEFORE=DIR also runs the application cases of the targets with the nightcast-monitor and
# nightcast-widget in DIR (an earlier build), in the same rounds, and prints them as "before".
#
# It builds what it needs in build/bench-startup (Release). Raw results go to
# build/bench-startup/startup-results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-10}
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/bench-startup.sh [ROUNDS]" >&2
  exit 2
fi

bash scripts/setup.sh

build=build/bench-startup
jobs=$(($(nproc) < 4 ? $(nproc) : 4))
echo "bench-startup: building (Release) in $build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIGHTCAST_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target nightcast-monitor nightcast-widget nightcast-chart-server \
  startup-poller startup-prepare startup-reference-file startup-reference-download >/dev/null

app=$PWD/$build/bin/nightcast-monitor
widget=$PWD/$build/bin/nightcast-widget
tools=$PWD/$build/bench/bin
site=Minneapolis
results=$PWD/$build/startup-results.txt

work=$(mktemp -d /tmp/nightcast-bench-startup.XXXXXX)
background=()
cleanup() {
  local i
  for ((i = ${#background[@]} - 1; i >= 0; i--)); do
    kill "${background[i]}" 2>/dev/null || true
    wait "${background[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits, a bounded number of times, for a command to succeed.
wait_for() {
  local tries=$1
  shift
  for ((; tries > 0; tries--)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
nonempty() { [ -s "$1" ]; }
lines_at_least() { [ "$(wc -l <"$2" 2>/dev/null || echo 0)" -ge "$1" ]; }

# The X server picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
background+=($!)
wait_for 600 nonempty "$work/display" || { echo "bench-startup: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

# openbox now and then quits at once on a new X server: it gets a few tries.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
  openbox --sm-disable 2>>"$work/openbox.log" &
  wm=$!
  if wait_for 600 wm_ready && kill -0 "$wm" 2>/dev/null; then
    background+=("$wm")
    break
  fi
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  [ "$attempt" -lt 3 ] || { echo "bench-startup: openbox did not start" >&2; exit 1; }
done

# The chart server prints its port, then its certificate's path.
start_server() { # out-file [arguments...]
  local out=$1
  shift
  "$PWD/$build/bin/nightcast-chart-server" --port 0 "$@" >"$out" 2>>"$work/server.log" &
  server_pid=$!
}
start_server "$work/server.out" --tls
background+=("$server_pid")
wait_for 600 lines_at_least 2 "$work/server.out" || { echo "bench-startup: chart server did not start" >&2; exit 1; }
port=$(sed -n 1p "$work/server.out")
certificate=$(sed -n 2p "$work/server.out")
export NIGHTCAST_CHART_HOST="127.0.0.1:$port" NIGHTCAST_EXTRA_CA="$certificate"

# A port where nothing listens any more: a chart server that was started and stopped.
start_server "$work/dead.out"
wait_for 600 lines_at_least 1 "$work/dead.out" || { echo "bench-startup: chart server did not start" >&2; exit 1; }
dead_host="127.0.0.1:$(sed -n 1p "$work/dead.out")"
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true

# The application asks for the chart of the current half-hour slot; so do the references.
chart_url() { echo "https://$NIGHTCAST_CHART_HOST/csk/getcsk.php?id=$site&t=$(($(date +%s) / 1800))"; }
curl -sf --cacert "$certificate" -o "$work/chart.png" "$(chart_url)"
chart_size=$(identify -format '%wx%h' "$work/chart.png")
chart_slot() { echo $(($(date +%s) / 1800)); }
slot_at_start=$(chart_slot)
# The server logs every request it answers on standard error.
chart_requests() { grep -c "getcsk.php?id=$site&" "$work/server.log" || true; }

# Every run gets fresh settings, cache and runtime folders.
fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home/config" "$work/home/cache" "$work/home/data" "$work/home/runtime"
  chmod 700 "$work/home/runtime"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache \
    XDG_DATA_HOME=$work/home/data XDG_RUNTIME_DIR=$work/home/runtime
}
poll() { "$tools/startup-poller" --timeout-ms 30000 "$@" 2>>"$work/poller.log" || true; }
on_screen() { poll --chart "$work/chart.png" "$@"; }

offline_state=unknown # then "available" or "missing"; the earlier build always stores charts
run_case() {
  local name=$1 app=$app widget=$widget
  if [[ $name == before:* ]]; then
    app=$BENCH_STARTUP_BEFORE/nightcast-monitor widget=$BENCH_STARTUP_BEFORE/nightcast-widget
  fi
  local record_name=$name
  name=${name#before:}
  record() { echo "$record_name $1" >>"$results"; }
  fresh_home
  case $name in
  warm) "$tools/startup-prepare" --splash-seen && record "$(on_screen -- "$app")" ;;
  splash) record "$(on_screen -- "$app")" ;;
  reference-file) record "$(on_screen -- "$tools/startup-reference-file" "$work/chart.png")" ;;
  reference-download)
    record "$(on_screen -- "$tools/startup-reference-download" "$(chart_url)" "$chart_size")"
    ;;
  restored-*)
    local count=${name#restored-}
    "$tools/startup-prepare" --splash-seen --windows "$count" --site "$site" &&
      record "$(on_screen --windows "$count" -- "$app")"
    ;;
  offline)
    [ "$offline_state" != missing ] || [ "$app" != "$PWD/$build/bin/nightcast-monitor" ] || return 0
    "$tools/startup-prepare" --splash-seen
    # Once online to store the chart, closed as a user closes it; then again with the server gone.
    on_screen --close -- "$app" >/dev/null
    if [ -z "$(find "$XDG_CACHE_HOME/nightcast-monitor/charts" -type f 2>/dev/null | head -n1)" ]; then
      [ "$record_name" != offline ] || offline_state=missing
      return 0
    fi
    [ "$record_name" != offline ] || offline_state=available
    record "$(NIGHTCAST_CHART_HOST=$dead_host on_screen -- "$app")"
    ;;
  snapshot)
    record "$(env -u QT_QPA_PLATFORM "$tools/startup-poller" --until-exit --timeout-ms 30000 -- \
      "$widget" --snapshot "$work/snapshot.png" --site "$site" --no-key 2>>"$work/poller.log" || true)"
    ;;
  requests)
    # The application and a widget process on one site at once, then three restarts of the application,
    # within one half-hour slot: how many chart requests reach the server.
    local before
    before=$(chart_requests)
    "$tools/startup-prepare" --splash-seen
    env -u QT_QPA_PLATFORM "$widget" --snapshot "$work/requests.png" --site "$site" --no-key \
      >/dev/null 2>>"$work/poller.log" &
    local snapshot=$!
    on_screen --close -- "$app" >/dev/null
    wait "$snapshot" || true
    for _ in 1 2 3; do on_screen --close -- "$app" >/dev/null; done
    [ "$(chart_slot)" = "$slot_at_start" ] || return 0
    record "status=ok count=$(($(chart_requests) - before))"
    ;;
  curl-imagemagick)
    local size
    size=$(identify -format '%wx%h' "$work/snapshot.png" 2>/dev/null || echo 1528x764)
    record "$(poll --until-exit -- sh -c \
      'curl -sf --cacert "$1" -o "$2" "$3" && convert -size "$4" xc:"#101418" \( "$2" -resize "$4" \) -gravity center -composite "$5"' \
      sh "$certificate" "$work/curl.png" "$(chart_url)" "$size" "$work/composed.png")"
    ;;
  esac
}

cases=(warm reference-file reference-download splash restored-1 restored-4 restored-16 offline
  snapshot curl-imagemagick requests)
if [ -n "${BENCH_STARTUP_CASES:-}" ]; then
  read -r -a cases <<<"$BENCH_STARTUP_CASES"
fi
if [ -n "${BENCH_STARTUP_BEFORE:-}" ]; then
  BENCH_STARTUP_BEFORE=$(realpath "$BENCH_STARTUP_BEFORE")
  cases+=(before:warm before:restored-1 before:restored-16 before:offline before:requests)
fi
load_before=$(cat /proc/loadavg)
: >"$results"
echo "bench-startup: $rounds rounds of ${#cases[@]} cases on $DISPLAY (chart $chart_size); load: $load_before"
for ((round = 0; round < rounds; round++)); do
  # Each round starts one case further on, so no case always runs right after the same one.
  for ((i = 0; i < ${#cases[@]}; i++)); do
    run_case "${cases[(i + round) % ${#cases[@]}]}"
  done
  printf '.'
done
echo

load_after=$(cat /proc/loadavg)

python3 - "$results" "$rounds" "$offline_state" "$load_before" "$load_after" "$(nproc)" <<'EOF'
import statistics
import sys

path, rounds, offline, load_before, load_after, cpus = sys.argv[1:]
runs = {}
for line in open(path):
    name, *fields = line.split()
    values = dict(field.split("=", 1) for field in fields if "=" in field)
    runs.setdefault(name, []).append(values)

def median(name, key):
    values = [float(v[key]) for v in runs.get(name, []) if v.get("status") == "ok" and v.get(key) not in (None, "none")]
    return (statistics.median(values), len(values)) if values else (None, 0)

def ms(value):
    return "—" if value is None else f"{value:.0f}"

def ratio(a, b):
    return "—" if a is None or not b else f"{a / b:.2f}×"

def mib(name):
    value, _ = median(name, "rss_kib")
    return None if value is None else value / 1024

print(f"\nload before: {load_before}\nload after:  {load_after}\nCPUs: {cpus}, rounds: {rounds}")
print("n = runs that finished; times are medians in ms after exec; RSS is the median peak.\n")

mapped_file, _ = median("reference-file", "mapped_ms")
chart_file, _ = median("reference-file", "chart_ms")
chart_download, _ = median("reference-download", "chart_ms")
rss_download = mib("reference-download")
mapped_one, _ = median("restored-1", "mapped_ms")
labels = {
    "reference-file": "QLabel from disk (reference)",
    "reference-download": "QNetworkAccessManager + QLabel (reference)",
    "warm": "warm start",
    "splash": "first start with the splash",
    "restored-1": "1 restored window",
    "restored-4": "4 restored windows (all mapped)",
    "restored-16": "16 restored windows (all mapped)",
    "offline": "offline start with a stored chart",
}
print("| case | n | window mapped | chart on screen | mapped / QLabel | chart / QLabel | chart / download | "
      "restored / 1 | peak RSS MiB | RSS / download |")
print("|---|---|---|---|---|---|---|---|---|---|")
for name, label in labels.items():
    if name not in runs:
        continue
    mapped, n = median(name, "mapped_ms")
    chart, _ = median(name, "chart_ms")
    rss = mib(name)
    restored = ratio(mapped, mapped_one) if name.startswith("restored-") else ""
    print(f"| {label} | {n}/{len(runs.get(name, []))} | {ms(mapped)} | {ms(chart)} | {ratio(mapped, mapped_file)} | "
          f"{ratio(chart, chart_file)} | {ratio(chart, chart_download)} | {restored} | {'—' if rss is None else f'{rss:.1f}'} | {ratio(rss, rss_download)} |")
if offline == "missing":
    print("\noffline start with a stored chart: not available in this build (no chart stored under "
          "$XDG_CACHE_HOME/nightcast-monitor/charts/ after an online run)")

snapshot, n_snapshot = median("snapshot", "exit_ms")
composed, n_composed = median("curl-imagemagick", "exit_ms")
if "snapshot" in runs or "curl-imagemagick" in runs:
    print("\n| one chart into a PNG | n | exec to exit | ratio | peak RSS MiB |")
    print("|---|---|---|---|---|")
for name, label, value, n in (("snapshot", "nightcast-widget --snapshot --no-key", snapshot, n_snapshot),
                              ("curl-imagemagick", "curl + ImageMagick composite (reference)", composed, n_composed)):
    if name not in runs:
        continue
    rss = mib(name)
    print(f"| {label} | {n}/{len(runs.get(name, []))} | {ms(value)} | {ratio(value, composed)} | "
          f"{'—' if rss is None else f'{rss:.1f}'} |")


def cpu(name):
    return median(name, "cpu_ms")[0]

def target_rows(prefix):
    rows = []
    warm_mapped, _ = median(prefix + "warm", "mapped_ms")
    warm_chart, _ = median(prefix + "warm", "chart_ms")
    offline_chart, _ = median(prefix + "offline", "chart_ms")
    rows.append((warm_chart, chart_download))
    rows.append((warm_mapped, mapped_file))
    rows.append((offline_chart, chart_file))
    rows.append((cpu(prefix + "warm"), cpu("reference-download")))
    rows.append((mib(prefix + "warm"), rss_download))
    rows.append((mib(prefix + "restored-16"), mib(prefix + "restored-1")))
    counts = [float(v["count"]) for v in runs.get(prefix + "requests", []) if "count" in v]
    rows.append((max(counts) if counts else None, None))
    return rows

labels_targets = [
    ("first chart, warm start / minimal download + show", 1.2),
    ("window mapped / QLabel from disk", 1.4),
    ("stored chart offline / QLabel from disk", 1.3),
    ("CPU to first chart / minimal download + show", 1.8),
    ("RSS, one window / minimal download + show", 1.3),
    ("16 windows / 1 window, RSS", 1.4),
    ("requests: application and widget process on one site, then 3 restarts, in one half-hour slot (most)", 1),
]
after = target_rows("")
before = target_rows("before:") if any(name.startswith("before:") for name in runs) else None

def shown(row):
    value, reference = row
    if reference is None:
        return "—" if value is None else f"{value:.0f}"
    return ratio(value, reference)

def met(row, target):
    value, reference = row
    if value is None or (reference is not None and not reference):
        return "—"
    return "yes" if (value if reference is None else value / reference) <= target else "no"

print("\n| target | " + ("before | " if before else "") + "now | target | met |")
print("|---|" + ("---|" if before else "") + "---|---|---|")
for i, (label, target) in enumerate(labels_targets):
    first = f"{shown(before[i])} | " if before else ""
    bound = f"{target}" if after[i][1] is None else f"<= {target}×"
    print(f"| {label} | {first}{shown(after[i])} | {bound} | {met(after[i], target)} |")
print("| widget host with 8 widgets / with 1, RSS | not measured by this script | <= 1.25× | — |")
print(f"\nCPU to first chart, median ms: application {ms(cpu('warm'))}, download reference "
      f"{ms(cpu('reference-download'))}" + (f", before {ms(cpu('before:warm'))}" if before else ""))

EOF
