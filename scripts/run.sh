#!/usr/bin/env bash
# Installs what the project needs, builds it, and starts the grid browser on the samples
# copied beside the built program (the folder browsed, its first grid shown).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the two programs and what they link: the tests and benchmarks are scripts/test.sh's.
TARGETS="tarvex colvane" scripts/build.sh
exec build/src/app/tarvex "$PWD/build/src/app/samples"
