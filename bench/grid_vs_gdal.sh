#!/usr/bin/env bash
# Reads and draws a 10,000 x 10,000 float32 .ers grid (400 MB, with a null area) and runs
# gdalinfo -stats on the same file in the same run, with peak memory of each.
# Usage: bench/grid_vs_gdal.sh [path of grid_bench]
set -euo pipefail
bench=${1:-build/bench/grid_bench}
export TARVEX_BENCH_DIR=${TARVEX_BENCH_DIR:-/tmp/tarvex_grid_bench}
grid="$TARVEX_BENCH_DIR/big.ers"

# Makes the file if needed and brings it into the page cache.
"$bench" --benchmark_filter=BM_CopyIntoWarmBuffer > /dev/null

for run in 1 2 3; do
  rm -f "$grid.aux.xml"
  /usr/bin/time -f "gdalinfo -stats run $run: %e s, peak %M KB" gdalinfo -stats "$grid" > /dev/null
done
rm -f "$grid.aux.xml"

/usr/bin/time -f "read and draw equalised (process): peak %M KB" \
  "$bench" --benchmark_filter='BM_ReadAndDrawEqualised/'
"$bench" --benchmark_filter='BM_Copy|BM_ReadErs|BM_DrawEqualised'
