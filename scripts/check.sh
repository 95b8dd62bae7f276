#!/usr/bin/env bash
# The everyday check: builds the program and its tests in build-test/ and runs the unit
# and integration tests, headless, in parallel (about ten seconds after the build).
# The end-to-end, leak and soak tests, the sanitizer build, the fuzz targets and the
# package check are left to scripts/test.sh, which runs everything.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSRX_BUILD_BENCH=OFF >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)" -LE "e2e|leak|soak")
