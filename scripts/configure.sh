#!/usr/bin/env bash
# Configures the build folder `build` with the options every command of the
# checkout builds with (warnings as errors, line tables only, assertions
# kept), then the given ones. The run and the test command build in the one
# folder with the same options, so neither compiles again what the other
# built. A new build folder gets clang where it is installed: with the
# precompiled headers it compiles this project in a fraction of g++'s time,
# since it reads only the declarations a file uses where g++ loads the whole
# header image. It also gets Ninja where installed, which starts far fewer
# processes per target than make. A folder configured before keeps the
# compiler and generator it has.
set -euo pipefail
cd "$(dirname "$0")/.."
first=()
if [ ! -f build/CMakeCache.txt ]; then
  if command -v clang++ > /dev/null; then
    first+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  if command -v ninja > /dev/null; then
    first+=(-G Ninja)
  fi
fi
cmake -S . -B build "${first[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON \
  -DVANTREL_LIGHT_DEBUG_INFO=ON -DVANTREL_ASSERTS=ON "$@"
