#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: the unit and
# integration tests headless, the end-to-end tests on a virtual X display under each
# window manager and in a Wayland session, the leak and memory-soak checks, the same
# tests built with the sanitizers, a short run of each fuzz target (built with clang),
# and the desktop-integration check.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The build from scratch and the unit and integration tests; then the tests that drive
# whole programs, one at a time, in the same build.
rm -rf build-test
scripts/check.sh
(cd build-test && ctest --output-on-failure -L "e2e|leak|soak")

scripts/sanitizer-tests.sh
scripts/fuzz.sh
scripts/package-check.sh
