#!/usr/bin/env bash
# Installs the programs the table benchmark compares against, beside the repository in
# .bench-peers/ (ignored by git), never into the build: polars and DuckDB through their Node
# packages, whose builds for this platform come as packages of their own. pandas comes with
# scripts/install-deps.sh. bench/table_vs_pandas.sh finds .bench-peers/ by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

if ! command -v npm >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nodejs npm
fi

# Pinned: the registry serves these releases' builds for x86-64 Linux; for newer releases npm
# may find no build for this platform.
version=0.25.2
duckdb_version=1.5.6-r.1
case "$(uname -m)" in
  x86_64) platform=nodejs-polars-linux-x64-gnu ;;
  aarch64) platform=nodejs-polars-linux-arm64-gnu ;;
  *) echo "install-bench-peers: no polars build for $(uname -m)" >&2; exit 1 ;;
esac
npm install --prefix .bench-peers -E --no-audit --no-fund \
  "nodejs-polars@$version" "$platform@$version" "@duckdb/node-api@$duckdb_version"
