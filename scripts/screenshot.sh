#!/usr/bin/env bash
# Takes a screenshot of the program as a user sees it, under Xvfb with a
# small window manager: scripts/screenshot.sh <out.png> [seconds] [program args...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: screenshot.sh out.png [seconds] [args...]}
wait_s=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
DISPLAY=$display ${VANTREL_BUILD:-./build}/Vantrel2008 "$@" >/dev/null 2>&1 &
app=$!
sleep "$wait_s"
DISPLAY=$display import -window root "$out"
