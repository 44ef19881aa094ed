#!/usr/bin/env bash
# Installs what the project needs, builds it once with the address and undefined-behaviour
# sanitizers, and runs every test in that build: the unit suites and the fuzz entry points
# over their regression corpora. Any sanitizer report fails its test, so it fails this
# script. The build goes to build-sanitize/, so that scripts/run.sh keeps its optimised
# build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Set before the build too: test discovery runs each test program once while building.
# Leaks are checked; only the system libraries' own, listed in tests/sanitizer/lsan.supp, are
# let through.
# No strict_string_checks: it flags libxkbcommon's bounded copies of unterminated strings
# when a test opens an X display.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}

# -O1 and line tables are all the reports need (the sanitizers' own advice), and take about
# three quarters of the compile time of -O2 -g.
BUILD_DIR=build-sanitize scripts/build.sh -DTARVEX_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cd build-sanitize
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
