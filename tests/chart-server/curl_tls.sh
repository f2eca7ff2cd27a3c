#!/usr/bin/env bash
# nightcast-chart-server --port 0 --tls from the build tree, asked for a chart by curl --cacert with the
# certificate it printed. Usage: curl_tls.sh <path of nightcast-chart-server>
set -euo pipefail
server=$1
work=$(mktemp -d)
mkfifo "$work/stdout"
"$server" --port 0 --tls >"$work/stdout" 2>"$work/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3<"$work/stdout"
read -r -t 30 port <&3
read -r -t 30 certificate <&3
[ -n "$port" ] && [ -f "$certificate" ] || { echo "no port or certificate"; cat "$work/stderr"; exit 1; }

url="https://127.0.0.1:$port/csk/getcsk.php?id=Minneapolis&t=971540"
curl --silent --show-error --fail --cacert "$certificate" -o "$work/chart.png" \
     --write-out '%{http_code} %{content_type}\n' "$url" >"$work/answer"
read -r status type <"$work/answer"
[ "$status" = 200 ] || { echo "status $status"; exit 1; }
[ "$type" = image/png ] || { echo "content type $type"; exit 1; }
signature=$(head -c 8 "$work/chart.png" | od -An -tx1 | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || { echo "not a PNG: $signature"; exit 1; }

# The certificate also names localhost, and without it the server is not trusted.
curl --silent --show-error --fail --cacert "$certificate" -o /dev/null \
     "https://localhost:$port/csk/getcsk.php?id=Minneapolis&t=971540"
if curl --silent --fail -o /dev/null "$url" 2>/dev/null; then
    echo "the server was trusted without its certificate"
    exit 1
fi
grep -q "GET /csk/getcsk.php?id=Minneapolis&t=971540 200" "$work/stderr" || { echo "request not logged"; exit 1; }
echo "ok: $(wc -c <"$work/chart.png") bytes of PNG from port $port"
