#!/usr/bin/env bash
# Loads generated CSV tables of 20 numeric columns (200,000 to 8,000,000 rows) with their
# column statistics and medians, and reads the same files with pandas (and with polars and
# DuckDB where their Python modules, or their Node packages through NODE_PATH, are installed;
# never part of the build or the install script: scripts/install-bench-peers.sh brings
# both), reporting wall time, peak memory and the ratio of ours to each peer from the same
# run. The machine's load is printed first: the ratios hold only on a machine that runs
# nothing else.
# Usage: bench/table_vs_pandas.sh [build folder, default build] [row counts]
set -euo pipefail
build=${1:-build}
row_counts=${2:-200000 1000000 2000000 4000000 8000000}
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d /tmp/tarvex_table_vs_pandas_XXXXXX)
trap 'rm -rf "$folder"' EXIT

# Wall seconds and peak MB of one command, as "seconds peak".
measure() {
  /usr/bin/time -f "%e %M" "$@" 2>"$folder/time.txt" >"$folder/out.txt" || true
  tail -1 "$folder/time.txt" | awk '{ printf "%s %d\n", $1, $2 / 1024 }'
}
ratio() { echo "scale=2; $1 / $2" | bc; }

# A peer runs as "command script"; polars and DuckDB through Python where its module is
# installed, else through Node where NODE_PATH reaches its package.
# Peers installed by scripts/install-bench-peers.sh.
if [ -z "${NODE_PATH:-}" ] && [ -d "$here/../.bench-peers/node_modules" ]; then
  export NODE_PATH="$here/../.bench-peers/node_modules"
fi
declare -A peer_command=([pandas]="/usr/bin/python3 $here/table_pandas.py")
peers=(pandas)
add_peer() {  # name, Python module, Node package
  if /usr/bin/python3 -c "import $2" 2>/dev/null; then
    peer_command[$1]="/usr/bin/python3 $here/table_$1.py"
  elif command -v node >/dev/null && node -e "require('$3')" 2>/dev/null; then
    peer_command[$1]="node $here/table_$1.mjs"
  else
    echo "$1: neither the Python module $2 nor the Node package $3 is installed, skipped"
    return
  fi
  peers+=("$1")
}
add_peer polars polars nodejs-polars
add_peer duckdb duckdb @duckdb/node-api

echo "load: $(uptime)"
echo "rows | file MB | ours s | ours peak MB | peak / file | peer s (ratio ours/peer) ..."
for rows in $row_counts; do
  export TARVEX_TABLE_BENCH_CSV="$folder/survey_$rows.csv"
  # Generated first, so that no timed run includes writing it.
  TARVEX_TABLE_BENCH_ROWS=$rows "$build/bench/table_bench" --benchmark_filter=none >/dev/null 2>&1
  mb=$(( $(stat -c %s "$TARVEX_TABLE_BENCH_CSV") / 1048576 ))
  read -r ours ours_peak < <(measure "$build/bench/table_bench" \
    --benchmark_filter='^LoadStatisticsAndMedians/')
  line="$rows | $mb | $ours | $ours_peak | $(ratio "$ours_peak" "$mb")"
  for peer in "${peers[@]}"; do
    # shellcheck disable=SC2086  # the command is words on purpose
    read -r seconds peak < <(measure ${peer_command[$peer]} "$TARVEX_TABLE_BENCH_CSV")
    line="$line | $peer $seconds s, $peak MB ($(ratio "$ours" "$seconds"))"
  done
  echo "$line"
  rm -f "$TARVEX_TABLE_BENCH_CSV"
done
echo "(whole processes; ours loads, figures every column and selects its median)"
