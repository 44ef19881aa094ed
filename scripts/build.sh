#!/usr/bin/env bash
# Configures and builds into build/ (or BUILD_DIR), Release with debug info unless BUILD_TYPE:
# everything, or only the targets TARGETS names (blank-separated) and what they need. Extra
# arguments go to the configure step, e.g. -DTARVEX_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
# ccache keeps a rebuild in another clone or work tree of the same sources cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@"
targets=()
for target in ${TARGETS:-}; do
  targets+=(--target "$target")
done
# JOBS caps the compile jobs, for builds that share the machine with others.
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
