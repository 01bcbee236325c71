#!/usr/bin/env bash
# The game in a real window under Xvfb, pressed by real mouse clicks from xdotool: a first start confirms the
# content download and continues to the title. Usage: real-clicks.sh KORVEX OUT_DIR (run under xvfb-run).
set -uo pipefail
game=$1
out=$2
home=$(mktemp -d)
mkdir -p "$out"
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT

"$game" --home "$home" --size 1280x720 > "$out/game.log" 2>&1 &
pid=$!

fail() {
  echo "real-clicks: $1" >&2
  import -window root "$out/failed.png" 2>/dev/null
  exit 1
}

# Whether the screen's pixel at X,Y is the main buttons' amber.
is_amber() {
  local rgb
  rgb=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1)
  [ -n "$rgb" ] || return 1
  local r=$((16#${rgb:1:2})) g=$((16#${rgb:3:2})) b=$((16#${rgb:5:2}))
  [ "$r" -gt 220 ] && [ "$g" -gt 140 ] && [ "$g" -lt 200 ] && [ "$b" -lt 120 ]
}

# Waits until a screen has drawn its main button at X,Y.
wait_for_button() {
  for _ in $(seq 1 240); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the $3"
    is_amber "$1" "$2" && return 0
    sleep 0.5
  done
  fail "no $3 after two minutes"
}

# Clicks at X,Y until the command after them succeeds: a busy machine can draw a popup's button a little before the
# popup takes input, and a click that lands then is lost as it would be for a player, who clicks again.
click_until() {
  local x=$1 y=$2
  shift 2
  for _ in $(seq 1 12); do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    for _ in $(seq 1 20); do
      "$@" && return 0
      sleep 0.5
    done
  done
  return 1
}

download_started() { [ -n "$(ls -A "$home/AssetCache/bundles" 2>/dev/null)" ]; }
continue_gone() { ! is_amber 640 600; }

window=$(timeout 60 xdotool search --sync --name '^Korvex$' | head -1)
[ -n "$window" ] || fail "no window named Korvex"

wait_for_button 762 444 "download prompt"
import -window root "$out/1-download-prompt.png"
click_until 762 444 download_started || fail "the clicks on Confirm started no download"

wait_for_button 640 600 "Continue button"
import -window root "$out/2-continue.png"
# The title follows: its button has gone from where Continue was.
click_until 640 600 continue_gone || fail "the clicks on Continue did not leave the page"
sleep 3
import -window root "$out/3-title.png"
echo "real-clicks: the download prompt and the Continue button were pressed by real clicks"
