#!/usr/bin/env bash
# Runs a program on a virtual X display, waits, grabs the whole display into a PNG and ends
# the program.
#
#   scripts/screenshot.sh OUT.png [--size WxH] [--wait S] -- PROGRAM ARGS...
#
# The grab is made by tools/screenshot (TARVEX_SCREENSHOT names it; by default
# build/tools/screenshot/screenshot beside this script's checkout). Exit codes: 0 done,
# 1 the grab failed or the program ended before it, 2 bad arguments, 77 no xvfb-run here.
set -u

usage() {
  echo "usage: $0 OUT.png [--size WxH] [--wait S] -- PROGRAM ARGS..." >&2
  exit 2
}

[ $# -ge 1 ] || usage
out=$1
shift
size=1280x1024
wait_s=3
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --size) [ $# -ge 2 ] || usage; size=$2; shift 2 ;;
    --wait) [ $# -ge 2 ] || usage; wait_s=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ $# -ge 2 ] && [ "$1" = "--" ] || usage
shift
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || usage
[[ $wait_s =~ ^[0-9]+([.][0-9]+)?$ ]] || usage

here=$(cd "$(dirname "$0")" && pwd)
tool=${TARVEX_SCREENSHOT:-$here/../build/tools/screenshot/screenshot}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "$0: xvfb-run is not installed" >&2
  exit 77
fi
if [ ! -x "$tool" ]; then
  echo "$0: no screenshot tool at $tool (build the target screenshot)" >&2
  exit 1
fi
case $out in /*) ;; *) out=$PWD/$out ;; esac

# Inside the display: start the program, wait, grab, end the program by its pid.
inner='
  out=$1 wait_s=$2 tool=$3
  shift 3
  "$@" &
  pid=$!
  sleep "$wait_s"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "screenshot.sh: the program ended (code $?) before the grab" >&2
    exit 1
  fi
  "$tool" "$out"
  code=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit $code
'
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 ${size}x24" \
  bash -c "$inner" screenshot "$out" "$wait_s" "$tool" "$@"
