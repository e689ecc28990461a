#!/usr/bin/env bash
# Configures the build folder `build` with the given options. A new build
# folder gets clang where it is installed: with the precompiled headers it
# compiles this project in a fraction of g++'s time, since it reads only the
# declarations a file uses where g++ loads the whole header image. A folder
# configured before keeps the compiler it has.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=()
if [ ! -f build/CMakeCache.txt ] && command -v clang++ > /dev/null; then
  compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B build "${compiler[@]}" "$@"
