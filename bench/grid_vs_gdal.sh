#!/usr/bin/env bash
# Float32 .ers grids of 2,500 to 14,000 cells a side (with a null area) read, equalised,
# drawn and given their statistics, beside `gdalinfo -stats` on the same files (statistics
# cache off): the picture drawn at full size, and at the size a 600 x 480 panel shows (as
# the main window shows a grid). Then the 10,000-cell grid saved as a colour PNG beside
# `gdal_translate -scale` to a grey PNG: medians of repeated runs made in the same run, their
# ratio, and peak memory. Then Zoom In ten times on the 10,000-cell grid shown in a 600 x 480
# panel (the slowest step, and the peak of the whole process), and Save Image(s) of that grid
# shown in the panel as a full-size 24-bit bitmap with its side files beside
# `gdal_translate -ot Byte -scale -of BMP`. The machine's load is printed first: the ratios
# hold only on a machine that runs nothing else.
# Only the zoom and save rows: ZOOM_SAVE_ONLY=1 bench/grid_vs_gdal.sh [path of grid_bench]
# Usage: bench/grid_vs_gdal.sh [path of grid_bench] [sides, default "2500 5000 10000 14000"]
set -euo pipefail
bench=${1:-build/bench/grid_bench}
sides=${2:-2500 5000 10000 14000}
runs=${RUNS:-5}
export TARVEX_BENCH_DIR=${TARVEX_BENCH_DIR:-/tmp/tarvex_grid_bench}
export GDAL_PAM_ENABLED=NO
folder=$TARVEX_BENCH_DIR

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
grid_file() { if [ "$1" = 10000 ]; then echo "$folder/big.ers"; else echo "$folder/big_$1.ers"; fi; }
# Wall seconds of one whole process.
seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1; }
peak_mb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%d", $1 / 1024 }'; }
# Milliseconds of one benchmark, a median of `runs` runs.
ours_ms() {
  for i in $(seq "$runs"); do
    "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null | grep '^"BM_' | cut -d, -f3
  done | median
}

echo "cores: $(nproc); load: $(uptime)"
if [ -z "${ZOOM_SAVE_ONLY:-}" ]; then
echo "grid side | gdalinfo -stats median s, peak MB | full size: ours s (ratio), peak MB | shown 600 x 480: ours s (ratio), peak MB | file MB"
for side in $sides; do
  full="BM_ReadDrawAndStatistics/$side/"
  shown="BM_ReadDrawShownAndStatistics/$side/"
  # Makes the file if needed and brings it into the page cache.
  "$bench" --benchmark_filter="$full" >/dev/null 2>&1
  file=$(grid_file "$side")
  gdal=$(for i in $(seq "$runs"); do seconds gdalinfo -stats "$file"; done | median)
  ours_full=$(ours_ms "$full")
  ours_shown=$(ours_ms "$shown")
  gdal_peak=$(peak_mb gdalinfo -stats "$file")
  full_peak=$(peak_mb "$bench" --benchmark_filter="$full")
  shown_peak=$(peak_mb "$bench" --benchmark_filter="$shown")
  mb=$(( $(stat -c %s "${file%.ers}") / 1048576 ))
  echo "$side | $gdal, $gdal_peak" \
    "| $(echo "scale=3; $ours_full / 1000" | bc) ($(echo "scale=2; $ours_full / 1000 / $gdal" | bc)), $full_peak" \
    "| $(echo "scale=3; $ours_shown / 1000" | bc) ($(echo "scale=2; $ours_shown / 1000 / $gdal" | bc)), $shown_peak" \
    "| $mb"
done
echo "(ours timed inside the benchmark process, gdalinfo as a whole process; peaks of whole processes)"

echo
echo "10,000-cell grid as PNG | ours median s | gdal_translate -scale grey PNG median s | ratio | ours bytes | gdal bytes"
png_runs=${PNG_RUNS:-3}
ours=$(for i in $(seq "$png_runs"); do
  "$bench" --benchmark_filter='BM_ReadDrawAndSavePng' --benchmark_format=csv 2>/dev/null | grep '^"BM_' | cut -d, -f3
done | median)
ours_bytes=$(stat -c %s "$folder/picture.png")
gdal=$(for i in $(seq "$png_runs"); do
  seconds gdal_translate -q -of PNG -ot Byte -scale "$folder/big.ers" "$folder/gdal.png"
done | median)
gdal_bytes=$(stat -c %s "$folder/gdal.png")
echo "picture | $(echo "scale=3; $ours / 1000" | bc) | $gdal | $(echo "scale=2; $ours / 1000 / $gdal" | bc) | $ours_bytes | $gdal_bytes"
echo "(both read the grid and write the picture; ours draws it in colour first)"
fi

# A counter of one run's benchmark, by its name.
counter() { "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null |
  python3 -c "import json, sys; print(json.load(sys.stdin)['benchmarks'][0]['$2'])"; }

echo
echo "Zoom In, ten steps of 1.25 from a 600 x 480 panel | slowest step ms, median of $runs | picture held MB | peak MB | file MB"
"$bench" --benchmark_filter='BM_ZoomInTenSteps' >/dev/null 2>&1
zoom=$(for i in $(seq "$runs"); do counter BM_ZoomInTenSteps slowest_step_ms; done | median)
picture=$(counter BM_ZoomInTenSteps picture_mb)
zoom_peak=$(peak_mb "$bench" --benchmark_filter='BM_ZoomInTenSteps')
echo "10000 | $zoom | $picture | $zoom_peak | $(( $(stat -c %s "$folder/big") / 1048576 ))"

echo
echo "Save Image(s) as BMP | ours read + show + save s (save alone s) | gdal_translate -of BMP s | ratio | ours peak MB | gdal peak MB | ours bytes | gdal bytes"
save_runs=${SAVE_RUNS:-3}
ours=$(for i in $(seq "$save_runs"); do
  "$bench" --benchmark_filter='BM_ReadShowAndSaveBmp' --benchmark_format=csv 2>/dev/null | grep '^"BM_' | cut -d, -f3
done | median)
save_alone=$(for i in $(seq "$save_runs"); do counter BM_ReadShowAndSaveBmp save_ms; done | median)
ours_peak=$(peak_mb "$bench" --benchmark_filter='BM_ReadShowAndSaveBmp')
ours_bytes=$(stat -c %s "$folder/picture.bmp")
gdal=$(for i in $(seq "$save_runs"); do
  seconds gdal_translate -q -of BMP -ot Byte -scale "$folder/big.ers" "$folder/gdal.bmp"
done | median)
gdal_peak=$(peak_mb gdal_translate -q -of BMP -ot Byte -scale "$folder/big.ers" "$folder/gdal.bmp")
gdal_bytes=$(stat -c %s "$folder/gdal.bmp")
echo "picture | $(echo "scale=3; $ours / 1000" | bc) ($(echo "scale=3; $save_alone / 1000" | bc)) | $gdal | $(echo "scale=2; $ours / 1000 / $gdal" | bc) | $ours_peak | $gdal_peak | $ours_bytes | $gdal_bytes"
echo "(ours: a 24-bit colour bitmap; gdal_translate: an 8-bit grey one; ours timed inside the process from the read on)"
