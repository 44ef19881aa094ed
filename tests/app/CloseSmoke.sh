#!/usr/bin/env bash
# The grid browser with a second window open, closed by the user on a real X display: the
# process must end, and a table viewer that was open must have run its own closing (it keeps
# its gamma calibration in the settings).
#   CloseSmoke.sh DRIVER SAMPLES exit|window profile|viewer
# Exit codes: 0 ended as it should, 1 not, 77 no xvfb-run (counted as skipped).
set -u
driver=$1 samples=$2 how=$3 second=$4
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data" "$dir/config"
cp "$samples"/Gravity_Bouguer.grd "$samples"/Survey_Blocks.* "$dir/data/" || exit 1
cd "$dir/data" || exit 1
# The outer limit only stops a hung run; the driver itself reports a program left running.
XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=xcb timeout 120 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$driver" "$how" "$second" "$dir/data"
code=$?
if [ $code -ne 0 ]; then
  echo "the program did not end cleanly (code $code)"
  exit 1
fi
if [ "$second" = viewer ] && ! grep -q '^GammaCal=' "$dir/config/Zandrel/registry.ini" 2>/dev/null; then
  echo "the table viewer never ran its closing: no GammaCal in the settings"
  exit 1
fi
exit 0
