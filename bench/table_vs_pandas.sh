#!/usr/bin/env bash
# Times the table benchmark and pandas on the same generated CSV and reports wall time and
# peak memory of each. Usage: bench/table_vs_pandas.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d /tmp/tarvex_table_vs_pandas_XXXXXX)
trap 'rm -rf "$folder"' EXIT
export TARVEX_TABLE_BENCH_CSV="$folder/survey.csv"

# Generate the file first, so that neither timed run includes writing it.
TARVEX_TABLE_BENCH_ROWS=${TARVEX_TABLE_BENCH_ROWS:-} "$build/bench/table_bench" \
  --benchmark_filter=none >/dev/null 2>&1
ls -l "$TARVEX_TABLE_BENCH_CSV"

for filter in LoadAndStatistics LoadStatisticsAndMedians; do
  /usr/bin/time -v "$build/bench/table_bench" --benchmark_filter="^$filter/" 2>"$folder/time.txt" |
    grep -E "^$filter"
  grep -E "Maximum resident|Elapsed" "$folder/time.txt"
done
/usr/bin/time -v /usr/bin/python3 "$here/table_pandas.py" "$TARVEX_TABLE_BENCH_CSV" 2>"$folder/time.txt"
grep -E "Maximum resident|Elapsed" "$folder/time.txt"
