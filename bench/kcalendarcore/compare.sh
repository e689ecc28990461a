#!/bin/sh
# The prediction frame against KCalendarCore, pair by pair in one run: for
# each size and window, the frame's benchmark (medians of 5) and then the
# library's (medians of 5), after the frame's dates of the sample were
# checked against the library's.
#
#   bench/kcalendarcore/compare.sh [build folder]     (after: ninja -C build bench)
set -eu
build=${1:-build}
library="$build/bench/kcalendarcore/KCalendarCoreBench"
frame="$build/bench/PredictionFrameBench"
[ -x "$frame" ] || frame="$build/PredictionFrameBench"
dates=$(mktemp -d)
trap 'rm -rf "$dates"' EXIT
"$library" --repetitions 1 --dates "$dates" > /dev/null
for events in 100 1000 10000; do
  for window in 0 1 2; do
    VANTREL_KCAL_DATES="$dates" "$frame" --benchmark_filter="^BM_Frame(InRefresh|Refresh)?/$events/$window/" \
      --benchmark_format=console 2>&1 | grep -E "_median|ERROR|error" || true
    "$library" --events "$events" --window "$window" --repetitions 5
  done
done
