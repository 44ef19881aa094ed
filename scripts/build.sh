#!/usr/bin/env bash
# Configures and builds everything into build/ (Release with debug info unless BUILD_TYPE).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache keeps a rebuild in another clone or work tree of the same sources cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@"
cmake --build build --parallel "$(nproc)"
