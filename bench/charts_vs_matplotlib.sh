#!/usr/bin/env bash
# Times the table viewer's scatter and line plots (bench/chart_plot_bench) and matplotlib on
# the same generated CSV files. The interpreter comes from MATPLOTLIB_PYTHON, else the
# system's python3 (scripts/install-deps.sh installs matplotlib for it); when it cannot import
# matplotlib only our figures are printed.
# Usage: bench/charts_vs_matplotlib.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d /tmp/tarvex_charts_vs_matplotlib_XXXXXX)
trap 'rm -rf "$folder"' EXIT
export TARVEX_CHART_BENCH_DIR="$folder"

"$build/bench/chart_plot_bench" --benchmark_repetitions=${REPETITIONS:-3} \
  --benchmark_report_aggregates_only=true

python=${MATPLOTLIB_PYTHON:-/usr/bin/python3}
if [ -x "$python" ] && "$python" -c "import matplotlib, numpy" 2>/dev/null; then
  "$python" "$here/charts_matplotlib.py" "$folder"
else
  echo "peer skipped"
fi
