#!/usr/bin/env bash
# Installs what is missing, builds (the benchmarks too), and runs every test
# headless, then says how long the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_start=$SECONDS
bash scripts/configure.sh
cmake --build build -j"$(nproc)"
# The benchmarks are compiled, never run here.
cmake --build build --target bench -j"$(nproc)"
build_seconds=$((SECONDS - build_start))
cd build
test_start=$SECONDS
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
test_seconds=$((SECONDS - test_start))
printf 'Build: %dm %02ds; tests: %dm %02ds.\n' $((build_seconds / 60)) $((build_seconds % 60)) \
       $((test_seconds / 60)) $((test_seconds % 60))
exit $status
