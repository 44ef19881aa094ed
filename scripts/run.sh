#!/usr/bin/env bash
# Installs what the project needs, builds it, and starts the program on the bundled samples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/tarvex "$PWD/samples"
