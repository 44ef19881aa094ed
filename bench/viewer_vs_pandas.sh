#!/usr/bin/env bash
# Times, side by side in one run, the table viewer opening a generated survey CSV to the
# first picture of its grid, the library's FileGrid::LoadFile of the same file and pandas'
# read_csv of it, for 2,000,000 and 700,000 rows x 20 columns; each run in a process of its
# own for its peak memory. Repeats every run and reports medians, then the viewer's
# selection statistics over a whole column of the larger grid.
# Usage: bench/viewer_vs_pandas.sh [build folder, default build] [repeats, default 3]
set -euo pipefail
build=${1:-build}
repeats=${2:-3}
folder=$(mktemp -d /tmp/tarvex_viewer_vs_pandas_XXXXXX)
trap 'rm -rf "$folder"' EXIT
export TARVEX_VIEWER_BENCH_FOLDER="$folder"
results="$folder/results.txt"

# Generate the files first, so that no timed run includes writing them.
"$build/bench/viewer_bench" --benchmark_filter=none >/dev/null 2>&1
ls -l "$folder"/*.csv

peak_kb() { grep -E "Maximum resident" "$1" | awk '{print $NF}'; }

for run in $(seq "$repeats"); do
  # Which of the two runs first alternates: on a virtual machine the run that follows a
  # large process's exit can pay for the pages that process gave back.
  order="ViewerLoadToFirstGrab FileGridLoad"
  [ $((run % 2)) -eq 0 ] && order="FileGridLoad ViewerLoadToFirstGrab"
  for rows in 2000000 700000; do
    file="$folder/survey_$rows.csv"
    for name in $order; do
      /usr/bin/time -v "$build/bench/viewer_bench" --benchmark_filter="^$name/$rows/" \
        >"$folder/out.txt" 2>"$folder/time.txt"
      ms=$(grep -E "^$name/$rows/" "$folder/out.txt" | awk '{print $2}')
      echo "$name $rows $ms $(peak_kb "$folder/time.txt")" | tee -a "$results"
    done
    /usr/bin/time -v /usr/bin/python3 - "$file" >"$folder/out.txt" 2>"$folder/time.txt" <<'PY'
import sys, time
import pandas as pd
start = time.perf_counter()
table = pd.read_csv(sys.argv[1])
print(f"{(time.perf_counter() - start) * 1000:.0f} {len(table)}")
PY
    echo "pandas_read_csv $rows $(awk '{print $1}' "$folder/out.txt") $(peak_kb "$folder/time.txt")" \
      >>"$results"
  done
done

/usr/bin/python3 - "$results" "$folder" <<'PY'
import os, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, rows, ms, kb = line.split()
    runs.setdefault((name, int(rows)), []).append((float(ms), int(kb)))
for rows in (2000000, 700000):
    size = os.path.getsize(os.path.join(sys.argv[2], f"survey_{rows}.csv"))
    median = {name: (statistics.median(t for t, _ in v), statistics.median(k for _, k in v))
              for (name, r), v in runs.items() if r == rows}
    print(f"{rows} rows, {size / 1e6:.0f} MB, medians of {len(runs[('FileGridLoad', rows)])} runs:")
    for name, (ms, kb) in sorted(median.items()):
        print(f"  {name:22} {ms:8.0f} ms   peak {kb / 1024:7.0f} MB ({kb * 1024 / size:.2f}x file)")
    viewer = median["ViewerLoadToFirstGrab"][0]
    print(f"  viewer / pandas {viewer / median['pandas_read_csv'][0]:.2f}   "
          f"viewer / FileGrid {viewer / median['FileGridLoad'][0]:.2f}")
PY

"$build/bench/viewer_bench" --benchmark_filter="^SelectionStatsOfAColumn" \
  --benchmark_repetitions="$repeats" --benchmark_report_aggregates_only=true
