#!/usr/bin/env bash
# The forms gallery on a real X display: its window is grabbed through the X server and
# its colour markers must be where the gallery puts them (red, lime, blue squares at the
# client area's top-left; the window opens at the screen's top-left corner).
# The wait is generous: on a loaded machine the gallery needs seconds to build its table.
#   GallerySmoke.sh GALLERY SCREENSHOT_TOOL SCREENSHOT_SCRIPT
# Exit codes: 0 found, 1 not found or no grab, 77 no xvfb-run (counted as skipped).
set -u
gallery=$1 tool=$2 script=$3
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The gallery reads its own folder's listing; an empty one keeps it quick.
cd "$dir" || exit 1
TARVEX_SCREENSHOT=$tool bash "$script" "$dir/gallery.png" --size 1024x768 --wait 15 -- "$gallery" ||
  exit 1
"$tool" --check "$dir/gallery.png" 24,24,ff0000 64,24,00ff00 104,24,0000ff
