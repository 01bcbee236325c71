#!/usr/bin/env bash
# A journey played in a real window under Xvfb against a separately started korvex-server, as a player on one
# machine reaches a server on another. Usage: journey-server.sh KORVEX_SERVER KORVEX_DRIVE JOURNEY OUT_DIR
# (run under xvfb-run).
set -uo pipefail
server=$1
drive=$2
journey=$3
out=$4
home=$(mktemp -d)
mkdir -p "$out"
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT

"$server" --listen 127.0.0.1:0 --home "$home" > "$out/server.log" 2>&1 &
pid=$!
gateway=
for _ in $(seq 1 120); do
  gateway=$(grep -o 'http://[^ ]*/gateway/' "$out/server.log" | head -1)
  [ -n "$gateway" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$gateway" ]; then
  echo "journey-server: korvex-server did not say its gateway" >&2
  cat "$out/server.log" >&2
  exit 1
fi
"$drive" run "$journey" --window --gateway "$gateway" --out "$out" --size 1280x720
code=$?
kill -0 "$pid" 2>/dev/null || { echo "journey-server: korvex-server ended during the journey" >&2; code=1; }
exit $code
