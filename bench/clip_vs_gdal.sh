#!/usr/bin/env bash
# The clip scan of a 5,000 x 5,000 grid by a 10,000-corner outline beside GDAL's
# RasterizeLayer of the same outline onto the same grid, in one run, each repeated, with
# the ratio of the medians. Usage: bench/clip_vs_gdal.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d /tmp/tarvex_clip_vs_gdal_XXXXXX)
trap 'rm -rf "$folder"' EXIT
export TARVEX_BENCH_DIR="$folder"

for run in 1 2 3; do
  ours=$("$build/bench/grid_operations_bench" --benchmark_filter=BM_PolygonCellsScan \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep '_median' | cut -d, -f3)
  peer=$(/usr/bin/python3 "$here/clip_gdal.py" "$folder/star.mif")
  peer_ms=$(echo "$peer" | sed -E 's/.*median ([0-9.]+) ms.*/\1/')
  echo "run $run: ours ${ours} ms, $peer, ratio $(echo "scale=2; $ours / $peer_ms" | bc)"
done
